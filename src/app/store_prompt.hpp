#pragma once
// The local store's buy-or-cancel sheet, drawn over the whole game on a canvas of its own that
// outlives scene loads, in the language the player chose for the game. Headless, nobody can answer
// it: it approves after a moment instead.
#include <string>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"
#include "platform/store/purchase_prompt.hpp"

namespace app {

class StorePrompt final : public engine::Component, public platform::PurchasePrompt {
 public:
  static constexpr double kHeadlessApprovalSeconds = 1;

  // Makes the sheet, hidden, on a persistent canvas above everything.
  static StorePrompt* Create(engine::Engine& e, bool headless);

  void Ask(const std::string& productId, const std::string& priceText, Answer answer) override;
  void Reply(bool buy);

 protected:
  void OnUpdate() override;

 private:
  bool headless_ = false;
  double approveAt_ = -1;
  Answer answer_;
  engine::Ref<engine::GameObject> sheet_;
  engine::Ref<engine::Label> question_;
  engine::Ref<engine::Label> buyText_;
  engine::Ref<engine::Label> cancelText_;
};

}  // namespace app

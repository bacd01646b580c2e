#pragma once
// One multiplier for sale: its kind's picture and colours, its title, what it gives, how long it
// lasts, and a buy button with the gem price, or the time left while a bought time warp cools
// down. The button is enabled only while the multiplier is affordable, would give something and
// is not cooling down. Double coins and double damage start their countdown and show it in the
// reward popup; a time warp pays its idle reward through the welcome-back screen.
#include <string>

#include "core/event_listeners.hpp"
#include "data/content_records.hpp"
#include "data/save/cost.hpp"
#include "data/save/save_data.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

class UIMultiplierCell : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Label> titleText, descText, badgeText, buttonPriceText;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Image> icon, background, glow;

  void Setup(const Multiplier& multiplier);
  // Redraws the cell; also on every wallet change and countdown tick while the cell is enabled.
  void UpdateData();

  std::string GetDescription() const;
  std::string GetDescriptionValue() const;
  // No cooldown entry for the title, or one that has run down to 0.
  bool IsCooledDown() const;
  Cost GetCost() const;
  // Whether buying now would give anything: a time warp that earns coins, a double that is not
  // already running.
  bool HasReward() const;
  // The buy button; the button's enabled state is its only test of price and cooldown.
  void OnBuyClick();

  const Multiplier& multiplier() const { return _multiplier; }

 protected:
  void OnEnabled() override;
  // The time left of a cooldown, every frame.
  void OnUpdate() override;

 private:
  double WarpReward() const;
  void BuyWarp(SaveData& save);

  Multiplier _multiplier;
  EventListeners listeners_{*this};
};

}  // namespace game

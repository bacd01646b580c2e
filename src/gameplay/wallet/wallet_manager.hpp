#pragma once
// The one gate through which play changes the two currencies of the save: coins (`softAmount`) and
// gems (`hardAmount`). Every change is announced on the event hub so that the currency bar and the
// price buttons redraw; additions also play the coin or gem sound on the wallet's object.
#include "data/save/cost.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

class WalletManager : public engine::Component {
 public:
  static inline engine::Ref<WalletManager> Instance;

  bool HasHard(double amount) const;
  bool HasSoft(double amount) const;
  // Spend only when the balance covers the amount; otherwise nothing changes and nothing fires.
  void SpendHard(double amount);
  void SpendSoft(double amount);
  // An amount of 0 or less changes the balance silently (no event, no sound). Any change that is
  // not finite, or would leave the balance not finite, is refused (logged, nothing changes).
  void AddSoft(double amount);
  void AddHard(double amount);

  bool CanAfford(const game::Cost& cost) const;
  // Spends gems then coins, each with its own WALLET_UPDATE, but only when the whole price is
  // affordable: a price that cannot be paid in full takes nothing.
  void Spend(const game::Cost& cost);

 protected:
  void OnCreated() override;
};

}  // namespace game

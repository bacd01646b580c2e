#pragma once
// The teaser scheduler of the main screen: after random pauses it offers either the coin teaser or a
// free boost, drawn by weight from the content's advertisement settings. Handing over a coin
// teaser ends the run; the teaser's closing (AD_TEASER_CLOSE) starts the next one. A boost leaves
// the run going, and passes are skipped while a panel is on screen or the tutorial runs.
#include <optional>

#include "core/event_listeners.hpp"
#include "data/content_records.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"

namespace game {

class UIAdBasic;
class UIBoost;

class AdsController : public engine::Component {
 public:
  // Set in the scene; uiBoost is the panel PopupManager::uiBoost holds.
  engine::Ref<UIAdBasic> adBasic;
  engine::Ref<UIBoost> uiBoost;

  // Takes the content's settings afresh and starts a run unless one is going on. Content without
  // advertisement settings starts nothing.
  void StartAdTimer();
  // One option drawn by its chance; nothing for a missing or empty list.
  static std::optional<MultiplierData> GetMultiplierData(const NullableList<MultiplierData>& options);
  void HideAds();

  bool Running() const { return _running; }

 protected:
  void OnEnabled() override;
  void OnStarted() override;

 private:
  engine::Routine CheckForAds();
  void MakeOffer();
  void OfferCoins();

  bool _isActive = false;
  bool _running = false;
  std::optional<AdsSettingsData> _settings;
  EventListeners listeners_{*this};
};

}  // namespace game

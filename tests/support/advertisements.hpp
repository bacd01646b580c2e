#pragma once
// Rewarded advertisements in a test: a recording mediation double installed for the helper's life
// and an AdsManager in the engine's scene (the one there already, or a new one), started and
// answered as initialised. A manager already in the scene must start after the helper is made.
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "platform/ads/recording_rewarded_ads.hpp"
#include "platform/service_slot.hpp"
#include "services/ads/ads_manager.hpp"

namespace test_support {

struct Advertisements {
  platform::RecordingRewardedAds service;
  platform::ServiceSlot<platform::RewardedAds>::Scope slot{service};

  // Steps a frame so that a new manager starts, then initialises the service.
  explicit Advertisements(engine::Engine& engine, engine::HeadlessRunner& runner) {
    if (!game::AdsManager::Instance) {
      engine::Engine::BuildScope scope(engine);
      engine.Create("AdsManager")->AddComponent<game::AdsManager>();
    }
    runner.Step();
    service.DeliverInitialized();
  }
  static game::AdsManager* Manager() { return game::AdsManager::Instance.get(); }
  // A loaded advertisement, announced as AD_Loaded.
  void Load() { service.DeliverLoaded(); }
  // Plays one to the end for the placement: revenue, reward, hidden.
  void Watch(game::AdType placement) {
    Manager()->ShowAd(placement);
    service.DeliverWatched(0.01);
  }
};

}  // namespace test_support

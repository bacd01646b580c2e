#pragma once
// A button that one gem pays for, or else a rewarded advertisement: whether the player holds the
// gem, and which price the button shows.
#include "core/ad_type.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

// Whether a rewarded advertisement is ready to show.
bool AdvertisementReady();
// Shows the ready advertisement for the placement; its reward arrives as AD_Watched. Without one
// nothing happens.
void ShowAdvertisement(AdType placement);

// Whether the player holds at least one gem.
bool HoldsAGem();

// Shows `iconSkip` (the one-gem price) when the player holds a gem, else `iconAd`; the button
// shows while a gem or a ready advertisement can pay.
void ShowGemOrAdvertisementPrice(const engine::Ref<engine::GameObject>& button,
                                 const engine::Ref<engine::GameObject>& iconAd,
                                 const engine::Ref<engine::GameObject>& iconSkip);

}  // namespace game

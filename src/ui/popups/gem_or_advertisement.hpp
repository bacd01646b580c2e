#pragma once
// A button that one gem pays for, or else a rewarded advertisement: whether the player holds the
// gem, and which price the button shows.
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace game {

// Whether the player holds at least one gem.
bool HoldsAGem();

// Shows `iconSkip` (the one-gem price) when the player holds a gem, else `iconAd`; the button
// shows while a gem or a ready advertisement can pay.
void ShowGemOrAdvertisementPrice(const engine::Ref<engine::GameObject>& button,
                                 const engine::Ref<engine::GameObject>& iconAd,
                                 const engine::Ref<engine::GameObject>& iconSkip);

}  // namespace game

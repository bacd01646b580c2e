#pragma once
// The placement of a rewarded advertisement; its number travels as the payload of the AD_ events.
namespace game {

enum class AdType : int {
  Basic = 0,
  Welcomeback = 1,
  Forge = 2,
  Cauldron = 3,
};

}  // namespace game

#pragma once
// The offers of the main screen: the coin teaser (a panel tapped to watch an advertisement or pay a
// gem for coins), the free-boost badge, and the scheduler that opens them. Both lie on the left, beside
// the hero, clear of the side buttons above, the social buttons below, the chainsaw pickup and the
// cauldron; the scheduler never shows them together. Each pops in, idles and shrinks
// away on its own animator, whose close ends in "Hide".
#include "scenes/game_scene.hpp"

namespace scenes {

void BuildTeasers(engine::Engine& engine, const GameSceneParts& parts);

}  // namespace scenes

#pragma once
// Builds the upgrade screen on the game scene's interface canvas, laid out for a portrait screen of
// 1080 by 1920: the title, the close button, six category tabs and one category panel per tab. The
// screen starts hidden; the caller files the returned popup in the popup registry.
#include "engine/engine.hpp"

namespace game {
class UIPopupUpgrade;
}

namespace scenes {

game::UIPopupUpgrade* BuildUpgradePopup(engine::Engine& engine, engine::GameObject* canvas);

}  // namespace scenes

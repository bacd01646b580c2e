#pragma once
// The forge popup of the game scene, laid out for a portrait 1080 x 1920 canvas.
#include "engine/engine.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "ui/popups/popup_manager.hpp"

namespace scenes {

// The forging animation's length; its end event resolves the forge.
inline constexpr float kForgingSeconds = 1.5f;

// Builds the popup under `canvas`, inactive, and files it in `popups` when one is given.
game::UIPopupForge* BuildForgePopup(engine::Engine& e, engine::GameObject* canvas, game::PopupManager* popups);

}  // namespace scenes

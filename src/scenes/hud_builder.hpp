#pragma once
// The main screen's widgets that show state and open screens: the currency bar, the side buttons
// with their badges and the unlock counter, the multipliers screen's button, the games-service
// buttons (their screen joins the scene with the popups: games_service_screen_builder.hpp), and the
// notice that progress is not being saved.
// Laid out for a portrait 1080 x 1920 canvas.
#include "engine/engine.hpp"
#include "ui/hud/social_buttons.hpp"
#include "ui/hud/ui_saving_notice.hpp"
#include "ui/hud/ui_side_buttons.hpp"
#include "ui/hud/ui_top_hud.hpp"

namespace scenes {

struct HudWidgets {
  game::UITopHud* topHud = nullptr;
  game::UISideButtons* sideButtons = nullptr;
  game::SocialButtons* socialButtons = nullptr;
  game::UISavingNotice* savingNotice = nullptr;
  engine::GameObject* coinCounter = nullptr;
};

// Builds the widgets under `canvas`. The coins are shown in `coinCounter` (the rectangle the flying
// coins aim at) when the scene gives one; otherwise the bar makes its own.
HudWidgets BuildHud(engine::Engine& e, engine::GameObject* canvas, engine::GameObject* coinCounter = nullptr);

}  // namespace scenes

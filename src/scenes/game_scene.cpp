#include "scenes/game_scene.hpp"

#include <string>
#include <utility>

#include "engine/sprite.hpp"
#include "gameplay/loop/environment_model.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "services/ads/ads_manager.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "services/purchase_manager.hpp"
#include "scenes/cauldron_popup_builder.hpp"
#include "scenes/cauldron_widget_builder.hpp"
#include "scenes/camera_builder.hpp"
#include "scenes/chainsaw_pickup_builder.hpp"
#include "scenes/coin_builder.hpp"
#include "scenes/confirmation_dialog_builder.hpp"
#include "scenes/customize_popup_builder.hpp"
#include "scenes/enemy_builder.hpp"
#include "scenes/enemy_panel_builder.hpp"
#include "scenes/forge_popup_builder.hpp"
#include "scenes/games_service_screen_builder.hpp"
#include "scenes/game_manager_builder.hpp"
#include "scenes/hero_builder.hpp"
#include "scenes/multipliers_popup_builder.hpp"
#include "scenes/map_popup_builder.hpp"
#include "scenes/quest_reward_popup_builder.hpp"
#include "scenes/rating_popups_builder.hpp"
#include "scenes/reward_popup_builder.hpp"
#include "scenes/settings_popup_builder.hpp"
#include "scenes/shop_popup_builder.hpp"
#include "scenes/soft_reset_popup_builder.hpp"
#include "scenes/teasers_builder.hpp"
#include "scenes/tutorial_builder.hpp"
#include "scenes/upgrade_popup_builder.hpp"
#include "scenes/welcome_back_popup_builder.hpp"
#include "scenes/widgets.hpp"

namespace scenes {
using namespace engine;

namespace {

// The builders of the screens, called in this order once the core of the scene exists (later
// entries draw above earlier ones). A popup's builder files its popup in the registry itself.
constexpr SceneBuilder JoiningBuilders[] = {
    BuildTeasers,
    BuildUpgradePopup,
    BuildForgePopup,
    // Above the two screens its steps lead through, under the ones that open on their own.
    BuildTutorial,
    BuildCustomizePopup,
    BuildCauldronPopup,
    BuildShopPopup,
    BuildMapPopup,
    BuildSettingsPopup,
    // The games service's own screen, opened from the main screen like the ones above.
    BuildGamesServiceScreen,
    // Over the wardrobe and the settings, whose developer button hands out an item too.
    BuildQuestRewardPopup,
    // Under the two screens its purchases open.
    BuildMultipliersPopup,
    BuildWelcomeBackPopup,
    BuildSoftResetPopup,
    BuildEnjoyingGamePopup,
    BuildRatePopup,
    BuildFeedbackPopup,
    BuildRewardPopup,
    // The question over whichever screen asks it.
    BuildConfirmationDialog,
};

constexpr const char* kEnvironmentNames[kEnvironmentCount] = {"forest", "tropic", "desert", "snow", "empty"};

// Each backdrop fills the screen: its size in world units is the screen's in pixels over the
// camera's pixels per unit.
void BuildEnvironments(Engine& e, GameSceneParts& parts) {
  GameObject* holder = e.Create("Environments", parts.root);
  for (int i = 0; i < kEnvironmentCount; ++i) {
    const std::string name = kEnvironmentNames[i];
    GameObject* environment = e.Create("Environment_" + name, holder);
    auto* backdrop = environment->AddComponent<SpriteRenderer>();
    backdrop->sprite = e.resources().LoadSprite("Images/Backgrounds/" + name);
    backdrop->size = {e.screenSize.x / e.pixelsPerUnit, e.screenSize.y / e.pixelsPerUnit};
    backdrop->sortingOrder = -100;
    parts.environments[size_t(i)] = environment;
  }
}

// The game loop with the wallet on its object. It comes after the enemy manager, so that
// DATA_LOADED reaches the enemies first.
GameObject* BuildGameLoop(Engine& e, const GameSceneParts& parts) {
  GameManagerFields fields;
  fields.coins = parts.hud.coinCounter;
  fields.cauldron = parts.cauldron;
  for (int i = 0; i < kEnvironmentCount; ++i)
    fields.environments.push_back({parts.environments[size_t(i)], game::EnvironmentType(i)});
  game::GameManager* loop = BuildGameManager(e, parts.root, std::move(fields));
  loop->gameObject().AddComponent<game::WalletManager>();
  return &loop->gameObject();
}

}  // namespace

GameSceneParts BuildGameScene(Engine& e) {
  GameSceneParts parts;
  parts.root = e.Create("Game");
  e.Create("SoundManager", parts.root)->AddComponent<game::SoundManager>();
  e.Create("AdsManager", parts.root)->AddComponent<game::AdsManager>();
  BuildEnvironments(e, parts);

  parts.world = e.Create("World", parts.root);
  GameObject* worldCoins = e.Create("WorldCoins", parts.world);
  parts.canvas = widgets::CanvasLayer(e, "Canvas", parts.root, 0);
  // Interface coins fly over every screen, so they have a canvas of their own on top.
  GameObject* coinCanvas = widgets::CanvasLayer(e, "CoinCanvas", parts.root, 100);

  parts.customize = e.Create("CustomizeManager", parts.root)->AddComponent<game::CustomizeManager>();
  BuildCoinPools(e, parts.root, worldCoins, coinCanvas);
  parts.enemies = BuildEnemies(e, parts.world, parts.canvas);
  // The main screen's widgets lie over the health bar and the hit-point numbers.
  parts.hud = BuildHud(e, parts.canvas);
  parts.cauldron = BuildCauldronWidget(e, parts.canvas);
  // The quest entry of the main screen is the customization button with its badge.
  if (game::UISideButtons* side = parts.hud.sideButtons) {
    parts.customize->questsSidebarObject = side->gameObject().Find("CustomizeButton");
    parts.customize->questsSidebarNotificationObject = side->notificationQuests;
  }
  parts.gameManager = BuildGameLoop(e, parts);
  parts.hero = BuildHero(e, parts.world);
  BuildEnemyPanel(e, parts.canvas, *parts.enemies);
  BuildMultiplierIndicators(e, parts.canvas, *parts.hero);
  BuildHeroBubble(e, parts.canvas, *parts.hero);
  BuildCamera(e, parts.root, parts.hero);
  BuildChainsawPickup(e, parts);
  parts.popups = e.Create("PopupManager", parts.root)->AddComponent<game::PopupManager>();
  e.Create("PurchaseManager", parts.root)->AddComponent<game::PurchaseManager>();

  for (SceneBuilder build : JoiningBuilders) build(e, parts);
  return parts;
}

}  // namespace scenes

/*
 * Builds two timed offers under the canvas and hands both to one scheduler, which lives apart from
 * them under the scene's root. Each offer is an inactive root that carries its behaviour and
 * animator, with the visible parts in a child, "Body". The timer and animator helpers take the
 * shared base `UITeaserPanel`, so they fill the same fields for either offer.
 */
#include "scenes/teasers_builder.hpp"

#include "scenes/chainsaw_pickup_builder.hpp"
#include "scenes/widgets.hpp"
#include "ui/hud/ads_controller.hpp"
#include "ui/hud/ui_ad_basic.hpp"
#include "ui/hud/ui_boost.hpp"
#include "ui/popups/popup_manager.hpp"

namespace scenes {
using namespace engine;
using namespace widgets;

namespace {

// Left of the hero, between his speech bubble above and the social buttons below.
constexpr Vector2 kTopLeft{0, 1};
// Both panels use this point, so they would overlap if shown together. It is the panel's centre:
// at a width of 280 the left edge lies 165 - 140 = 25 units in from the canvas edge.
constexpr Vector2 kPanelPosition{165, -1190};
constexpr Color kTimerColor = Color{0.96f, 0.71f, 0.16f, 1};

// The seconds left over a bar of the share left, at the bottom of `panel`.
void AddTimer(Engine& e, GameObject* panel, game::UITeaserPanel& owner, float bottom) {
  // `bottom` is the height of the bar's centre above the panel's lower edge: 48 with a bar 40 high
  // leaves 28 units free below it.
  GameObject* bar = Rect(e, "TimerBar", panel, {0.5f, 0}, {0, bottom}, {200, 40});
  AddImage(e, bar, "Images/UI/bar_back");
  owner.timerFill = AddFillBar(e, Fill(e, "TimerFill", bar, 5), kTimerColor);
  owner.timerText = AddStretchedLabel(e, "TimerText", bar, 30);
}

// Pops in and shrinks away like the chainsaw pickup; the end of its close hides the panel.
void AddAnimator(GameObject* root, game::UITeaserPanel& owner) {
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(ChainsawPickupController());
  root->AddComponent<HideOnAnimationEnd>();
  owner.animator = animator;
}

game::UIAdBasic* BuildCoinTeaser(Engine& e, GameObject* canvas) {
  GameObject* root = Rect(e, "CoinTeaser", canvas, kTopLeft, kPanelPosition, {280, 360});
  GameObject* body = Fill(e, "Body", root);
  auto* teaser = root->AddComponent<game::UIAdBasic>();
  // The button is as large as the root, so a tap anywhere on the panel counts.
  Button* button = AddButton(e, "CoinTeaserButton", body, kCentre, {}, {280, 360}, "Images/Teasers/teaser_panel",
                             [teaser] { teaser->WatchAd(); });
  GameObject* face = &button->gameObject();
  GameObject* icon = Rect(e, "Icon", face, kTop, {0, -88}, {140, 140});
  teaser->icon = AddIcon(e, icon, "Images/Teasers/coin_sack");
  teaser->amount = AddLabel(e, "Amount", face, kCentre, {0, -25}, {250, 70}, 50);
  const GemOrAdPrice price = AddGemOrAdPrice(e, "CoinTeaser", face, {0.5f, 0}, {0, 112}, 66);
  teaser->iconAd = price.iconAd;
  teaser->iconSkip = price.iconSkip;
  AddTimer(e, face, *teaser, 48);
  AddAnimator(root, *teaser);
  root->SetActive(false);
  return teaser;
}

// One look of the boost: its picture and its factor.
engine::Label* AddBoostLook(Engine& e, GameObject* face, const char* name, const char* icon,
                            engine::Ref<GameObject>& look) {
  // Both looks fill the same body and lie on top of each other; neither is switched off here.
  GameObject* state = Fill(e, name, face);
  AddIcon(e, Rect(e, "Icon", state, kTop, {0, -85}, {110, 110}), icon);
  // Two results: the look's object goes into the caller's field through the reference, its label
  // is returned.
  look = state;
  return AddLabel(e, "Factor", state, kTop, {0, -185}, {170, 70}, 60);
}

game::UIBoost* BuildBoost(Engine& e, GameObject* canvas) {
  GameObject* root = Rect(e, "FreeBoost", canvas, kTopLeft, kPanelPosition, {280, 300});
  GameObject* body = Fill(e, "Body", root);
  auto* boost = root->AddComponent<game::UIBoost>();
  // Only a picture, with no button: unlike the coin teaser, this panel binds no tap.
  AddImage(e, body, "Images/Teasers/boost_panel");
  boost->textDamage = AddBoostLook(e, body, "StateDamage", "Images/Icons/icon_sword", boost->stateDamage);
  boost->textIncome = AddBoostLook(e, body, "StateIncome", "Images/Icons/coin", boost->stateIncome);
  AddTimer(e, body, *boost, 30);
  AddAnimator(root, *boost);
  root->SetActive(false);
  return boost;
}

}  // namespace

void BuildTeasers(Engine& e, const GameSceneParts& parts) {
  auto* scheduler = e.Create("AdsController", parts.root)->AddComponent<game::AdsController>();
  scheduler->adBasic = BuildCoinTeaser(e, parts.canvas);
  game::UIBoost* boost = BuildBoost(e, parts.canvas);
  scheduler->uiBoost = boost;
  // Only the boost goes into the popup registry, which must exist by now; the coin teaser is
  // handed to the scheduler alone.
  game::PopupManager::File(parts.popups->uiBoost, boost);
}

}  // namespace scenes

#include "scenes/hud_builder.hpp"

#include <functional>

#include "scenes/make_way_for_upgrades.hpp"
#include "scenes/widgets.hpp"
#include "ui/popups/popup_manager.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

const Color kBadge = Color::FromBytes(230, 50, 40);
constexpr float kSideButton = 150;

// Each landing coin pops the counter up quickly and lets it settle back to its own size.
std::shared_ptr<const AnimatorController> CoinCounterController() {
  constexpr float kPop = 0.15f, kPeakAt = 0.3f;
  AnimatorBuilder b("CoinCounter");
  b.Trigger("Active");
  b.State("Idle", 1.f, true);
  b.State("Bump", 0.2f).Pose([](GameObject& o, float t) {
    const float rise = t < kPeakAt ? t / kPeakAt : (1 - t) / (1 - kPeakAt);
    const float s = 1 + kPop * Clamp01(rise);
    o.transform().SetLocalScale({s, s, 1});
  });
  b.Transition(AnimatorBuilder::AnyState, "Bump").OnTrigger("Active").ToSelf();
  b.Transition("Bump", "Idle").AtEnd();
  return b.Build();
}

// Appears, pulses on "Change" (also out of its closing, when the count comes back at once) and
// ends its close animation by hiding the counter.
std::shared_ptr<const AnimatorController> UnlockCounterController() {
  AnimatorBuilder b("UnlockCounter");
  b.Trigger("Change");
  b.Trigger("Close");
  b.State("Appear", 0.25f);
  b.State("Shown", 1.f, true);
  b.State("Pulse", 0.25f);
  b.State("Closing", 0.25f).Event(1.f, "Hide");
  b.Transition("Appear", "Shown").AtEnd();
  b.Transition("Pulse", "Shown").AtEnd();
  b.Transition(AnimatorBuilder::AnyState, "Pulse").OnTrigger("Change").ToSelf();
  b.Transition(AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
  return b.Build();
}

// An amount with its icon on the left, the amount kept inside the counter (the shop button sits
// right of the gems).
Label* Balance(Engine& e, GameObject* counter, const std::string& icon) {
  AddIcon(e, Rect(e, "Icon", counter, {0, 0.5f}, {55, 0}, {90, 90}), icon);
  constexpr float kAmountLeft = 110, kAmountRight = 15;
  const float width = counter->transform().sizeDelta().x - kAmountLeft - kAmountRight;
  Label* text = AddLabel(e, "Amount", counter, {0, 0.5f}, {kAmountLeft + width / 2, 0}, {width, 100}, 60);
  text->alignment = Label::Align::Left;
  text->wrap = false;  // a long amount shrinks, its large-number name beside it
  return text;
}

GameObject* BadgeOn(Engine& e, GameObject* button) {
  GameObject* badge = Rect(e, "Badge", button, {1, 1}, {-18, -18}, {46, 46});
  AddImage(e, badge, "", kBadge);
  return badge;
}

void BuildTopHud(Engine& e, GameObject* canvas, GameObject* coinCounter, HudWidgets& out) {
  GameObject* bar = Rect(e, "TopHud", canvas, kTop, {0, -95}, {1080, 170});
  auto* hud = bar->AddComponent<game::UITopHud>();
  if (!coinCounter) coinCounter = Rect(e, "CoinCounter", bar, kCentre, {-250, 0}, {420, 120});
  AddImage(e, coinCounter, "Images/UI/panel_dark", Color{1, 1, 1, 0.8f});
  hud->textSoft = Balance(e, coinCounter, "Images/Icons/coin");
  auto* bump = coinCounter->AddComponent<Animator>();
  bump->SetController(CoinCounterController());
  hud->animatorSoft = bump;

  GameObject* gems = Rect(e, "GemCounter", bar, kCentre, {200, 0}, {340, 120});
  AddImage(e, gems, "Images/UI/panel_dark", Color{1, 1, 1, 0.8f});
  hud->textHard = Balance(e, gems, "Images/Icons/gem");
  AddButton(e, "TopShopButton", bar, kCentre, {440, 0}, {110, 110}, "Images/Icons/icon_shop", [hud] { hud->OpenInApps(); });
  out.topHud = hud;
  out.coinCounter = coinCounter;
}

game::UINotificationNumberEnemy* BuildUnlockCounter(Engine& e, GameObject* mapButton) {
  // The counter hides and shows itself; its holder stays, to tuck it away from the hero's head
  // while the upgrade screen is open.
  GameObject* holder = Rect(e, "EnemyUnlockCounterHolder", mapButton, {0, 0.5f}, {330, 0}, {420, 90});
  holder->AddComponent<MakeWayForUpgrades>();
  GameObject* counter = Fill(e, "EnemyUnlockCounter", holder);
  AddImage(e, counter, "Images/UI/bubble");
  auto* notification = counter->AddComponent<game::UINotificationNumberEnemy>();
  // The bubble's body sits above its tail: the text keeps to the body, shrinking when it is long.
  notification->textCut = AddLabel(e, "Text", counter, kCentre, {0, 8}, {370, 58}, 40, kInk);
  auto* animator = counter->AddComponent<Animator>();
  animator->SetController(UnlockCounterController());
  notification->animator = animator;
  return notification;
}

void BuildSideButtons(Engine& e, GameObject* canvas, HudWidgets& out) {
  GameObject* side = Fill(e, "SideButtons", canvas);
  auto* buttons = side->AddComponent<game::UISideButtons>();
  using Badge = engine::Ref<GameObject> game::UISideButtons::*;
  struct SideButton {
    const char* name;
    const char* icon;
    Vector2 anchor;
    Vector2 position;
    void (game::UISideButtons::*open)();
    Badge badge;  // null: the button has none
  };
  // Left column: where to go and what to set; right column: what to buy.
  const SideButton sideButtons[] = {
      {"MapButton", "Images/Icons/icon_map", {0, 1}, {100, -330}, &game::UISideButtons::OpenMap,
       &game::UISideButtons::notificationMap},
      {"SettingsButton", "Images/Icons/icon_settings", {0, 1}, {100, -500}, &game::UISideButtons::OpenSettings,
       &game::UISideButtons::notificationSettings},
      {"ShopButton", "Images/Icons/icon_shop", {0, 1}, {100, -670}, &game::UISideButtons::OpenInApps, nullptr},
      {"UpgradeButton", "Images/Icons/icon_upgrade", {1, 1}, {-100, -330}, &game::UISideButtons::OpenUpgradeUI, nullptr},
      {"ForgeButton", "Images/Icons/icon_forge", {1, 1}, {-100, -500}, &game::UISideButtons::OpenForgeUI, nullptr},
      {"CustomizeButton", "Images/Icons/icon_quest", {1, 1}, {-100, -670}, &game::UISideButtons::OpenCustomizePopup,
       &game::UISideButtons::notificationQuests},
  };
  for (const SideButton& s : sideButtons) {
    auto open = s.open;
    Button* button = AddButton(e, s.name, side, s.anchor, s.position, {kSideButton, kSideButton}, s.icon,
                               [buttons, open] { (buttons->*open)(); });
    if (s.badge) buttons->*s.badge = BadgeOn(e, &button->gameObject());
  }
  // The multipliers screen's way in, apart from the column: on the right, level with the offers on
  // the left, below the enemy's health bar and above the cauldron.
  AddButton(e, "MultipliersButton", side, {1, 1}, {-100, -1010}, {kSideButton, kSideButton},
            "Images/Icons/icon_multipliers", [] {
              if (game::PopupManager* popups = game::PopupManager::Instance.get())
                game::PopupManager::Show(popups->multipliersPopup);
            });
  // The unlock counter hangs beside the map button.
  buttons->notificationEnemy = BuildUnlockCounter(e, side->Find("MapButton"));
  // The layer itself lets taps through to the game; only its buttons take them.
  out.sideButtons = buttons;
}

void BuildSocialButtons(Engine& e, GameObject* canvas, HudWidgets& out) {
  // On a parent that stays active, so that it hears DATA_LOADED even while its buttons are hidden.
  GameObject* social = Fill(e, "SocialButtons", canvas);
  auto* buttons = social->AddComponent<game::SocialButtons>();
  // Pictures like the side buttons' own: a podium for the boards, a trophy for the achievements.
  Button* boards = AddButton(e, "LeaderboardsButton", social, {0, 0}, {100, 420}, {130, 130},
                             "Images/Icons/icon_leaderboards", [buttons] { buttons->ShowLeaderboardUI(); });
  Button* achievements = AddButton(e, "AchievementsButton", social, {0, 0}, {100, 270}, {130, 130},
                                   "Images/Icons/icon_achievements", [buttons] { buttons->OpenAchievementsUI(); });
  buttons->leaderBoardsButton = &boards->gameObject();
  buttons->upgradeButton = &achievements->gameObject();
  boards->gameObject().SetActive(false);
  achievements->gameObject().SetActive(false);
  out.socialButtons = buttons;
}

// Along the bottom edge, below the games-service buttons and the cauldron: the ground there holds
// nothing of the play. Popups draw over it.
void BuildSavingNotice(Engine& e, GameObject* canvas, HudWidgets& out) {
  // On a parent that stays active, so that it sees the save's state while the strip is hidden.
  GameObject* holder = Fill(e, "SavingNotice", canvas);
  auto* notice = holder->AddComponent<game::UISavingNotice>();
  GameObject* strip = Rect(e, "SavingNoticeStrip", holder, {0.5f, 0}, {0, 70}, {1040, 120});
  AddImage(e, strip, "Images/UI/panel_dark", Color{1, 1, 1, 0.85f});
  notice->text = AddLabel(e, "SavingNoticeText", strip, kCentre, {0, 0}, {990, 104}, 40);
  notice->strip = strip;
  strip->SetActive(false);
  out.savingNotice = notice;
}

}  // namespace

HudWidgets BuildHud(Engine& e, GameObject* canvas, GameObject* coinCounter) {
  HudWidgets out;
  BuildTopHud(e, canvas, coinCounter, out);
  BuildSideButtons(e, canvas, out);
  BuildSocialButtons(e, canvas, out);
  BuildSavingNotice(e, canvas, out);
  return out;
}

}  // namespace scenes

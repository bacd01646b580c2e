#include "scenes/reward_popup_builder.hpp"

#include "scenes/widgets.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

// The pictures of the icon slots, in slot order: coins, coins 2x, damage 2x, the cauldron's money
// multiplier, gems, free upgrades, idle time.
constexpr const char* kIconSprites[] = {
    "Images/Icons/coin",     "Images/Icons/reward_coins_2x", "Images/Icons/reward_damage_2x",
    "Images/Icons/cauldron", "Images/Icons/gem",             "Images/Icons/icon_upgrade",
    "Images/Icons/reward_idle_time",
};

}  // namespace

void BuildRewardPopup(Engine& e, const GameSceneParts& parts) {
  // A full-screen layer that takes every tap: only the claim closes it, so no reward is dropped.
  const auto [root, panel] = AddModalFrame(e, "RewardPopup", parts.canvas, "RewardPanel", {900, 1000});
  auto* popup = AddPopup<game::UIPopupReward>(root, PopupPose::Grow);

  AddIcon(e, Rect(e, "RewardGlow", panel, kCentre, {0, 170}, {620, 620}), "Images/Icons/glow");
  popup->icon = AddIcon(e, Rect(e, "RewardIcon", panel, kCentre, {0, 170}, {360, 360}), kIconSprites[0]);
  for (const char* sprite : kIconSprites) popup->icons.push_back(e.resources().LoadSprite(sprite));
  popup->text = AddLabel(e, "RewardText", panel, kCentre, {0, -110}, {820, 130}, 72, kInk);

  Button* claim = AddButton(e, "RewardClaimButton", panel, {0.5f, 0}, {0, 150}, {560, 170}, "Images/UI/button_green",
                            [popup] { popup->Claim(); });
  popup->claimButton = &claim->gameObject();
  popup->claimButtonText = AddLabel(e, "RewardClaimText", &claim->gameObject(), kCentre, {0, 6}, {500, 110}, 60);

  root->SetActive(false);
  game::PopupManager::File(parts.popups->rewardPopup, popup);
}

}  // namespace scenes

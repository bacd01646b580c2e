#pragma once
// Every translation key the code names, with the number of arguments its text is formatted with.
// The built-in content translates each of them into every offered language, and a test walks this
// table to prove it. Add a key here when code starts to use one. Keys that the content itself names
// (enemy names "enemy_" + id, items, quests, packs, multipliers, speech lines, large-number names)
// are not listed: the test finds them in the content.
#include <string_view>

namespace game {

struct CodeTranslationKey {
  std::string_view key;
  int arguments;
};

inline constexpr CodeTranslationKey kCodeTranslationKeys[] = {
  // Texts the game's code shows.
    {"Lvl", 0},
    {"ready", 0},
    {"Coming soon!", 0},
    {"items.title.head", 0},
    {"items.title.earring", 0},
    {"items.title.torso", 0},
    {"items.title.lefthand", 0},
    {"items.title.righthand", 0},
    {"items.title.legs", 0},
    {"rewardpopup.button.claim", 0},
    {"rewardpopup.button.coins_2x", 0},
    {"rewardpopup.button.damage_2x", 0},
    {"cauldron.multiply_money", 0},
    {"cauldron.free_upgrades", 0},
    {"cauldron.max_idle_time", 0},
    {"enemy.unlock", 1},
    {"button.free", 1},
    {"forge.failure_header", 0},
    {"forge.failure_description", 0},
    {"forge.failure_hint", 0},
    {"idle_reward.welcome_back_title", 0},
    {"idle_reward.multiplier_warp_title", 0},
    {"idle_reward.time_offline", 2},
    {"idle_reward.time_offline_bonus", 2},
    {"multiplier.warp.axe-no-auto-swing", 0},
    {"multiplier.warp.axe-makes-no-damage", 0},
    {"settings.soft_reset.button", 0},
    {"settings.soft_reset.disabled_button", 1},
    {"soft_reset.current_bonus_x", 1},
    {"soft_reset.new_bonus_x", 1},
    {"soft_reset_confirmation.title", 0},
    {"soft_reset_confirmation.description", 0},
    {"hard_reset_confirmation.title", 0},
    {"hard_reset_confirmation.description", 0},
    {"tut.tap_more_times", 0},
    {"tut.open_upgrades", 0},
    {"tut.forge_axe_info", 0},
    {"tut.forge_axe", 2},
    {"tut.good_luck", 0},
    {"tut.upgrade_min_axe", 0},
    {"tut.upgrade_max_axe", 0},
    {"wallet.skippables", 0},
    // The upgrade screen's category names (".text") and units (".currency"): the key prefixes its
    // panels are given in the scene.
    {"upgrades.fitness.text", 0},
    {"upgrades.fitness.currency", 0},
    {"upgrades.min_damage.text", 0},
    {"upgrades.min_damage.currency", 0},
    {"upgrades.max_damage.text", 0},
    {"upgrades.max_damage.currency", 0},
    {"upgrades.luck.text", 0},
    {"upgrades.luck.currency", 0},
    {"upgrades.blacksmith.text", 0},
    {"upgrades.blacksmith.currency", 0},
    {"upgrades.trading.text", 0},
    {"upgrades.trading.currency", 0},
  // Static labels of the screens, set on their Translator components in the scenes.
    {"upgrades.title", 0},
    {"forge.title", 0},
    {"forge.button", 0},
    {"forge.success_header", 0},
    {"forge.sell_old_axe", 0},
    {"forge.chance", 0},
    {"forge.current_axe", 0},
    {"forge.free_luck", 0},
    {"cauldron.title", 0},
    {"cauldron.choose", 0},
    {"idle_reward.collect", 0},
    {"idle_reward.double", 0},
    {"multipliers.title", 0},
    {"customize.title", 0},
    {"customize.equip", 0},
    {"customize.unequip", 0},
    {"customize.no_items", 0},
    {"customize.all_items", 0},
    {"quest.title", 0},
    {"quest.completed", 0},
    {"quest.new_item", 0},
    {"map.title", 0},
    {"shop.title", 0},
    {"shop.best_value", 0},
    {"settings.title", 0},
    {"settings.music", 0},
    {"settings.sound", 0},
    {"settings.voice", 0},
    {"settings.performance", 0},
    {"settings.language", 0},
    {"settings.hard_reset.button", 0},
    {"settings.follow_us", 0},
    {"soft_reset.title", 0},
    {"rate.title", 0},
    {"rate.feedback_hint", 0},
    {"rate.send", 0},
    {"chainsaw.pickup", 0},
    {"boost.free", 0},
    {"boost.watch_ad", 0},
};

}  // namespace game

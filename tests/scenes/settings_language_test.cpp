// Choosing another language on the settings screen redraws every text on show in the real game
// scene: the main screen and every popup that can be open beside the settings.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "data/installed_content.hpp"
#include "engine/text.hpp"
#include "engine/ui/widgets.hpp"
#include "scenes/game_scene_run.hpp"
#include "screens/quest_reward/ui_popup_quest_reward.hpp"
#include "screens/settings/ui_popup_settings.hpp"
#include "screens/welcome_back/ui_popup_welcome_back.hpp"
#include "ui/popups/popup_manager.hpp"
#include "ui/popups/ui_popup_reward.hpp"

namespace {

using scene_test::GameSceneRun;

// A translation as a pattern of its shown text: tags dropped, each argument any text.
struct Template {
  std::string key;
  std::regex shown;
};

std::string WithoutTags(const std::string& text) { return engine::StripRichText(text); }

std::regex PatternOf(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]*+?\\{}])");
  static const std::regex argument(R"(\\\{\d+(:[^}]*)?\\\})");
  const std::string escaped = std::regex_replace(WithoutTags(text), special, R"(\$&)");
  return std::regex(std::regex_replace(escaped, argument, "(.+)"));
}

// Enough fixed letters to tell a text by (a bare "{0}" or "x{0}" matches anything).
bool Telling(const std::string& text) {
  static const std::regex argument(R"(\{\d+(:[^}]*)?\})");
  const std::string fixed = std::regex_replace(WithoutTags(text), argument, "");
  int letters = 0;
  for (unsigned char c : fixed) letters += std::isalpha(c) || c >= 0x80 ? 1 : 0;
  return letters >= 3;
}

std::string PathOf(const engine::GameObject& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

std::vector<engine::Label*> ShownLabels(engine::Engine& e) {
  std::vector<engine::Label*> labels;
  for (engine::Canvas* canvas : e.canvases())
    for (engine::Label* label : canvas->gameObject().GetComponentsInChildren<engine::Label>())
      if (label->gameObject().activeInHierarchy() && !WithoutTags(label->text()).empty()) labels.push_back(label);
  return labels;
}

TEST(SettingsLanguage, EveryTextOnShowRedrawsInTheChosenLanguage) {
  GameSceneRun run;
  ASSERT_TRUE(run.started);
  game::PopupManager& popups = *game::PopupManager::Instance;
  // The side button first: the other popups' backdrops would take its tap.
  ASSERT_TRUE(run.runner->Click("SettingsButton"));
  run.runner->Step(2);
  for (game::UIPopup* popup : {popups.upgradePopup.base(), popups.forgePopup.base(), popups.customizePopup.base(),
                               popups.shopPopup.base(), popups.cauldronPopup.base()})
    if (popup) popup->Show();
  // The popups that open with something to tell: the time away, a reward, a quest's item.
  popups.welcomeBackPopup->Setup(1234, 7200, false);
  popups.rewardPopup->Setup({game::RewardType::FreeUpgrades, 3, false, false});
  popups.questRewardPopup->Setup(game::InstalledContent::Data()->customizeItems->front());
  run.runner->StepSeconds(0.5);
  game::UIPopupSettings& settings = *popups.settingsPopup.get();
  ASSERT_TRUE(settings.IsOpen());

  const game::TranslationTable& table = *game::InstalledContent::Data()->translations;
  const auto& en = table.at("en");
  const auto& de = table.at("de-DE");
  std::vector<Template> english, german;
  for (const auto& [key, text] : en) {
    auto translated = de.find(key);
    if (translated == de.end() || WithoutTags(translated->second) == WithoutTags(text) || !Telling(text)) continue;
    english.push_back({key, PatternOf(text)});
  }
  // What was on show, by object path in drawing order: screens that make their cells afresh for
  // the new language replace the labels, so a label is found again by its place.
  struct Shown {
    std::string path;
    std::string text;
  };
  const auto shownTexts = [&run] {
    std::vector<Shown> shown;
    for (engine::Label* label : ShownLabels(*run.engine)) shown.push_back({PathOf(label->gameObject()), label->text()});
    return shown;
  };
  struct Before {
    Shown shown;
    size_t samePathIndex;           // its place among the labels of its path
    std::vector<std::string> keys;  // the English texts it matches
  };
  std::vector<Before> before;
  std::map<std::string, size_t> pathCount;
  for (const Shown& shown : shownTexts()) {
    Before b{shown, pathCount[shown.path]++, {}};
    for (const Template& t : english)
      if (std::regex_match(WithoutTags(shown.text), t.shown)) b.keys.push_back(t.key);
    if (!b.keys.empty()) before.push_back(b);
  }
  ASSERT_GT(before.size(), 20u);  // the main screen and the open popups

  const auto& languages = *game::InstalledContent::Settings().languages;
  int german_index = -1;
  for (size_t i = 0; i < languages.size(); ++i)
    if (languages[i].key == "de-DE") german_index = int(i);
  ASSERT_GE(german_index, 0);
  settings.languageList->SetValue(german_index);
  run.runner->Step(2);

  std::map<std::string, std::vector<std::string>> after;
  for (const Shown& shown : shownTexts()) after[shown.path].push_back(WithoutTags(shown.text));
  for (const Before& b : before) {
    const std::vector<std::string>& now = after[b.shown.path];
    const std::string shown = b.samePathIndex < now.size() ? now[b.samePathIndex] : "(gone)";
    bool german = false;
    for (const std::string& key : b.keys) german = german || std::regex_match(shown, PatternOf(de.at(key)));
    EXPECT_TRUE(german) << b.shown.path << " shows \"" << shown << "\" for " << b.keys[0];
  }
}

}  // namespace

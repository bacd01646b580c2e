/*
 * Checks the data.json of the game's assets against the rules its code and screens rely on. The
 * file is read and parsed once for the whole suite, and the tests share that one document, so they
 * must leave it unchanged. They go through value ranges, unique ids, item pictures and, with the
 * keys KeysInUse collects from code and content, the translations in every language. The last test
 * stands apart: it builds small documents of its own and checks that the acceptance refuses each
 * spoiled one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/composite_format.hpp"
#include "data/content_acceptance.hpp"
#include "data/content_reader.hpp"
#include "data/number_helper.hpp"
#include "data/translation_keys.hpp"
#include "engine/resources.hpp"

namespace game {
namespace {

std::string ReadBuiltInText() {
  // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string
  // here, so the reader's status has to tell of it.
  std::ifstream in(std::string(CHOPTAP_TEST_ASSETS) + "/data.json", std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The accessors follow the pointer and the optionals without a check, so they rely on
// SetUpTestSuite having loaded the content.
class BuiltInContent : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto result = ContentReader::Read(ReadBuiltInText());
    ASSERT_EQ(result.status, ContentReadStatus::Ok) << result.message;
    content_ = new GameMasterData(std::move(*result.content));
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }
  static const GameData& data() { return *content_->gameData; }
  static const SettingsData& settings() { return *data().settings; }

  static GameMasterData* content_;
};
GameMasterData* BuiltInContent::content_ = nullptr;

TEST_F(BuiltInContent, PassesTheStartUpAcceptance) {
  auto verdict = CheckContent(*content_);
  EXPECT_TRUE(verdict.accepted) << verdict.reason;
}

TEST_F(BuiltInContent, EveryEnemyHasStatisticsOnASensibleCurve) {
  const auto& enemies = *data().enemies;
  const auto& stats = *data().enemiesStats;
  ASSERT_GE(enemies.size(), 15u);
  ASSERT_LE(enemies.size(), 45u);  // the map has 45 spots
  // Statistics belong to an enemy by position, so with unequal lengths the loop below could read
  // past the shorter list.
  ASSERT_EQ(enemies.size(), stats.size());
  for (size_t i = 0; i < enemies.size(); ++i) {
    SCOPED_TRACE(i);
    // An id is its position in the list. The translation key of the enemy is built from it: enemy
    // 3 needs the text enemy_3.
    EXPECT_EQ(enemies[i].id, static_cast<int>(i));
    EXPECT_TRUE(enemies[i].enabled);
    EXPECT_GT(stats[i].destroyToUnlockNext, 0);
    // Strictly less than a tenth: an hp of 50 allows a shield of 4 but not of 5.
    EXPECT_LT(stats[i].shield, stats[i].hp * 0.1);
    if (i > 0) {
      EXPECT_GT(stats[i].hp, stats[i - 1].hp);
      EXPECT_GT(stats[i].reward, stats[i - 1].reward);
    }
  }
  EXPECT_EQ(enemies[0].map, EnvironmentType::forest);
  EXPECT_EQ(stats[0].shield, 0);
}

TEST_F(BuiltInContent, HoldsWhatTheGameReads) {
  const SettingsData& s = settings();
  ASSERT_TRUE(s.axes && !s.axes->empty());
  EXPECT_EQ(s.axes->front().damage, 0);
  // Equal neighbours pass: damages 0, 5, 5, 9 are in order, 0, 5, 4 are not.
  EXPECT_TRUE(std::is_sorted(s.axes->begin(), s.axes->end(), [](auto& a, auto& b) { return a.damage < b.damage; }));
  ASSERT_TRUE(s.autoSwingUpgrades);
  EXPECT_GE(s.autoSwingUpgrades->size(), 20u);
  EXPECT_TRUE(std::all_of(s.autoSwingUpgrades->begin(), s.autoSwingUpgrades->end(), [](float f) { return f > 0; }));
  EXPECT_GT(s.autoSwingMultiplicator, 0);
  EXPECT_GT(s.idleInitialTime, 0);
  ASSERT_TRUE(s.adSettings);
  EXPECT_FALSE(s.adSettings->damageData->empty());
  EXPECT_FALSE(s.adSettings->incomeData->empty());
  EXPECT_EQ(s.adSettings->coinsRewardPercent->size(), 2u);
  EXPECT_EQ(s.adSettings->coinsRewardRecordPercent->size(), 2u);
  EXPECT_EQ(s.chainsawAppearTimer->size(), 2u);
  EXPECT_FALSE(s.cauldronMoneyMultiplier->empty());
  EXPECT_FALSE(s.cauldronFreeUpgrades->empty());
  EXPECT_FALSE(s.cauldronIdleTimeIncrease->empty());
  EXPECT_GE(s.largeNumberNames->size(), 5u);
  EXPECT_FALSE(s.debug);
  EXPECT_FALSE(s.test_ads);
  for (auto* lines : {&s.speaking, &s.speakingUseless, &s.speakingNotGoodAxe}) EXPECT_GE((*lines)->size(), 3u);

  std::vector<std::string> languages;
  for (auto& l : *s.languages) languages.push_back(l.key);
  EXPECT_EQ(languages, (std::vector<std::string>{"en", "fr-FR", "de-DE", "it-IT", "pt-PT", "ru-RU", "es-ES"}));

  std::set<std::string> boards;
  for (auto& b : *data().leaderboard) {
    boards.insert(b.id);
    EXPECT_FALSE(b.androidId.empty());
  }
  EXPECT_EQ(boards, (std::set<std::string>{"total_trees", "total_cauldrums", "total_forges", "total_upgrades"}));

  std::set<MultiplierType> kinds;
  for (auto& m : *data().multipliers) kinds.insert(m.type);
  EXPECT_EQ(kinds.size(), 3u);

  bool special = false, plain = false;
  for (auto& p : *data().inapps) {
    EXPECT_GT(p.data.skippable, 0);
    (p.data.special ? special : plain) = true;
  }
  EXPECT_TRUE(special && plain);

  ASSERT_TRUE(data().notifications);
  EXPECT_TRUE(data().notifications->enabled);
  EXPECT_FALSE(data().notifications->triggerTimes->empty());
  EXPECT_FALSE(data().achievements->empty());
}

// The fitness screen shows each level's gain as a whole number of swings a minute: a step that
// rounds to 0 is a purchase with no visible gain. A player moves both ways along the list (the
// forge's fitness cost takes steps back), so every step counts, and the list outlasts long play.
TEST_F(BuiltInContent, EveryFitnessStepShowsAGainOnTheUpgradeScreen) {
  const SettingsData& s = settings();
  ASSERT_TRUE(s.autoSwingUpgrades);
  EXPECT_GE(s.autoSwingUpgrades->size(), 100u);
  for (size_t i = 0; i < s.autoSwingUpgrades->size(); ++i) {
    // With a multiplier of 10, a step of 0.04 gives 0.4 swings a minute, which would be shown as 0
    // and fail. The check looks at the formatted text because rounding decides what the player
    // sees.
    const double shown = double(s.autoSwingMultiplicator) * (*s.autoSwingUpgrades)[i];
    EXPECT_NE(NumberHelper::FormatNumber(shown, nullptr, nullptr).number, "0") << "step " << i << ": " << shown;
  }
}

TEST_F(BuiltInContent, QuestsStartAtOneAndCoverEveryCountedKind) {
  std::set<int> ids;
  std::set<QuestType> kinds;
  for (auto& q : *data().quests) {
    EXPECT_TRUE(ids.insert(q.id).second) << q.id;
    kinds.insert(q.type);
    EXPECT_LE(q.amountFrom, q.amountTo);
    EXPECT_GT(q.amountFrom, 0);
  }
  EXPECT_TRUE(ids.contains(1));
  // Kinds 13 to 18 are counted by nothing and would never finish; they are left out on purpose.
  for (int k = 1; k <= 12; ++k) EXPECT_TRUE(kinds.contains(static_cast<QuestType>(k))) << k;
}

// Counts shown beside a plural text must not be 1: the counting quests' texts ("Use the chainsaw {0}
// times", "Forge {0} axes successfully") on the wardrobe's quest bubble, and the cauldron's free
// upgrades ("x1 free upgrades" on its screen, "1 free upgrades" on the reward).
TEST_F(BuiltInContent, CountsShownWithAPluralTextAreAtLeastTwo) {
  const auto& english = data().translations->at("en");
  for (auto& q : *data().quests) {
    const std::string& text = english.at(q.title);
    // The English wording decides which quests are bound: these placeholders stand before a plural
    // noun, and a title with another plural noun needs its own search here. The lower end is
    // checked because it is the smallest amount of the range: 2 to 5 passes, 1 to 5 fails.
    if (text.find("{0} times") != std::string::npos || text.find("{0} axes") != std::string::npos ||
        text.find("{0} enemies") != std::string::npos || text.find("{1} enemies") != std::string::npos) {
      EXPECT_GE(q.amountFrom, 2) << q.title << ": " << text;
    }
  }
  ASSERT_TRUE(settings().cauldronFreeUpgrades);
  for (float count : *settings().cauldronFreeUpgrades) EXPECT_GE(count, 2) << english.at("cauldron.free_upgrades");
}

TEST_F(BuiltInContent, ItemsCoverEveryCategoryAndBonus) {
  std::set<int> ids;
  std::set<CustomizeCategory> categories;
  std::set<BonusType> bonuses;
  for (auto& item : *data().customizeItems) {
    EXPECT_TRUE(ids.insert(item.id).second) << item.id;
    categories.insert(item.category);
    bonuses.insert(item.bonusType);
    EXPECT_GT(item.bonusAmount, 0);
  }
  // These two numbers count distinct values, so they have to follow when the items gain a new
  // category or bonus type.
  EXPECT_EQ(categories.size(), 6u);
  EXPECT_EQ(bonuses.size(), 11u);
}

TEST_F(BuiltInContent, IconNamesAreLegalResourceNames) {
  // The icon becomes part of a resource name, so a single dot may stand in it but no two in a row
  // and no slash: cap_1.b passes, cap..b and a/cap do not. The cast is needed because isalnum is
  // undefined for negative char values.
  auto legal = [](const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; }) &&
           engine::ResourceStore::IsSafeName("Images/Icons/customize_item_" + name);
  };
  for (auto& item : *data().customizeItems) EXPECT_TRUE(legal(item.icon)) << item.icon;
  for (auto& pack : *data().inapps) EXPECT_TRUE(legal(pack.data.icon)) << pack.data.icon;
}

// A missing picture would silently fall back to the body part's picture, so nothing else notices it.
TEST_F(BuiltInContent, EveryItemIconHasAPicture) {
  const std::filesystem::path icons = std::filesystem::path(CHOPTAP_TEST_ASSETS) / "Images" / "Icons";
  for (auto& item : *data().customizeItems)
    EXPECT_TRUE(std::filesystem::is_regular_file(icons / (item.icon + ".svg"))) << item.icon;
}

// Every key the code or the content names, with the number of arguments it is formatted with.
std::vector<std::pair<std::string, int>> KeysInUse(const GameData& data) {
  // The number beside a key is the most arguments its text may use, not a number it must use: a
  // quest title gets two, so {0} alone is fine and {2} is out of range. A key may occur more than
  // once and is then checked again.
  std::vector<std::pair<std::string, int>> keys;
  for (auto& k : kCodeTranslationKeys) keys.emplace_back(std::string(k.key), k.arguments);
  for (auto& e : *data.enemies) keys.emplace_back("enemy_" + std::to_string(e.id), 0);
  for (auto& q : *data.quests) keys.emplace_back(q.title, 2);
  for (auto& i : *data.customizeItems) {
    keys.emplace_back(i.title, 0);
    keys.emplace_back(i.description, 1);
  }
  for (auto& p : *data.inapps) keys.emplace_back(p.data.title, 0);
  for (auto& m : *data.multipliers) {
    keys.emplace_back(m.title, 0);
    keys.emplace_back(m.description, 1);
    keys.emplace_back(m.durationDescription, 1);
  }
  const SettingsData& s = *data.settings;
  for (auto* lines : {&s.speaking, &s.speakingUseless, &s.speakingNotGoodAxe})
    for (auto& line : **lines) keys.emplace_back(line.text, 0);
  for (auto& enemy : *data.speaking)
    for (auto& line : *enemy.speaking) keys.emplace_back(line.text, 0);
  for (auto& name : *s.largeNumberNames) keys.emplace_back(name, 0);
  return keys;
}

TEST_F(BuiltInContent, EveryKeyIsTranslatedInEveryLanguageAndFormats) {
  // Sample values of different types. The span below is cut from this list without a check, so a
  // key with more than three arguments needs the list extended first.
  const std::vector<FormatArg> args = {FormatArg(12), FormatArg(3.5), FormatArg(7)};
  const auto& table = *data().translations;
  for (auto& language : *settings().languages) {
    auto texts = table.find(language.key);
    ASSERT_NE(texts, table.end()) << language.key;
    for (auto& [key, arguments] : KeysInUse(data())) {
      auto text = texts->second.find(key);
      // An empty text counts as missing. The loop goes on after a failure, so one run names all
      // the gaps of a language.
      if (text == texts->second.end() || text->second.empty()) {
        ADD_FAILURE() << "'" << key << "' is not translated in " << language.key;
        continue;
      }
      // The text gets just the declared number of arguments: a {1} in a translation declared with
      // one argument makes the formatting fail here.
      auto formatted = CompositeFormat::Format(text->second, std::span(args.data(), static_cast<size_t>(arguments)));
      EXPECT_TRUE(formatted) << "'" << key << "' in " << language.key << " does not format: " << text->second;
    }
  }
}

TEST_F(BuiltInContent, NotificationTextsFormatWithTheReward) {
  const Notifications& n = *data().notifications;
  for (auto* list : {&n.titles, &n.texts, &n.titlesNoDamage, &n.textsNoDamage}) {
    ASSERT_TRUE(*list && !(*list)->empty());
    // One argument is given, already a text, so {0} is the single placeholder these lines may use.
    for (auto& text : **list) EXPECT_TRUE(CompositeFormat::Format(text, {FormatArg("100")})) << text;
  }
}

// The acceptance test refuses what start-up must not run on.
TEST(ContentAcceptance, RefusesIncompleteDocuments) {
  // A bare document that the check accepts, as the first expectation proves, so each refusal below
  // comes from its one spoiled part.
  auto complete = [] {
    GameMasterData doc;
    doc.version = 37;
    doc.gameData.emplace();
    doc.gameData->settings.emplace();
    doc.gameData->translations.emplace();
    doc.gameData->enemies.emplace(2);
    doc.gameData->enemiesStats.emplace(2);
    return doc;
  };
  EXPECT_TRUE(CheckContent(complete()).accepted);
  struct Case {
    const char* name;
    void (*spoil)(GameMasterData&);
  };
  // Version 36 sits just below the 37 accepted above, and removing one entry leaves one statistic
  // for two enemies.
  const Case cases[] = {
      {"old version", [](GameMasterData& d) { d.version = 36; }},
      {"no game data", [](GameMasterData& d) { d.gameData.reset(); }},
      {"no settings", [](GameMasterData& d) { d.gameData->settings.reset(); }},
      {"no translations", [](GameMasterData& d) { d.gameData->translations.reset(); }},
      {"no enemies", [](GameMasterData& d) { d.gameData->enemies.reset(); }},
      {"fewer statistics", [](GameMasterData& d) { d.gameData->enemiesStats->pop_back(); }},
  };
  for (auto& c : cases) {
    // A fresh document per case keeps the spoiled parts from adding up.
    auto doc = complete();
    c.spoil(doc);
    auto verdict = CheckContent(doc);
    EXPECT_FALSE(verdict.accepted) << c.name;
    EXPECT_FALSE(verdict.reason.empty()) << c.name;
  }
}

}  // namespace
}  // namespace game

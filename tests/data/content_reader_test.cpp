/*
 * Feeds JSON texts to ContentReader::Read and checks the status, the message and the records that
 * come back. Documents that must be accepted go through ReadOk, which reports a failed read and
 * passes on the record; WithSettings wraps a settings body into a whole document for it. Documents
 * that must be refused sit in one parameter table, each with the failure status it has to give.
 * The last tests send damaged, large and oversized texts through the same entry point. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "data/content_reader.hpp"

namespace game {
namespace {

// Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns one. After a failed read the caller gets a default record, so the empty optional is
// not dereferenced here.
GameMasterData ReadOk(const std::string& text) {
  auto result = ContentReader::Read(text);
  EXPECT_EQ(result.status, ContentReadStatus::Ok) << result.message;
  return result.content.value_or(GameMasterData{});
}

// A document with one settings object; `settingsBody` is the text inside its braces.
std::string WithSettings(const std::string& settingsBody) {
  // The three closing braces end the settings, game_data and the root. The body "start_coins": 7
  // thus becomes {"version": 40, "game_data": {"settings": {"start_coins": 7}}}.
  return R"({"version": 40, "game_data": {"settings": {)" + settingsBody + "}}}";
}

// Only start_coins is given, so the other numbers compared here are the member defaults. Lists
// have no default contents: an absent key leaves the optional empty, which keeps a missing list
// apart from an empty one.
TEST(ContentReader, AbsentKeysKeepTheDefaultsAndListsStayNull) {
  auto doc = ReadOk(WithSettings(R"("start_coins": 7)"));
  // Must stop the test on failure, since the next line dereferences both optionals.
  ASSERT_TRUE(doc.gameData && doc.gameData->settings);
  const SettingsData& s = *doc.gameData->settings;
  EXPECT_EQ(doc.version, 40);
  EXPECT_FLOAT_EQ(s.startSoft, 7);
  EXPECT_FLOAT_EQ(s.bubbleMinTime, 10);
  EXPECT_FLOAT_EQ(s.bubbleMaxTime, 25);
  EXPECT_FLOAT_EQ(s.tutorialAxeDamage, 25);
  EXPECT_EQ(s.chainsawAppearMinLevel, 1);
  EXPECT_EQ(s.cauldronIncreasePerXKills, 1);
  EXPECT_FLOAT_EQ(s.chainsawDisappearTimer, 5);
  EXPECT_FLOAT_EQ(s.chainsawDestroysEnemyTime, 0.3f);
  EXPECT_FLOAT_EQ(s.chainsawTimer, 10);
  EXPECT_FALSE(s.axes);
  EXPECT_FALSE(s.autoSwingUpgrades);
  EXPECT_FALSE(s.adSettings);
  EXPECT_FALSE(doc.gameData->quests);
  EXPECT_FALSE(doc.gameData->translations);
}

TEST(ContentReader, DocumentWithoutGameDataHasNone) {
  auto doc = ReadOk(R"({"version": 37})");
  EXPECT_FALSE(doc.gameData);
}

// A null is accepted where the target can be empty: a text becomes "", a list or a record stays
// absent. A null for a number is refused, as the NullForInt row below shows.
TEST(ContentReader, NullEmptiesListsRecordsAndTexts) {
  auto doc = ReadOk(R"({"version": 37, "game_data": {"versionString": null, "quests": null, "settings": null}})");
  ASSERT_TRUE(doc.gameData);
  EXPECT_EQ(doc.gameData->versionString, "");
  EXPECT_FALSE(doc.gameData->quests);
  EXPECT_FALSE(doc.gameData->settings);
}

// Several JSON keys come with a decoy spelled like the C++ member, holding another size or value.
// customize_items has one element and customizeItems two, so a size of 1 shows which key was read.
// Where the decoy comes later, as amountTo 9 after amount_to 5, a reader that took both names
// would end with the decoy's value.
TEST(ContentReader, RenamedKeysAreReadAndMemberNamesAreIgnored) {
  auto doc = ReadOk(R"({"version": 37, "game_data": {
    "customize_items": [{"id": 3, "bonus_type": 9, "bonus_amount": 4, "category": 5}],
    "customizeItems": [{"id": 99}, {"id": 98}],
    "enemies_v2": [{"id": 2, "map": 3}], "enemies": [{}, {}],
    "enemies_stats": [{"hp": 12.5, "destroy_to_unlocks_next": 8}], "enemiesStats": [],
    "speaking": [{"id": 4, "speaking_v2": [{"text": "a", "id": 2}], "speaking": null}],
    "quests": [{"id": 1, "type": 11, "amount_from": 2, "amount_to": 5, "amountTo": 9}],
    "multipliers": [{"cost_gems": 40, "description_duration": "d", "costGems": 1}],
    "achievements": [{"enemy_id": 6, "achievement_type": 7, "goals": [{"goal": 3, "and": "ach", "ios": "i"}]}],
    "leaderboard": [{"id": "total_trees", "and": "lb"}],
    "notifications": {"titles_no_damage": ["t"], "texts_no_damage": ["x"], "trigger_times": [60.5]},
    "settings": {"speaking_v2": [{"text": "s"}], "speaking": [{}, {}], "show_test_ads": true, "test_ads": false,
                 "ads_settings": {"coins_chance": 0.5, "multiplier_damage": [{"modifier": 2}], "chanceCoins": 9}},
    "inapps_v2": {"p": {"skippable": 5}}, "inapps": {"q": {}, "r": {}}}})");
  ASSERT_TRUE(doc.gameData);
  const GameData& g = *doc.gameData;
  ASSERT_EQ(g.customizeItems->size(), 1u);
  // Enumerations are stored as numbers: bonus_type 9 has to arrive as LuckIncrease and category 5,
  // two lines down, as Legs.
  EXPECT_EQ((*g.customizeItems)[0].bonusType, BonusType::LuckIncrease);
  EXPECT_EQ((*g.customizeItems)[0].bonusAmount, 4);
  EXPECT_EQ((*g.customizeItems)[0].category, CustomizeCategory::Legs);
  ASSERT_EQ(g.enemies->size(), 1u);
  EXPECT_EQ((*g.enemies)[0].map, EnvironmentType::snow);
  // The document gives no such key for this enemy, so true is the default.
  EXPECT_TRUE((*g.enemies)[0].enabled);
  ASSERT_EQ(g.enemiesStats->size(), 1u);
  EXPECT_EQ((*g.enemiesStats)[0].destroyToUnlockNext, 8);
  EXPECT_DOUBLE_EQ((*g.enemiesStats)[0].hp, 12.5);
  ASSERT_EQ((*g.speaking)[0].speaking->size(), 1u);
  EXPECT_EQ((*(*g.speaking)[0].speaking)[0].id, 2);
  EXPECT_EQ((*g.quests)[0].amountTo, 5);
  EXPECT_EQ((*g.quests)[0].type, QuestType::EARN_COINS);
  EXPECT_EQ((*g.multipliers)[0].costGems, 40);
  EXPECT_EQ((*g.multipliers)[0].durationDescription, "d");
  EXPECT_EQ((*g.achievements)[0].enemyId, 6);
  EXPECT_EQ((*g.achievements)[0].achievementType, AchievementType::SoftReset);
  EXPECT_EQ((*(*g.achievements)[0].goals)[0].androidId, "ach");
  EXPECT_EQ((*g.leaderboard)[0].androidId, "lb");
  EXPECT_FLOAT_EQ((*g.notifications->triggerTimes)[0], 60.5f);
  EXPECT_EQ(g.notifications->titlesNoDamage->at(0), "t");
  ASSERT_EQ(g.settings->speaking->size(), 1u);
  EXPECT_TRUE(g.settings->test_ads);
  EXPECT_FLOAT_EQ(g.settings->adSettings->chanceCoins, 0.5f);
  EXPECT_FLOAT_EQ((*g.settings->adSettings->damageData)[0].modifier, 2);
  ASSERT_EQ(g.inapps->size(), 1u);
  // The product id is not a field of the JSON object; it is the object's key in the inapps_v2
  // table.
  EXPECT_EQ((*g.inapps)[0].productId, "p");
}

// A key in the wrong case counts as unknown and is skipped without an error, so the read is still
// Ok and the member keeps its default.
TEST(ContentReader, KeysAreCaseSensitive) {
  auto doc = ReadOk(R"({"version": 37, "Game_Data": {}})");
  EXPECT_FALSE(doc.gameData);
  auto s = ReadOk(WithSettings(R"("Start_Coins": 5)"));
  EXPECT_FLOAT_EQ(s.gameData->settings->startSoft, 0);
}

// The keys are deliberately unsorted: a sorted map would give alpha, mid, zeta, while the list
// must give zeta, alpha, mid.
TEST(ContentReader, ProductTableKeepsDocumentOrder) {
  auto doc = ReadOk(R"({"version": 37, "game_data": {"inapps_v2": {
    "zeta": {"skippable": 1}, "alpha": {"skippable": 2, "special": true}, "mid": {"skippable": 3}}}})");
  ASSERT_TRUE(doc.gameData->inapps);
  const auto& packs = *doc.gameData->inapps;
  ASSERT_EQ(packs.size(), 3u);
  EXPECT_EQ(packs[0].productId, "zeta");
  EXPECT_EQ(packs[1].productId, "alpha");
  EXPECT_TRUE(packs[1].data.special);
  EXPECT_EQ(packs[2].data.skippable, 3);
}

// The two nulls differ in effect: a null text keeps its key with an empty string, a null language
// is left out of the table.
TEST(ContentReader, TranslationTableWithNullTextsAndLanguages) {
  auto doc = ReadOk(R"({"version": 37, "game_data": {"translations": {
    "en": {"a": "A", "b": null}, "de-DE": null}}})");
  const auto& table = *doc.gameData->translations;
  EXPECT_EQ(table.at("en").at("a"), "A");
  EXPECT_EQ(table.at("en").at("b"), "");
  EXPECT_FALSE(table.contains("de-DE"));
}

// The float list must hold exactly 0.1f and the double list exactly 0.1; the two values differ, so
// EXPECT_EQ is used and not a tolerant comparison. The 9000000000 lies beyond the range of a
// 32-bit integer.
TEST(ContentReader, NumbersAreNarrowedToTheirMembers) {
  auto doc = ReadOk(WithSettings(R"("auto_swing_upgrades": [0.1, 2], "cauldron_money_multiplier": [0.1],
      "level_up_start": 3.0, "ranges": [{"to": 9000000000}])"));
  const SettingsData& s = *doc.gameData->settings;
  EXPECT_EQ((*s.autoSwingUpgrades)[0], 0.1f);
  EXPECT_EQ((*s.cauldronMoneyMultiplier)[0], 0.1);
  EXPECT_EQ(s.levelUpStart, 3);
  EXPECT_EQ((*s.valueRanges)[0].to, 9000000000LL);
}

// One refused document. The name becomes part of the test's name, so it has to be unique and made
// of letters and digits. The text is a std::string because some rows build theirs at run time.
struct BadInput {
  const char* name;
  std::string text;
  ContentReadStatus status;
};

class ContentReaderRefuses : public testing::TestWithParam<BadInput> {};

// A refusal must leave no partial content behind and must explain itself in the message.
TEST_P(ContentReaderRefuses, WithTheRightKindOfFailure) {
  auto result = ContentReader::Read(GetParam().text);
  EXPECT_EQ(result.status, GetParam().status) << result.message;
  EXPECT_FALSE(result.content);
  EXPECT_FALSE(result.message.empty());
}

const auto kReader = ContentReadStatus::ReaderError;
const auto kOther = ContentReadStatus::OtherError;

// ReaderError stands for text that is not JSON and for single values that do not fit their member;
// OtherError for valid JSON with the wrong kind of container, and for nesting that is too deep.
// The numbers sit just past a limit: 2147483648 is one above the largest int32, 1e39 passes the
// float range but not the double range, and 1e999 passes both. The 100000 nested brackets must
// come back as a refusal instead of exhausting the stack.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentReaderRefuses,
    testing::Values(
        BadInput{"Empty", "", kReader}, BadInput{"Truncated", R"({"version": 37, "game_data": {)", kReader},
        BadInput{"TrailingComma", R"({"version": 37,})", kReader}, BadInput{"NotJson", "version=37", kReader},
        BadInput{"TextForInt", R"({"version": "37"})", kReader},
        BadInput{"FractionForInt", R"({"version": 37.5})", kReader},
        BadInput{"IntOutOfRange", R"({"version": 2147483648})", kReader},
        BadInput{"HugeInteger", R"({"version": 123456789012345678901234567890})", kReader},
        BadInput{"NullForInt", R"({"version": null})", kReader},
        BadInput{"HugeFloat", WithSettings(R"("start_coins": 1e39)"), kReader},
        BadInput{"NumberForBool", WithSettings(R"("debug": 1)"), kReader},
        BadInput{"NumberForText", R"({"game_data": {"versionString": 5}})", kReader},
        BadInput{"HugeDouble", R"({"game_data": {"enemies_stats": [{"hp": 1e999}]}})", kReader},
        BadInput{"RootIsList", "[1, 2]", kOther}, BadInput{"RootIsNumber", "37", kOther},
        BadInput{"RecordIsList", R"({"game_data": []})", kOther},
        BadInput{"ListIsObject", R"({"game_data": {"quests": {"id": 1}}})", kOther},
        BadInput{"NullInList", R"({"game_data": {"quests": [null]}})", kOther},
        BadInput{"MapIsList", R"({"game_data": {"inapps_v2": []}})", kOther},
        BadInput{"LanguageIsText", R"({"game_data": {"translations": {"en": "x"}}})", kOther},
        BadInput{"DeepNesting", std::string(100000, '[') + std::string(100000, ']'), kOther}),
    [](const auto& info) { return std::string(info.param.name); });

// Damaged copies of a small document: every one is read or refused, none crashes the reader.
TEST(ContentReader, SurvivesDamagedDocuments) {
  const std::string original = R"({"version": 37, "game_data": {"settings": {"axes": [{"damage": 0, "axe": 1}],
    "ads_settings": {"multiplier_damage": [{"modifier": 2, "chance": 1, "time": 3}]}, "start_coins": 5},
    "inapps_v2": {"a": {"skippable": 1, "title": "t"}}, "translations": {"en": {"k": "v {0}"}},
    "enemies_v2": [{"id": 0, "map": 1}], "enemies_stats": [{"hp": 1e3, "destroy_to_unlocks_next": 4}]}})";
  // Mainly characters with a meaning in JSON, so that an edit tends to break nesting, numbers or
  // escapes and not just the letters of a text.
  const char replacements[] = {'{', '}', '[', ']', '"', ',', ':', '0', '-', 'e', '.', 'n', '\\', ' '};
  // The fixed seed gives the same 400 texts on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    std::string text = original;
    // Rounds 0, 1, 2 and 3 make 1, 2, 3 and 4 edits, then the count starts over.
    for (int edits = 1 + round % 4; edits > 0; --edits) {
      // The text cannot become empty, which would make this a division by zero: four edits remove
      // at most 32 characters.
      size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = replacements[random() % sizeof replacements]; break;
        case 1: text.erase(at, 1 + random() % 8); break;
        default: text.insert(at, 1, replacements[random() % sizeof replacements]); break;
      }
    }
    auto result = ContentReader::Read(text);
    // An edit may leave a valid document, so neither outcome can be demanded, only that content is
    // there exactly when the status is Ok.
    EXPECT_EQ(result.content.has_value(), result.status == ContentReadStatus::Ok);
  }
}

TEST(ContentReader, ReadsABodyOfSeveralMebibytes) {
  std::string texts;
  // Each entry takes up to 79 bytes, so 60000 of them come to about 4.5 MiB.
  for (int i = 0; i < 60000; ++i) texts += "\"key" + std::to_string(i) + "\": \"" + std::string(64, 'x') + "\",";
  // Drops the comma after the last entry, as a trailing comma is refused.
  texts.pop_back();
  auto doc = ReadOk(R"({"version": 37, "game_data": {"translations": {"en": {)" + texts + "}}}}");
  EXPECT_EQ(doc.gameData->translations->at("en").size(), 60000u);
}

// The filler alone is as long as the bound, so the JSON around it takes the text past it. The
// document is otherwise well formed, which leaves its size as the reason for the refusal.
TEST(ContentReader, RefusesABodyBeyondTheBound) {
  std::string text = R"({"version": 37, "game_data": {"versionString": ")";
  text += std::string(ContentReader::kMaxTextBytes, 'x') + "\"}}";
  EXPECT_EQ(ContentReader::Read(text).status, ContentReadStatus::OtherError);
}

}  // namespace
}  // namespace game

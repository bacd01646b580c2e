/*
 * Checks which save files DecodeSave accepts and what the record then holds. Complete records go
 * through SerializeSave and back and are compared by their SaveDump text. Files with chosen
 * members are put together with GraphBuilder, where AddRecord adds an object and FileWith makes a
 * SaveData the root, and WriteGraph turns the graph into bytes. A file that cannot be read gives
 * an empty optional, and a reason if the caller asks for one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "data/save/save_file.hpp"
#include "data/save/save_schema.hpp"
#include "data/save_dump.hpp"
#include "data/save_samples.hpp"
#include "platform/nrbf/graph_builder.hpp"
#include "platform/nrbf/writer.hpp"

namespace {

using namespace platform::nrbf;
using game::SaveData;
using save_test::SaveDump;

// Members of a hand-made SaveData in a file: name, declared type, value.
struct Member {
  std::string name;
  MemberType type;
  Value value;
};

// Classes of the game are named together with their library, while the lists below are system
// classes and need only a class name, which includes the element type.
MemberType GameClass(const std::string& name) { return MemberType::Class(name, game::SaveLibraryName); }
MemberType ListOf(const MemberType& element) { return MemberType::SystemClass(GraphBuilder::ListClassName(element)); }
const MemberType Int32 = MemberType::Primitive(PrimitiveType::Int32);
const MemberType Double = MemberType::Primitive(PrimitiveType::Double);

// Names, types and values are parallel lists: position i in each describes the same member, so
// they are filled together in one loop.
ObjectRef AddRecord(GraphBuilder& b, const std::string& className, const std::vector<Member>& members) {
  ClassInfo info{className, game::SaveLibraryName, {}, {}};
  std::vector<Value> values;
  for (const Member& m : members) {
    info.memberNames.push_back(m.name);
    info.memberTypes.push_back(m.type);
    values.push_back(m.value);
  }
  return b.AddClass(info, values);
}

// A file whose SaveData holds only the members the function adds.
std::vector<uint8_t> FileWith(const std::function<std::vector<Member>(GraphBuilder&)>& members) {
  // The callback gets this same builder, because the strings and lists it adds must be in the
  // graph before the root that refers to them.
  GraphBuilder b;
  const ObjectRef root = AddRecord(b, "SaveData", members(b));
  return WriteGraph(b.Finish(root));
}

// These values hold for a record made in code. A record read from a file starts from blank values
// instead, as MembersTheFileLacksStayBlank shows: performance is 60 here and 0 there.
TEST(SaveData, NewRecordHasTheConstructorDefaults) {
  const SaveData s;
  EXPECT_EQ(s.performance, 60);
  EXPECT_TRUE(s.allowMusic && s.allowSound && s.allowGrolmSpeech && s.showRange);
  EXPECT_EQ(s.forgingSuccessBooster, 1.0f);
  EXPECT_EQ(s.lastOpenCategory, game::CustomizeCategory::Head);
  EXPECT_TRUE(s.enemiesDefeatedData.empty() && s.dailyRewardsClaimed.empty() && s.tutorialStep.empty() &&
              s.upgradeSaveData.empty() && s.inApps.empty() && s.equpiedItemsSaveData.empty() &&
              s.acquiredCustomizeItems.empty() && s.multipliersCooldown.empty());
  EXPECT_EQ(s.questSaveData.questId, 0);
  EXPECT_FALSE(s.achievements || s.persistentData || s.userId || s.currentLanguage || s.inappCurrency);
  EXPECT_EQ(s.totalInApps.ToString(), "0");
  EXPECT_EQ(s.lastSave, engine::DateTime{});

  // The constructor takes type, level and value; the level difference fields start at zero and
  // false.
  const game::UpgradeSaveData u(game::UpgradeType::Luck, 2, 35);
  EXPECT_EQ(u.upgradeType, game::UpgradeType::Luck);
  EXPECT_EQ(u.level, 2);
  EXPECT_EQ(u.value, 35);
  EXPECT_EQ(u.levelDiff, 0);
  EXPECT_FALSE(u.levelDiffThreat);
}

TEST(SaveFile, RoundTripKeepsEveryField) {
  SaveData played = save_test::PlayedSave();
  // Damaged values are loaded as they are; the repair deals with them, not the reader.
  SaveData damaged = played;
  damaged.timeTotal = std::numeric_limits<float>::quiet_NaN();
  damaged.playDuration = std::numeric_limits<float>::infinity();
  damaged.axeDamage = -std::numeric_limits<float>::infinity();
  damaged.axeDamageV2 = std::numeric_limits<double>::quiet_NaN();
  // The kind's two bits are kept, also the value that marks the repeated hour of a clock change.
  damaged.lastSave.kind = engine::DateTime::Kind(3);
  damaged.lastOpenCategory = game::CustomizeCategory(42);  // out of range, still a number
  // Both records take the same path, so the damaged one is held to the same exactness as the
  // played one.
  for (const SaveData* s : {&played, &damaged}) {
    const auto bytes = game::SerializeSave(*s);
    const auto back = game::DecodeSave(bytes);
    ASSERT_TRUE(back.has_value());
    // Compared as text because a NaN is not equal to itself: with ==, the damaged record would
    // differ even from its own copy. The dump compares the bits.
    EXPECT_EQ(SaveDump::Of(*back), SaveDump::Of(*s));
    EXPECT_EQ(back->lastSave, s->lastSave);
    EXPECT_EQ(back->lastSave.kind, s->lastSave.kind);
  }
  const auto back = game::DecodeSave(game::SerializeSave(played));
  // The played record can also be compared directly. The comparison is false for an empty
  // optional, so it covers a failed read as well.
  EXPECT_TRUE(back == played);
  EXPECT_EQ(back->totalInApps.ToString(), "6.49");
  save_test::KeepSample("ours_damaged", game::SerializeSave(damaged));
}

// Covers three kinds of gap, none of which makes the file unreadable: a member that is not there,
// one the record does not know, and one stored as null.
TEST(SaveFile, MembersTheFileLacksStayBlank) {
  const auto bytes = FileWith([](GraphBuilder& b) {
    return std::vector<Member>{
        {"userId", MemberType::String(), b.AddString("A-B")},
        {"hardAmount", Double, 7.0},
        {"someLaterMember", Int32, int32_t{5}},  // unknown members are skipped
        {"enemiesDefeatedData", ListOf(GameClass("EnemyDefeatedSaveData")), std::monostate{}},
        {"questSaveData", GameClass("QuestSaveData"), std::monostate{}},
    };
  });
  save_test::KeepSample("older", bytes);
  const auto s = game::DecodeSave(bytes);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->userId, "A-B");
  EXPECT_EQ(s->hardAmount, 7);
  // Not the constructor's defaults: reading does not run it.
  EXPECT_EQ(s->performance, 0);
  EXPECT_FALSE(s->allowMusic || s->allowSound || s->allowGrolmSpeech || s->showRange);
  EXPECT_EQ(s->forgingSuccessBooster, 0.0f);
  EXPECT_FALSE(s->achievements || s->persistentData || s->currentLanguage);
  // A null list or record reads as empty, so that nothing later meets a missing one.
  EXPECT_TRUE(s->enemiesDefeatedData.empty());
  EXPECT_EQ(s->questSaveData.goal, 0);
}

// In the file, several members may refer to one object. The record holds values, so each place
// gets its own copy: the text fills two members, the list of kills is used at the top and inside
// PersistentData, and the words serve as both inApps and achievements.
TEST(SaveFile, SharedReferencesLoadAsCopies) {
  const auto bytes = FileWith([](GraphBuilder& b) {
    const MemberType kills = ListOf(GameClass("EnemyDefeatedSaveData"));
    const ObjectRef kill = AddRecord(b, "EnemyDefeatedSaveData", {{"level", Int32, int32_t{3}}, {"amount", Int32, int32_t{9}}});
    // Three slots with a null in the middle. Two entries remain after reading, and the second kill
    // moves from index 2 to index 1.
    const ObjectRef list = b.AddList(GameClass("EnemyDefeatedSaveData"), {kill, std::monostate{}, kill});
    const ObjectRef text = b.AddString("en");
    const ObjectRef persistent = AddRecord(b, "PersistentData", {{"enemies", kills, list}});
    const ObjectRef words = b.AddList(MemberType::String(), {b.AddString("gems_small"), b.AddString("CgkIfirst")});
    return std::vector<Member>{{"currentLanguage", MemberType::String(), text},
                               {"inappCurrency", MemberType::String(), text},
                               {"enemiesDefeatedData", kills, list},
                               {"persistentData", GameClass("PersistentData"), persistent},
                               {"inApps", ListOf(MemberType::String()), words},
                               {"achievements", ListOf(MemberType::String()), words}};
  });
  const auto s = game::DecodeSave(bytes);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->currentLanguage, "en");
  EXPECT_EQ(s->inappCurrency, "en");
  ASSERT_EQ(s->enemiesDefeatedData.size(), 2u);  // the null element is dropped
  EXPECT_EQ(s->enemiesDefeatedData[1].amount, 9);
  ASSERT_TRUE(s->persistentData && s->persistentData->enemies);
  EXPECT_EQ(s->persistentData->enemies->size(), 2u);
  const std::vector<std::string> words = {"gems_small", "CgkIfirst"};
  EXPECT_EQ(s->inApps, words);
  EXPECT_EQ(s->achievements, words);
}

// Each case builds a graph in which one part has the wrong type or contents. The whole save is
// then refused, instead of being loaded without the offending member.
TEST(SaveFile, WrongShapesAreUnreadable) {
  using Build = std::function<Graph(GraphBuilder&)>;
  // Takes a plain function pointer, to which a lambda without captures converts, and wraps it in a
  // builder that makes the members a SaveData root. The rows that use it therefore cannot capture
  // anything.
  auto save = [](std::vector<Member> (*members)(GraphBuilder&)) {
    return Build([members](GraphBuilder& b) { return b.Finish(AddRecord(b, "SaveData", members(b))); });
  };
  const struct {
    const char* what;
    Build build;
  } cases[] = {
      {"root is a string", [](GraphBuilder& b) { return b.Finish(b.AddString("SaveData")); }},
      {"root of another class", [](GraphBuilder& b) { return b.Finish(AddRecord(b, "QuestSaveData", {})); }},
      {"a double member written as Int32",
       save([](GraphBuilder&) { return std::vector<Member>{{"hardAmount", Int32, int32_t{1}}}; })},
      {"an enumeration of the wrong class", save([](GraphBuilder& b) {
         // The number would fit, but the member expects the class CustomizeCategory, so the class
         // name decides.
         return std::vector<Member>{{"lastOpenCategory", GameClass("UpgradeType"), b.Enum("UpgradeType", game::SaveLibraryName, 1)}};
       })},
      {"an enumeration written as a number",
       save([](GraphBuilder&) { return std::vector<Member>{{"lastOpenCategory", Int32, int32_t{1}}}; })},
      {"a text member holding a list", save([](GraphBuilder& b) {
         // The declared type is right here; only the object referred to is wrong. Checking the
         // declaration alone would let it pass.
         return std::vector<Member>{{"userId", MemberType::String(), b.AddList(MemberType::String(), {})}};
       })},
      {"a list holding records of another class", save([](GraphBuilder& b) {
         // The member is declared as a list of UpgradeSaveData, while the list it refers to holds
         // a QuestSaveData.
         const ObjectRef quest = AddRecord(b, "QuestSaveData", {});
         return std::vector<Member>{{"upgradeSaveData", ListOf(GameClass("UpgradeSaveData")),
                                     b.AddList(GameClass("QuestSaveData"), {quest})}};
       })},
      {"a list of texts holding numbers", save([](GraphBuilder& b) {
         return std::vector<Member>{{"inApps", ListOf(MemberType::String()), b.AddList(Int32, {int32_t{1}})}};
       })},
      {"a list whose size passes its items", save([](GraphBuilder& b) {
         const ClassInfo list{GraphBuilder::ListClassName(Int32), "", {"_items", "_size"},
                              {MemberType{BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}}, Int32}};
         return std::vector<Member>{{"tutorialStep", ListOf(Int32),
                                     b.AddClass(list, {b.AddList(Int32, {}), int32_t{5}})}};
       })},
      {"a dictionary key stored twice", save([](GraphBuilder& b) {
         const MemberType s = MemberType::String();
         // The two keys have equal text but different values, 1 and 2. Refusing the file avoids
         // having to pick one of them.
         return std::vector<Member>{{"multipliersCooldown", MemberType::SystemClass(GraphBuilder::DictionaryClassName(s, Int32)),
                                     b.AddDictionary(s, Int32, {{b.AddString("Warp"), int32_t{1}}, {b.AddString("Warp"), int32_t{2}}})}};
       })},
      {"a dictionary key that is null", save([](GraphBuilder& b) {
         const MemberType s = MemberType::String();
         // An empty monostate is how a null is given to the builder, here in the place of the key.
         return std::vector<Member>{{"multipliersCooldown", MemberType::SystemClass(GraphBuilder::DictionaryClassName(s, Int32)),
                                     b.AddDictionary(s, Int32, {{std::monostate{}, int32_t{1}}})}};
       })},
  };
  for (const auto& c : cases) {
    // A new builder for each case, so that no objects of an earlier case end up in this graph.
    GraphBuilder b;
    EXPECT_FALSE(game::DecodeSave(WriteGraph(c.build(b))).has_value()) << c.what;
  }
}

TEST(SaveFile, OneTextReferredToEverywhereIsUnreadable) {
  // Small in the file, but each reference is a copy in the record.
  const auto bytes = FileWith([](GraphBuilder& b) {
    const ObjectRef text = b.AddString(std::string(4096, 'x'));
    // All 20000 elements refer to the one text of 4096 characters. Copied out, they would take
    // about 82 million bytes.
    return std::vector<Member>{{"inApps", ListOf(MemberType::String()),
                                b.AddList(MemberType::String(), std::vector<Value>(20000, text))}};
  });
  // Confirms that the file itself is small, so its length cannot be the reason for the refusal.
  EXPECT_LT(bytes.size(), 200'000u);
  EXPECT_FALSE(game::DecodeSave(bytes).has_value());
}

// Tries every prefix, from no bytes at all to one byte short of the whole. ASSERT stops at the
// first failure, as one fault could otherwise repeat for thousands of lengths.
TEST(SaveFile, CutShortFilesAreUnreadable) {
  const auto bytes = game::SerializeSave(save_test::PlayedSave());
  for (size_t length = 0; length < bytes.size(); ++length) {
    // Declared inside the loop, so a reason left from a shorter prefix cannot satisfy the check
    // for this one.
    std::string why;
    ASSERT_FALSE(game::DecodeSave(std::span(bytes).first(length), &why).has_value()) << length;
    ASSERT_FALSE(why.empty());
  }
}

}  // namespace

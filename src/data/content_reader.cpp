/*
 * Reads JSON text into a GameMasterData tree, or reports why it could not. Read refuses oversized
 * or too deeply nested text, parses the rest into a tree, and scans the text once more for the
 * order of the product keys. The ReadValue overloads then descend through the tree: a class value
 * goes through a ReadRecord overload, whose Fields looks up each key and calls ReadValue again for
 * the member. One Path is passed down by reference, so a failure deep inside can name its place.
 * Failures travel as two exception types, which Read turns into the two error statuses.
 */
#include "data/content_reader.hpp"

#include <cmath>
#include <limits>
#include <set>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace game {
namespace {

using Json = nlohmann::json;

// The product table is shown in document order, which the parsed tree does not keep. This second,
// linear pass over the text records the order of the table's keys. (A tree that keeps the order of
// every object inserts in linear time per key, which a large downloaded document would turn into
// quadratic work.)
class ProductOrderRecorder : public nlohmann::json_sax<Json> {
 public:
  // Holds a key twice when the text repeats it; the reader of the product table drops the repeats.
  std::vector<std::string> order;

  // Scalars matter here only because they use up the pending key. Returning true keeps the parser
  // going.
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    // The key read just before becomes the name of this container. Inside an array no key is
    // pending, so an element's frame gets an empty name.
    frames_.push_back({true, pendingKey_});
    pendingKey_.clear();
    return true;
  }
  bool key(string_t& k) override {
    // When a key arrives, the frames describe the object that contains it, not the value that
    // follows.
    if (InProductTable()) order.push_back(k);
    pendingKey_ = k;
    return true;
  }
  bool end_object() override { return End(); }
  bool start_array(std::size_t) override {
    frames_.push_back({false, pendingKey_});
    pendingKey_.clear();
    return true;
  }
  bool end_array() override { return End(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Frame {
    bool isObject;
    std::string key;  // the key this value has in its parent
  };
  bool Value() {
    pendingKey_.clear();
    return true;
  }
  // The parser reports an end only for a container it has started, so there is a frame to pop.
  bool End() {
    frames_.pop_back();
    pendingKey_.clear();
    return true;
  }
  bool InProductTable() const {
    // Three open containers mean the root, "game_data" and "inapps_v2". In
    // {"game_data":{"inapps_v2":{"p1":{"title":"x"}}}} the key "p1" arrives with three frames and
    // is recorded, while "title" arrives with four and is not.
    return frames_.size() == 3 && frames_[1].isObject && frames_[1].key == "game_data" && frames_[2].isObject &&
           frames_[2].key == "inapps_v2";
  }
  // The containers open at this point of the text, outermost first.
  std::vector<Frame> frames_;
  // The last key whose value has not begun yet; empty for the root and for array elements.
  std::string pendingKey_;
};

// A value that does not fit its member; Read reports it as ReaderError.
struct ReaderFailure {
  std::string message;
};
// A value of the wrong structure, such as a list where a record belongs; Read reports it as
// OtherError.
struct ShapeFailure {
  std::string message;
};

// Where in the document the reader stands, for the failure message.
class Path {
 public:
  // The product table's keys in document order.
  const std::vector<std::string>* productOrder = nullptr;

  // Each Push needs its Pop once the value has been read. When a read throws, the steps stay
  // behind, which does no harm: the message is already built and Read discards the Path.
  void Push(std::string_view step) { steps_.emplace_back(step); }
  void PushIndex(size_t index) {
    std::string step(1, '[');
    step.append(std::to_string(index)).push_back(']');
    steps_.push_back(std::move(step));
  }
  void Pop() { steps_.pop_back(); }
  std::string Text() const {
    std::string out = "$";
    // Index steps attach without a dot, so the steps game_data, enemies_v2, [3], id give
    // "$.game_data.enemies_v2[3].id".
    for (auto& s : steps_) out += (s.starts_with('[') ? "" : ".") + s;
    return out;
  }

 private:
  std::vector<std::string> steps_;
};

[[noreturn]] void FailValue(const Path& path, std::string_view why) {
  throw ReaderFailure{std::string(why) + " at " + path.Text()};
}
[[noreturn]] void FailShape(const Path& path, std::string_view why) {
  throw ShapeFailure{std::string(why) + " at " + path.Text()};
}

// Depth of brackets outside strings: refused before parsing so that no input can exhaust the stack.
bool NestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and the brackets after it
      // are not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      // With a limit of 64 the 64th open bracket passes and the 65th is refused. Stray closing
      // brackets can take the depth below zero, but such text is malformed and the parser rejects
      // it afterwards.
      if (++depth > limit) return false;
    } else if (c == '}' || c == ']') --depth;
  }
  return true;
}

template <class Int>
Int ReadInteger(const Json& j, const Path& path) {
  using Limits = std::numeric_limits<Int>;
  // The library also answers true to is_number_integer for unsigned values, hence the second test.
  // Parsed negative integers take this branch, zero and positive ones the next.
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    auto v = j.get<std::int64_t>();
    if (v < Limits::min() || v > Limits::max()) FailValue(path, "integer out of range");
    return static_cast<Int>(v);
  }
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    // For an int, 3000000000 exceeds 2147483647 and fails here instead of wrapping in the cast.
    if (v > static_cast<std::uint64_t>(Limits::max())) FailValue(path, "integer out of range");
    return static_cast<Int>(v);
  }
  if (j.is_number_float()) {
    // Whole numbers written as fractions are accepted: 5.0 gives 5, while 2.5 fails. The range has
    // to be checked before the cast, because converting a double that does not fit is undefined.
    // Integers too long for 64 bits also arrive here, since the parser stores them as doubles.
    double v = j.get<double>();
    // Bounds as doubles: the maximum of a 64-bit integer is not exact in a double, hence "<".
    if (!std::isfinite(v) || v != std::floor(v) || v < static_cast<double>(Limits::min()) ||
        v >= -static_cast<double>(Limits::min()))
      FailValue(path, "number does not fit an integer");
    return static_cast<Int>(v);
  }
  FailValue(path, "expected an integer");
}

void ReadValue(const Json& j, Path& path, int& out) { out = ReadInteger<int>(j, path); }
void ReadValue(const Json& j, Path& path, std::int64_t& out) { out = ReadInteger<std::int64_t>(j, path); }

void ReadValue(const Json& j, Path& path, double& out) {
  // Integers are accepted as well and converted.
  if (!j.is_number()) FailValue(path, "expected a number");
  out = j.get<double>();
  if (!std::isfinite(out)) FailValue(path, "number out of range");
}

void ReadValue(const Json& j, Path& path, float& out) {
  double d = 0;
  ReadValue(j, path, d);
  // Checked before narrowing, as a double beyond the float range has no defined conversion: 1e39
  // is refused, whereas 0.1 merely rounds.
  if (std::fabs(d) > std::numeric_limits<float>::max()) FailValue(path, "number out of range for a float");
  out = static_cast<float>(d);
}

void ReadValue(const Json& j, Path& path, bool& out) {
  // There is no conversion from numbers or texts: 0, 1 and "true" all fail.
  if (!j.is_boolean()) FailValue(path, "expected true or false");
  out = j.get<bool>();
}

void ReadValue(const Json& j, Path& path, std::string& out) {
  if (!j.is_string()) FailValue(path, "expected a text");
  out = j.get_ref<const std::string&>();
}

template <class E>
  requires std::is_enum_v<E>
void ReadValue(const Json& j, Path& path, E& out) {
  // Enums are given as numbers, not names, and follow the integer rules for their underlying type.
  out = static_cast<E>(ReadInteger<std::underlying_type_t<E>>(j, path));
}

// Overload resolution picks the reader. The plain functions for InAppEntry lists and
// TranslationTable win over the templates, and the list and optional templates win over the
// general one for classes. Without its own overload the product table would be read as an array.
template <class T>
void ReadValue(const Json& j, Path& path, std::vector<T>& out);
void ReadValue(const Json& j, Path& path, std::vector<InAppEntry>& out);
void ReadValue(const Json& j, Path& path, TranslationTable& out);
template <class T>
  requires std::is_class_v<T>
void ReadValue(const Json& j, Path& path, T& out);

template <class T>
void ReadValue(const Json& j, Path& path, std::optional<T>& out) {
  // Starts from a newly constructed value, so members whose keys are absent keep their constructor
  // defaults.
  ReadValue(j, path, out.emplace());
}

// null for a member: lists and records become null, texts empty; a number cannot be null.
template <class T>
void SetNull(Path& path, T& member) {
  // Having reset() is what marks an optional member here. Flags and enums fail on null just as
  // numbers do.
  if constexpr (requires { member.reset(); }) member.reset();
  else if constexpr (std::is_same_v<T, std::string>) member.clear();
  else FailValue(path, "null where a value is required");
}

// Reads the members of one record from its object.
class Fields {
 public:
  // Checking here spares the ReadRecord overloads from testing for an object themselves.
  Fields(const Json& object, Path& path) : object_(object), path_(path) {
    if (!object.is_object()) FailShape(path, "expected an object");
  }
  template <class T>
  Fields& operator()(std::string_view key, T& member) {
    auto it = object_.find(key);
    // An absent key leaves the member untouched. Keys that no ReadRecord asks for are ignored.
    if (it == object_.end()) return *this;
    // Pushed before reading, so that a failure message ends with this key.
    path_.Push(key);
    if (it->is_null()) SetNull(path_, member);
    else ReadValue(*it, path_, member);
    path_.Pop();
    return *this;
  }

 private:
  // Only references are held: passing Fields by value is cheap and copies share the same Path, but
  // the object and the Path must outlive it.
  const Json& object_;
  Path& path_;
};

// In these overloads the string is the document's key, which may differ from the member's name. A
// mistyped key raises no error; the member just keeps its default.
void ReadRecord(Fields f, ValueRange& r) { f("from", r.from)("to", r.to)("display", r.display); }
void ReadRecord(Fields f, SpeakingData& r) { f("text", r.text)("id", r.id); }
void ReadRecord(Fields f, EnemySpeakingV2Data& r) { f("id", r.id)("speaking_v2", r.speaking); }
void ReadRecord(Fields f, AxeData& r) { f("damage", r.damage)("axe", r.axe); }
void ReadRecord(Fields f, Language& r) { f("name", r.name)("key", r.key); }
void ReadRecord(Fields f, MultiplierData& r) { f("modifier", r.modifier)("chance", r.chance)("time", r.time); }

void ReadRecord(Fields f, AdsSettingsData& r) {
  f("min_timer", r.minTimer)("max_timer", r.maxTimer)("ad_timer", r.adTimer)("coins_chance", r.chanceCoins);
  f("multiplier_damage_chance", r.chanceDamage)("multiplier_damage", r.damageData);
  f("multiplier_income_chance", r.chanceIncome)("multiplier_income", r.incomeData);
  f("coins_reward_record_percent", r.coinsRewardRecordPercent)("coins_reward_percent", r.coinsRewardPercent);
}

void ReadRecord(Fields f, SettingsData& r) {
  f("ranges", r.valueRanges)("moral_min", r.minMorale)("moral_max", r.maxMorale);
  f("start_coins", r.startSoft)("start_gems", r.startHard);
  f("speaking_v2", r.speaking)("speaking_useless_v2", r.speakingUseless)("speaking_not_good_axe", r.speakingNotGoodAxe);
  f("axes", r.axes)("level_up_condition", r.levelUpCondition)("level_up_start", r.levelUpStart);
  f("level_up_step", r.levelUpStep)("level_up_max", r.levelUpMax)("level_up_gems_start", r.levelUpGemsStart);
  f("level_up_gems_step", r.levelUpGemsStep)("attack_on_user_starts_at", r.attackOnUserStart);
  f("screen_recording", r.screenRecording)("ads_settings", r.adSettings)("grolm_names", r.grolmNames);
  f("languages", r.languages)("skip_tutorial", r.skipTutorial)("show_test_ads", r.test_ads);
  f("rate_popup_after_successful_forge", r.ratePopupAfterSuccessfulForge);
  f("rate_popup_repeat_if_negative", r.ratePopupRepeatIfNegative)("large_number_names", r.largeNumberNames);
  f("soft_reset_enabled_after_trade_level", r.softResetEnabledAfterTradeLevel);
  // Without "bubble_min_time" the constructor's 10 stays, but an explicit null for it is a
  // failure.
  f("bubble_min_time", r.bubbleMinTime)("bubble_max_time", r.bubbleMaxTime);
  f("tutorial_first_forged_axe_damage", r.tutorialAxeDamage)("chainsaw_appear_min_level", r.chainsawAppearMinLevel);
  f("chainsaw_appear_timer", r.chainsawAppearTimer)("chainsaw_disappear_timer", r.chainsawDisappearTimer);
  f("chainsaw_destroys_enemy_time", r.chainsawDestroysEnemyTime)("chainsaw_timer", r.chainsawTimer);
  f("auto_swing_upgrades", r.autoSwingUpgrades)("auto_swing_multiplicator", r.autoSwingMultiplicator);
  f("idle_initial_time", r.idleInitialTime)("cauldron_money_multiplier", r.cauldronMoneyMultiplier);
  f("cauldron_free_upgrades", r.cauldronFreeUpgrades)("cauldron_idle_time_increase", r.cauldronIdleTimeIncrease);
  f("rate_me_user_playtime_pass", r.rateMeUserPlaytimePass);
  f("play_grolm_speech_when_not_english", r.playGrolmSpeechWhenNotEnglish);
  f("quests_feature_unlock", r.questsFeatureUnlock)("cauldron_increase_per_x_kills", r.cauldronIncreasePerXKills);
  f("debug", r.debug);
}

void ReadRecord(Fields f, QuestData& r) {
  f("id", r.id)("title", r.title)("type", r.type)("amount_from", r.amountFrom)("amount_to", r.amountTo);
}

void ReadRecord(Fields f, CustomizeItem& r) {
  f("id", r.id)("title", r.title)("description", r.description)("icon", r.icon)("category", r.category);
  f("bonus_type", r.bonusType)("bonus_amount", r.bonusAmount)("enabled", r.enabled);
}

void ReadRecord(Fields f, Leaderboard& r) { f("id", r.id)("and", r.androidId)("ios", r.ios); }
void ReadRecord(Fields f, AchievementsGoals& r) { f("goal", r.goal)("and", r.androidId)("ios", r.ios); }
void ReadRecord(Fields f, Achievements& r) {
  f("enemy_id", r.enemyId)("achievement_type", r.achievementType)("goals", r.goals);
}

void ReadRecord(Fields f, Notifications& r) {
  f("enabled", r.enabled)("titles", r.titles)("texts", r.texts)("titles_no_damage", r.titlesNoDamage);
  f("texts_no_damage", r.textsNoDamage)("trigger_times", r.triggerTimes);
}

// The product's id is not among these keys; it is the entry's key in the table and is set by the
// InAppEntry reader.
void ReadRecord(Fields f, InAppData& r) {
  f("skippable", r.skippable)("title", r.title)("badge", r.badge)("icon", r.icon)("special", r.special);
}

void ReadRecord(Fields f, Multiplier& r) {
  f("title", r.title)("description", r.description)("type", r.type)("cost_gems", r.costGems);
  f("description_duration", r.durationDescription)("duration", r.duration)("cooldown", r.cooldown);
}

// An enemy without "enabled" counts as enabled, because the constructor value is true.
void ReadRecord(Fields f, EnemyData& r) { f("id", r.id)("name", r.name)("map", r.map)("enabled", r.enabled); }
void ReadRecord(Fields f, EnemyStatsData& r) {
  f("hp", r.hp)("shield", r.shield)("reward", r.reward)("destroy_to_unlocks_next", r.destroyToUnlockNext);
}

void ReadRecord(Fields f, GameData& r) {
  f("versionString", r.versionString)("settings", r.settings)("quests", r.quests);
  // "inapps_v2" here and "game_data" in GameMasterData are repeated in
  // ProductOrderRecorder::InProductTable. Change them together, or no order is recorded and
  // products fall back to the tree's own order.
  f("customize_items", r.customizeItems)("translations", r.translations)("inapps_v2", r.inapps);
  f("notifications", r.notifications)("multipliers", r.multipliers)("enemies_v2", r.enemies);
  f("speaking", r.speaking)("enemies_stats", r.enemiesStats)("achievements", r.achievements);
  f("leaderboard", r.leaderboard);
}

void ReadRecord(Fields f, GameMasterData& r) { f("version", r.version)("game_data", r.gameData); }

template <class T>
  requires std::is_class_v<T>
void ReadValue(const Json& j, Path& path, T& out) {
  // Fields rejects anything but an object, then the record's type selects the ReadRecord overload.
  // A new record type needs only such an overload.
  ReadRecord(Fields(j, path), out);
}

template <class T>
void ReadValue(const Json& j, Path& path, std::vector<T>& out) {
  if (!j.is_array()) FailShape(path, "expected a list");
  out.clear();
  out.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    path.PushIndex(i);
    // Null is allowed for a list member as a whole but not for an element. Testing it here makes
    // it a shape failure even for lists of numbers or texts, whose own readers would raise a value
    // failure.
    if (j[i].is_null()) FailShape(path, "null inside a list");
    ReadValue(j[i], path, out.emplace_back());
    path.Pop();
  }
}

// The product table is a map in the document; its order is the shop's order.
void ReadValue(const Json& j, Path& path, std::vector<InAppEntry>& out) {
  if (!j.is_object()) FailShape(path, "expected a map");
  out.clear();
  std::vector<std::string> ids;
  std::set<std::string> seen;
  if (path.productOrder)
    for (auto& id : *path.productOrder)
      if (j.contains(id) && seen.insert(id).second) ids.push_back(id);
  // Adds the products the recorded order did not name; with no order at all, this loop supplies
  // every id.
  for (auto& [id, value] : j.items())
    if (seen.insert(id).second) ids.push_back(id);
  for (auto& id : ids) {
    const Json& value = j.at(id);
    path.Push(id);
    if (value.is_null()) FailShape(path, "null product");
    auto& entry = out.emplace_back();
    entry.productId = id;
    ReadValue(value, path, entry.data);
    path.Pop();
  }
}

// A null text counts as empty; a null language is left out (the language is then not offered texts).
void ReadValue(const Json& j, Path& path, TranslationTable& out) {
  if (!j.is_object()) FailShape(path, "expected a map");
  out.clear();
  for (auto& [language, texts] : j.items()) {
    // Skipped before Push, so there is no step to take back.
    if (texts.is_null()) continue;
    path.Push(language);
    if (!texts.is_object()) FailShape(path, "expected a map");
    // Creates the language's entry even when it has no texts, so an empty object counts as a
    // present language, unlike null.
    auto& table = out[language];
    for (auto& [key, text] : texts.items()) {
      path.Push(key);
      std::string value;
      if (!text.is_null()) ReadValue(text, path, value);
      table.insert_or_assign(key, std::move(value));
      path.Pop();
    }
    path.Pop();
  }
}

}  // namespace

ContentReadResult ContentReader::Read(std::string_view text) {
  ContentReadResult result;
  // Content is assigned only after a complete read, so a result returned from here carries none.
  auto fail = [&](ContentReadStatus status, std::string message) {
    result.status = status;
    result.message = std::move(message);
    return result;
  };
  // Both limits are applied before the parser sees the text.
  if (text.size() > kMaxTextBytes) return fail(ContentReadStatus::OtherError, "document too large");
  if (!NestingWithin(text, kMaxNesting)) return fail(ContentReadStatus::OtherError, "document nested too deeply");
  Json root;
  try {
    // Throws for malformed text and also for a number too large for a double, such as 1e999.
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    return fail(ContentReadStatus::ReaderError, e.what());
  }
  ProductOrderRecorder order;
  // Runs only on text the parser has just accepted, so its result is not looked at.
  Json::sax_parse(text.begin(), text.end(), &order);
  try {
    Path path;
    // Path only points at the list, so the recorder has to outlive it.
    path.productOrder = &order.order;
    GameMasterData content;
    // A root that is not an object, null included, fails with "expected an object at $".
    ReadValue(root, path, content);
    // Reached only when the whole document was read; a failure halfway discards the local record.
    result.content = std::move(content);
  } catch (const ReaderFailure& e) {
    return fail(ContentReadStatus::ReaderError, e.message);
  } catch (const ShapeFailure& e) {
    return fail(ContentReadStatus::OtherError, e.message);
  } catch (const Json::exception& e) {
    return fail(ContentReadStatus::OtherError, e.what());
  }
  return result;
}

}  // namespace game

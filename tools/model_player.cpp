// Plays a model player through the real game, headless and in-process, on the built-in content,
// and prints minute by minute where it stands: the measure of the content's values (docs/balance.md).
//   model_player [--minutes N] [--seed N] [--gates]
// The player starts new (the tutorial first), taps the enemy in a burst of 12 s at the start of
// every minute (5 taps a second; during the tutorial's first step until the step ends), and every
// 15 s looks at the screen: it claims what is offered, travels to the newest level, forges when a
// forge is affordable and promises a better axe, and buys upgrades, cheapest first, keeping back
// the forge's price while it saves for one. It never spends gems and watches no advertisement.
// --gates makes the exit status 1 when the run misses one of the goals the values are tuned for:
// the first step within 15 s of tapping, and in the first hour no wait over 3 minutes between
// purchases, no more than 6 minutes between two new levels, and a gain on the upgrade screen for
// every level bought. MODEL_PLAYER_TRACE=1 lists every
// press on standard error.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/event_broker.hpp"
#include "data/config.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/upgrade_helper.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "platform/http/curl_http_client.hpp"
#include "platform/service_slot.hpp"
#include "scenes/game_setup.hpp"
#include "scenes/scenes.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "screens/map/ui_button_map.hpp"
#include "screens/map/ui_popup_map.hpp"
#include "screens/upgrades/ui_popup_upgrade.hpp"
#include "screens/upgrades/upgrade_category_details.hpp"
#include "tutorial/tutorial_manager.hpp"
#include "ui/popups/popup_manager.hpp"

namespace {

namespace fs = std::filesystem;
using game::UpgradeType;

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesPerTap = 12;  // 5 taps a second
constexpr double kBurstSeconds = 12;
constexpr double kLookEverySeconds = 15;
constexpr double kUiPause = 0.4;  // a player's pause after each press, game seconds
// The goals of the first hour.
constexpr double kFirstStepTapSeconds = 15;
constexpr double kLongestWaitSeconds = 180;
constexpr double kLongestLevelGapSeconds = 360;
constexpr double kGatedSeconds = 3600;

// The tabs' object names in the upgrade screen, in the order a tie is broken.
struct Category {
  UpgradeType type;
  const char* name;
};
constexpr Category kCategories[] = {{UpgradeType::MinDamage, "MinDamage"}, {UpgradeType::MaxDamage, "MaxDamage"},
                                    {UpgradeType::Luck, "Luck"},           {UpgradeType::Blacksmith, "Blacksmith"},
                                    {UpgradeType::Fitness, "Fitness"},     {UpgradeType::Trading, "Trading"}};

struct Options {
  int minutes = 60;
  uint32_t seed = 1;
  bool gates = false;
};

class ModelPlayer {
 public:
  explicit ModelPlayer(const Options& options) : options_(options) {}

  int Run() {
    // The game's notes would drown the table; its warnings and errors still show.
    engine::Debug::SetSink([](engine::LogLevel level, const std::string& message) {
      if (level != engine::LogLevel::Info) std::fprintf(stderr, "%s\n", message.c_str());
    });
    folder_ = fs::temp_directory_path() / ("choptap-model-player-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    game::EventBroker::ResetForTests();
    game::Config::SetBackendUrl("");  // offline: the built-in content
    engine::SeedDoubleSources(options_.seed);
    engine_.app().SetPersistentDataPath(folder_);
    engine_.resources().SetRoot(CHOPTAP_SOURCE_ASSETS);
    engine_.random().InitState(int(options_.seed));
    scenes::RegisterAll(engine_);
    runner_.wallClockFollowsFrames = true;
    engine_.LoadScene(scenes::Boot);
    if (!scenes::RunStartUp(runner_)) {
      std::fprintf(stderr, "model_player: the start-up did not reach the game\n");
      return 2;
    }
    Step(1);
    start_ = now_;
    lastBuy_ = lastLevelAt_ = now_;
    lastLevel_ = save().level;

    std::printf("minute  level  hits  coins     axe     forge     longest wait  bought\n");
    for (int minute = 1; minute <= options_.minutes; ++minute) {
      PlayMinute(minute);
      Report(minute);
      bought_.clear();
    }
    const int status = Summary();
    std::error_code ec;
    fs::remove_all(folder_, ec);
    return status;
  }

 private:
  game::SaveData& save() const { return *game::DataManager::SaveInUse(); }
  game::PopupManager& popups() const { return *game::PopupManager::Instance.get(); }
  static game::TutorialManager* tutorial() { return game::TutorialManager::Instance.get(); }
  static int TutorialStep() { return game::TutorialManager::CurrentStep(); }
  static bool StepDone(int id) {
    const std::vector<int32_t>& done = game::DataManager::SaveInUse()->tutorialStep;
    return std::find(done.begin(), done.end(), id) != done.end();
  }
  double Elapsed() const { return now_ - start_; }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      runner_.Step();
      now_ += kFrame;
      Watch();
    }
  }
  void Wait(double seconds) { Step(std::max(1, int(seconds / kFrame + 0.5))); }

  // Called every frame: the level unlocks and their spacing.
  void Watch() {
    const int level = save().level;
    if (level == lastLevel_) return;
    if (Elapsed() <= kGatedSeconds) longestLevelGap_ = std::max(longestLevelGap_, now_ - lastLevelAt_);
    lastLevelAt_ = now_;
    lastLevel_ = level;
    reached_.push_back({level, Elapsed(), save().axeDamageV2});
  }

  // Lets a closing screen finish its animation, so that the next one opens on a clear screen.
  void WaitGone(game::UIPopup* popup) {
    for (int i = 0; popup && popup->gameObject().activeSelf() && i < 300; ++i) Step(1);
  }

  void TapEnemy() {
    game::EnemyManager* enemies = game::EnemyManager::Instance.get();
    game::EnemyController* enemy = enemies ? enemies->ActiveEnemy() : nullptr;
    runner_.Tap(enemy ? engine_.WorldToScreen(enemy->transform().position()) : engine_.screenSize * 0.5f);
    Step(kFramesPerTap);
  }

  // A press on the named button, then a short pause; false when it is not on show.
  bool Press(const char* name, double pause = kUiPause) {
    CloseStrayPopups();
    if (!engine_.Find(name)) return false;
    if (std::getenv("MODEL_PLAYER_TRACE")) std::fprintf(stderr, "%.1f press %s coins %.0f\n", Elapsed(), name, save().softAmount);
    runner_.Click(name);
    Wait(pause);
    return true;
  }

  // Minute `minute` (from 1) of game time: a burst of taps, then a look every 15 s. A look that
  // runs over the minute's end shortens the next minute's burst, as a real minute would.
  void PlayMinute(int minute) {
    const double minuteStart = start_ + (minute - 1) * 60.0, minuteEnd = minuteStart + 60;
    if (TutorialStep() <= 1 && !StepDone(1)) {
      // "Keep going!": a new player taps until the first step is over.
      while (!StepDone(1) && now_ < minuteEnd) {
        if (TutorialStep() == 1) firstStepTapSeconds_ += kFramesPerTap * kFrame;
        TapEnemy();
      }
    } else {
      while (now_ < minuteStart + kBurstSeconds) TapEnemy();
    }
    while (now_ < minuteEnd - kFrame / 2) {
      Look();
      const double next = std::min(now_ + kLookEverySeconds, minuteEnd);
      if (next > now_) Wait(next - now_);
    }
  }

  // One look at the screen.
  void Look() {
    ClaimRewards();
    ClaimQuest();
    ClaimCauldron();
    Press("ChainsawButton");
    Travel();
    const int step = TutorialStep();
    if (tutorial() && tutorial()->TutorialMode() && step != 2 && step != 3) return;
    while (ForgeIfWorthIt()) {
    }
    BuyUpgrades();
  }

  // Screens the model player does not play (the rate prompt that may come over the forge, the soft
  // reset) are closed, whenever they come.
  void CloseStrayPopups() {
    game::PopupManager& p = popups();
    for (game::UIPopup* popup : {p.enjoyingGamePopup.base(), p.ratePopup.base(), p.feedbackPopup.base(),
                                 p.softResetPopup.base(), p.shopPopup.base()})
      if (popup && popup->IsOpen()) {
        popup->Close();
        WaitGone(popup);
      }
  }

  // A welcome back or a reward waiting in the reward popup is claimed.
  void ClaimRewards() {
    if (Press("WelcomeBackClaimButton")) WaitGone(popups().welcomeBackPopup.base());
    while (Press("RewardClaimButton", 1)) WaitGone(popups().rewardPopup.base());
  }

  void ClaimQuest() {
    if (!save().questSaveData.finished || !Press("CustomizeButton", 0.8)) return;
    if (Press("QuestClaimButton", 0.8)) {
      bought_.push_back("item");
      Press("ClaimButton", 0.8);
    }
    Press("CloseButton");
    WaitGone(popups().customizePopup.base());
  }

  void ClaimCauldron() {
    if (save().cauldron < 100 || !Press("CauldronButton", 0.8)) return;
    if (Press("CauldronMoneyButton", 0.8)) {
      const double before = save().softAmount;
      Press("RewardClaimButton", 2.5);
      bought_.push_back("cauldron +" + Short(save().softAmount - before));
    }
    WaitGone(popups().cauldronPopup.base());
  }

  void Travel() {
    const int newest = save().level;
    if (save().curLevel == newest || (tutorial() && tutorial()->TutorialMode())) return;
    if (!Press("MapButton", 0.8)) return;
    // The newest level's button, pressed wherever the map's list has scrolled it.
    if (game::UIPopupMap* map = popups().mapPopup.get())
      for (game::UIButtonMap* level : map->gameObject().GetComponentsInChildren<game::UIButtonMap>())
        if (level->index == newest && level->button) {
          level->button->Press();
          break;
        }
    Wait(1);
    if (popups().mapPopup.base()->IsOpen()) Press("MapCloseButton");
    WaitGone(popups().mapPopup.base());
  }

  // --- forge

  struct ForgeView {
    double price, min, max, axe;
  };
  ForgeView Forge() const {
    const game::UIPopupForge& forge = *popups().forgePopup.get();
    return {forge.GetForgeCost().soft, forge.GetMinUpgradeValue(), forge.GetMaxUpgradeValue(), save().axeDamageV2};
  }
  // A forge is worth it while the axe it gives on average beats the one in hand.
  bool ForgeWanted() const {
    if (TutorialStep() == 3) return true;
    if (TutorialStep() == 2) return false;
    const ForgeView f = Forge();
    return (f.min + f.max) / 2 > f.axe;
  }

  bool ForgeIfWorthIt() {
    if (!ForgeWanted() || save().softAmount < Forge().price) return false;
    if (!Press("ForgeButton", 0.8)) return false;
    bool forged = false;
    while (ForgeWanted() && save().softAmount >= Forge().price) {
      const int successes = save().forgingLevel;
      const double before = save().axeDamageV2;
      if (!Press("ForgePopupButton", 0.2)) break;
      for (int i = 0; i < 600 && !engine_.Find("SuccessOk") && !engine_.Find("FailureOk"); ++i) Step(1);
      if (!engine_.Find("SuccessOk") && !engine_.Find("FailureOk")) break;  // the press did not forge
      forged = true;
      NoteBuy();
      Wait(0.8);
      if (save().forgingLevel > successes) {
        bought_.push_back("forge " + Short(before) + ">" + Short(save().axeDamageV2));
        ++forgesWon_;
        Press("SuccessOk", 1);
        break;  // the success panel closes the forge
      }
      bought_.push_back("forge failed");
      ++forgesLost_;
      Press("FailureOk");
    }
    if (popups().forgePopup.base()->IsOpen()) Press("ForgeCloseButton");
    WaitGone(popups().forgePopup.base());
    return forged;
  }

  // --- upgrades

  game::UpgradeCategoryDetails* Panel(UpgradeType type) const {
    for (const game::UpgradeMenu& menu : popups().upgradePopup.get()->upgradesMenuList)
      if (menu.type == type && menu.contentObject) return menu.contentObject->GetComponent<game::UpgradeCategoryDetails>();
    return nullptr;
  }
  double Price(UpgradeType type) const {
    return Panel(type)->CalculateUpgrade(game::UpgradeHelper::GetUpgradeForType(type)->level + 1);
  }
  bool Allowed(UpgradeType type) const {
    if (TutorialStep() != 2) return TutorialStep() != 3;
    return (type == UpgradeType::MinDamage || type == UpgradeType::MaxDamage) &&
           game::UpgradeHelper::GetUpgradeForType(type)->level < 3;
  }
  // The cheapest category that can be bought now, leaving `reserve`; none when nothing can.
  const Category* Cheapest(double reserve) const {
    const Category* best = nullptr;
    for (const Category& c : kCategories)
      if (Allowed(c.type) && (!best || Price(c.type) < Price(best->type))) best = &c;
    if (!best || save().softAmount - Price(best->type) < reserve) return nullptr;
    return best;
  }

  void BuyUpgrades() {
    const double reserve = ForgeWanted() ? Forge().price : 0;
    const bool free = save().freeUpgrades > 0 && TutorialStep() != 2;
    if (!Cheapest(reserve) && !free) return;
    if (!Press("UpgradeButton", 0.8)) return;
    game::UIPopupUpgrade* screen = popups().upgradePopup.get();
    std::string tab;
    auto open = [&](const Category& c) {
      if (tab != c.name) Press(("Tab_" + std::string(c.name)).c_str());
      tab = c.name;
    };
    // Free levels go to the dearest category.
    while (save().freeUpgrades > 0 && TutorialStep() != 2 && screen->IsOpen()) {
      const Category* dearest = &kCategories[0];
      for (const Category& c : kCategories)
        if (Price(c.type) > Price(dearest->type)) dearest = &c;
      open(*dearest);
      CheckGainShown(dearest->type);
      const int before = save().freeUpgrades;
      if (!Press("FreeUpgradeButton", 0.25) || save().freeUpgrades == before) break;
      bought_.push_back(std::string(dearest->name) + " (free)");
      NoteBuy();
    }
    while (screen->IsOpen()) {
      const Category* c = Cheapest(ForgeWanted() ? Forge().price : 0);
      if (!c) break;
      open(*c);
      CheckGainShown(c->type);
      const double before = save().softAmount;
      if (!Press("BuyUpgradeButton", 0.25) || save().softAmount == before) break;
      bought_.push_back(c->name);
      NoteBuy();
    }
    // The tutorial's step closes the screen by itself.
    if (screen->IsOpen()) Press("CloseButton");
    WaitGone(screen);
  }

  // The panel's gain for the level about to be bought ("+5 dmg", "- 12 coins"): a gain shown as 0
  // is a purchase with nothing to show for it.
  void CheckGainShown(UpgradeType type) {
    const engine::Label* gain = Panel(type)->nextUpgradeValueText.get();
    if (!gain) return;
    std::string text = gain->text();
    text.erase(0, text.find_first_not_of("+- "));
    if (text.substr(0, text.find(' ')) != "0" || Elapsed() > kGatedSeconds) return;
    ++levelsWithoutGain_;
    bought_.push_back("(no gain shown)");
  }

  void NoteBuy() {
    if (Elapsed() <= kGatedSeconds) longestWait_ = std::max(longestWait_, now_ - lastBuy_);
    lastBuy_ = now_;
  }

  // --- output

  static std::string Short(double x) {
    char text[32];
    if (x >= 1e9) std::snprintf(text, sizeof text, "%.2fG", x / 1e9);
    else if (x >= 1e6) std::snprintf(text, sizeof text, "%.2fM", x / 1e6);
    else if (x >= 1e4) std::snprintf(text, sizeof text, "%.1fk", x / 1e3);
    else std::snprintf(text, sizeof text, "%.0f", x);
    return text;
  }

  // "MinDamage x3, Luck, forge 10>25", in the order of the first of each.
  std::string Bought() const {
    std::vector<std::pair<std::string, int>> counted;
    for (const std::string& b : bought_) {
      auto same = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == b; });
      if (same != counted.end()) ++same->second;
      else counted.push_back({b, 1});
    }
    std::string out;
    for (const auto& [what, n] : counted) {
      if (!out.empty()) out += ", ";
      out += what;
      if (n > 1) out += " x" + std::to_string(n);
    }
    return out.empty() ? "-" : out;
  }

  // Hits the axe in hand needs for an enemy of the level played.
  int HitsPerKill() const {
    const game::EnemyManager* enemies = game::EnemyManager::Instance.get();
    const game::EnemyController* enemy = enemies ? enemies->ActiveEnemy() : nullptr;
    if (!enemy) return 0;
    const double hit = save().axeDamageV2 - enemy->Shield();
    return hit > 0 ? int(std::ceil(enemy->Health() / hit)) : -1;
  }

  void Report(int minute) {
    const double waitNow = now_ - lastBuy_;
    const double longest = std::max(longestWait_, Elapsed() <= kGatedSeconds ? waitNow : 0.0);
    std::printf("%6d  %5d  %4d  %-8s  %-6s  %-8s  %8.0f s    %s\n", minute, save().level + 1, HitsPerKill(),
                Short(save().softAmount).c_str(), Short(save().axeDamageV2).c_str(), Short(Forge().price).c_str(),
                longest, Bought().c_str());
    std::fflush(stdout);
    if (Elapsed() <= kGatedSeconds) longestWait_ = longest;
  }

  int Summary() {
    if (Elapsed() <= kGatedSeconds) longestLevelGap_ = std::max(longestLevelGap_, now_ - lastLevelAt_);
    const double gated = std::min(Elapsed(), kGatedSeconds) / 60;
    std::printf("\nfirst step: %.1f s of tapping (goal %.0f s)\n", firstStepTapSeconds_, kFirstStepTapSeconds);
    std::printf("first %.0f minutes: longest wait between purchases %.0f s (goal %.0f s), longest time to a new "
                "level %.0f s (goal %.0f s)\n",
                gated, longestWait_, kLongestWaitSeconds, longestLevelGap_, kLongestLevelGapSeconds);
    std::printf("upgrade levels bought in the first hour whose screen showed no gain: %d (goal 0)\n", levelsWithoutGain_);
    std::printf("new levels (level, minute:second, axe in hand):\n");
    for (const Reached& r : reached_)
      std::printf("  %2d  %3d:%02d  %s\n", r.level + 1, int(r.at) / 60, int(r.at) % 60, Short(r.axe).c_str());
    std::printf("forges: %d won, %d lost; level %d of %zu after %.0f minutes\n", forgesWon_, forgesLost_,
                save().level + 1, game::InstalledContent::Data()->enemies->size(), Elapsed() / 60);
    const bool met = StepDone(1) && firstStepTapSeconds_ <= kFirstStepTapSeconds &&
                     longestWait_ <= kLongestWaitSeconds && longestLevelGap_ <= kLongestLevelGapSeconds &&
                     levelsWithoutGain_ == 0;
    std::printf("goals %s\n", met ? "met" : "missed");
    return options_.gates && !met ? 1 : 0;
  }

  Options options_;
  fs::path folder_;
  platform::CurlHttpClient http_;
  platform::ServiceSlot<platform::HttpClient>::Scope httpSlot_{http_};
  engine::Engine engine_;
  engine::HeadlessRunner runner_{engine_, kFrame};

  double now_ = 0, start_ = 0;
  double lastBuy_ = 0, longestWait_ = 0;
  int lastLevel_ = 0;
  double lastLevelAt_ = 0, longestLevelGap_ = 0;
  double firstStepTapSeconds_ = 0;
  int forgesWon_ = 0, forgesLost_ = 0;
  int levelsWithoutGain_ = 0;
  std::vector<std::string> bought_;
  struct Reached {
    int level;  // from 0
    double at, axe;
  };
  std::vector<Reached> reached_;
};

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--gates") {
      options.gates = true;
    } else if ((arg == "--minutes" || arg == "--seed") && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < (arg == "--minutes" ? 1 : 0) || value > 1'000'000) return false;
      if (arg == "--minutes")
        options.minutes = int(value);
      else
        options.seed = uint32_t(value);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: model_player [--minutes N] [--seed N] [--gates]\n");
    return 2;
  }
  const int status = ModelPlayer(options).Run();
  game::EventBroker::ResetForTests();
  return status;
}

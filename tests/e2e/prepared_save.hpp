// Saves prepared for runs of the real program: the program's own first save, read and rewritten
// through the game's encoder, so a run starts from a player in a chosen state.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "data/save/save_file.hpp"

namespace e2e {

// A fresh data folder of its own for one test, removed afterwards.
class DataFolder {
 public:
  explicit DataFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("choptap-e2e-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~DataFolder() { std::filesystem::remove_all(path); }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // Runs the program headless on this folder; its output goes to out.log here.
  int Run(const std::string& options) const {
    const std::string command = std::string("'") + CHOPTAP_BINARY + "' --headless --data-dir '" + path.string() + "' " +
                                options + " > '" + (path / "out.log").string() + "' 2>&1";
    return std::system(command.c_str());
  }

  const std::filesystem::path path;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The save a run left in the data folder, if it decodes.
inline std::optional<game::SaveData> SaveIn(const std::filesystem::path& dataDir) {
  const std::string bytes = ReadFile(dataDir / "r5.dat");
  return game::DecodeSave(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

inline void WriteSave(const std::filesystem::path& dataDir, const game::SaveData& save) {
  // The cloud copy an earlier run left would win over the prepared save once it holds more play time.
  std::filesystem::remove_all(dataDir / "games" / "saves");
  const std::vector<uint8_t> bytes = game::SerializeSave(save);
  std::ofstream(dataDir / "r5.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            std::streamsize(bytes.size()));
}

// A player who has played the tutorial through (it counts no kills while it runs).
inline void FinishTheTutorial(game::SaveData& save) { save.tutorialStep = {1, 2, 3, 4}; }

// A player past the tutorial at the quest level whose first quest (chop enemies) lacks one kill.
inline void MakeOneKillShortOfTheFirstQuest(game::SaveData& save) {
  FinishTheTutorial(save);
  save.level = 1;  // the built-in quests open at the second level
  save.questSaveData = {};
  save.questSaveData.questId = 1;  // the first quest kills enemies
  save.questSaveData.goal = 3;
  save.questSaveData.currentValue = 2;
}

// Thirty seconds of tapping the enemy: enough kills to finish that quest.
inline std::string ChoppingScript() {
  std::ostringstream script;
  for (int i = 0; i < 120; ++i) script << "tap 540 800\nwait 0.25\n";
  return script.str();
}

// The first steps of a new player: chop until the coins end the first step, then buy three levels
// of each damage bound in the upgrade screen.
inline std::string FirstTwoTutorialSteps() {
  std::ostringstream s;
  s << "wait 2\n";
  for (int i = 0; i < 300; ++i) s << "tap 540 800\nwait 0.2\n";
  s << "wait 3\nclick UpgradeButton\nwait 1.5\n";
  for (int i = 0; i < 3; ++i) s << "click BuyUpgradeButton\nwait 0.7\n";
  s << "wait 0.5\nclick Tab_MaxDamage\nwait 1\n";
  for (int i = 0; i < 3; ++i) s << "click BuyUpgradeButton\nwait 0.7\n";
  s << "wait 1\n";
  return s.str();
}

// The forge step and the farewell, which ends on its own.
inline constexpr const char* kLastTwoTutorialSteps =
    "wait 2.5\nclick ForgeButton\nwait 1.5\nclick ForgePopupButton\nwait 4\nclick SuccessOk\nwait 9\n";

}  // namespace e2e

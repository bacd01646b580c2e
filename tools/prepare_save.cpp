// Rewrites the save a run left in a data folder, so that a scripted run can start from a player in
// a chosen state (a full cauldron, the last map level, hours away): the screenshots of scripts/screens.
//   prepare_save DATA_DIR NAME=VALUE...
// Names: cauldron (percent), level (the level unlocked and played, counted from 0), gems, coins,
// axe_damage, forging_level (successful forges), hours_away (moves the last save back by this many hours), tutorial_done (1: the tutorial played through).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "data/save/save_file.hpp"

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "prepare_save: %s\n", what.c_str());
  return 1;
}

bool Apply(game::SaveData& save, const std::string& name, double value) {
  if (name == "cauldron") {
    save.cauldron = int32_t(value);
  } else if (name == "level") {
    save.level = save.curLevel = int32_t(value);
  } else if (name == "gems") {
    save.hardAmount = value;
  } else if (name == "coins") {
    save.softAmount = value;
  } else if (name == "axe_damage") {
    save.axeDamageV2 = value;
  } else if (name == "forging_level") {
    save.forgingLevel = int32_t(value);
  } else if (name == "tutorial_done") {
    if (value != 0) save.tutorialStep = {1, 2, 3, 4};
  } else if (name == "hours_away") {
    save.lastSave = save.lastSave.AddSeconds(-value * 3600);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: prepare_save DATA_DIR NAME=VALUE...");
  const std::filesystem::path dir = argv[1];
  std::ifstream in(dir / "r5.dat", std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string why;
  std::optional<game::SaveData> save =
      game::DecodeSave(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &why);
  if (!save) return Fail("no readable save in " + dir.string() + ": " + why);
  for (int i = 2; i < argc; ++i) {
    const std::string setting = argv[i];
    const size_t equals = setting.find('=');
    if (equals == std::string::npos || !Apply(*save, setting.substr(0, equals), std::atof(setting.c_str() + equals + 1)))
      return Fail("unknown setting " + setting);
  }
  // The cloud copy would win over the prepared save once it holds more play time.
  std::filesystem::remove_all(dir / "games" / "saves");
  const std::vector<uint8_t> out = game::SerializeSave(*save);
  std::ofstream(dir / "r5.dat", std::ios::binary).write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  return 0;
}

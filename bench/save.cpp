// Cost of saving (serialize the record and write the file) and of loading (read and decode it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/save/save_file.hpp"

namespace {

namespace fs = std::filesystem;

// A save late in the game: many levels played, every upgrade bought, a wardrobe of items.
data::SaveData LateGameSave() {
  data::SaveData s;
  s.userId = "0F8FAD5B-D9CB-469F-A165-70867728950E";
  s.softAmount = 3.5e18;
  s.currentLanguage = "en";
  s.lastSave = engine::DateTime::FromCivil(2026, 12, 27, 12, 0, 0);
  for (int level = 0; level < 60; ++level) s.enemiesDefeatedData.push_back({level, 250});
  s.tutorialStep = {0, 1, 2, 3};
  for (int type = 0; type < 6; ++type) s.upgradeSaveData.emplace_back(data::UpgradeType(type), 120, 42.5 * type);
  s.inApps = {"gems_small", "gems_big"};
  s.multipliersCooldown = {{"Warp", 3600}, {"Damage", 120}, {"Coins", 5}};
  s.totalInApps = *platform::nrbf::Decimal::Parse("24.97");
  s.achievements = std::vector<std::string>(25, "CgkIachievement");
  for (int id = 0; id < 40; ++id) s.acquiredCustomizeItems.push_back({id, false, data::CustomizeCategory(id % 6)});
  s.equpiedItemsSaveData = {{1, data::CustomizeCategory::Earring}, {6, data::CustomizeCategory::Head}};
  s.persistentData = data::PersistentData{};
  s.persistentData->enemies.emplace();
  for (int enemy = 0; enemy < 60; ++enemy) s.persistentData->enemies->push_back({enemy, 1000});
  return s;
}

fs::path BenchFile() { return fs::temp_directory_path() / "choptap-bench-r5.dat"; }

void SerializeAndWrite(benchmark::State& state) {
  const data::SaveData save = LateGameSave();
  const fs::path path = BenchFile();
  for (auto _ : state) {
    const auto bytes = data::SerializeSave(save);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.flush();
    state.SetBytesProcessed(state.bytes_processed() + int64_t(bytes.size()));
  }
  fs::remove(path);
}
BENCHMARK(SerializeAndWrite);

void ReadAndDecode(benchmark::State& state) {
  const fs::path path = BenchFile();
  {
    const auto bytes = data::SerializeSave(LateGameSave());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto save = data::DecodeSave(bytes);
    if (!save) state.SkipWithError("the save did not decode");
    benchmark::DoNotOptimize(save);
    state.SetBytesProcessed(state.bytes_processed() + int64_t(bytes.size()));
  }
  fs::remove(path);
}
BENCHMARK(ReadAndDecode);

}  // namespace

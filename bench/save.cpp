// Cost of saving (serialize the record and write the file) and of loading (read and decode it),
// and the save coder side by side with the platform's own binary formatter on the same bytes: a C#
// program (save_platform.cs, built with mcs at the first run) times the formatter under Mono, and
// each coder benchmark reports the formatter's time per run and how many times faster ours is.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "data/save/save_file.hpp"

namespace {

namespace fs = std::filesystem;

// A save late in the game: many levels played, every upgrade bought, a wardrobe of items.
game::SaveData LateGameSave() {
  game::SaveData s;
  s.userId = "0F8FAD5B-D9CB-469F-A165-70867728950E";
  s.softAmount = 3.5e18;
  s.currentLanguage = "en";
  s.lastSave = engine::DateTime::FromCivil(2026, 12, 27, 12, 0, 0);
  for (int level = 0; level < 60; ++level) s.enemiesDefeatedData.push_back({level, 250});
  s.tutorialStep = {0, 1, 2, 3};
  for (int type = 0; type < 6; ++type) s.upgradeSaveData.emplace_back(game::UpgradeType(type), 120, 42.5 * type);
  s.inApps = {"gems_small", "gems_big"};
  s.multipliersCooldown = {{"Warp", 3600}, {"Damage", 120}, {"Coins", 5}};
  s.totalInApps = *platform::nrbf::Decimal::Parse("24.97");
  s.achievements = std::vector<std::string>(25, "CgkIachievement");
  for (int id = 0; id < 40; ++id) s.acquiredCustomizeItems.push_back({id, false, game::CustomizeCategory(id % 6)});
  s.equpiedItemsSaveData = {{1, game::CustomizeCategory::Earring}, {6, game::CustomizeCategory::Head}};
  s.persistentData = game::PersistentData{};
  s.persistentData->enemies.emplace();
  for (int enemy = 0; enemy < 60; ++enemy) s.persistentData->enemies->push_back({enemy, 1000});
  return s;
}

fs::path BenchFile() { return fs::temp_directory_path() / "choptap-bench-r5.dat"; }

void SerializeAndWrite(benchmark::State& state) {
  const game::SaveData save = LateGameSave();
  const fs::path path = BenchFile();
  for (auto _ : state) {
    const auto bytes = game::SerializeSave(save);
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
    const auto bytes = game::SerializeSave(LateGameSave());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto save = game::DecodeSave(bytes);
    if (!save) state.SkipWithError("the save did not decode");
    benchmark::DoNotOptimize(save);
    state.SetBytesProcessed(state.bytes_processed() + int64_t(bytes.size()));
  }
  fs::remove(path);
}
BENCHMARK(ReadAndDecode);

// A late-game save that also holds 10,000 unlocked achievements.
game::SaveData ManyAchievementsSave() {
  game::SaveData s = LateGameSave();
  s.achievements.emplace();
  for (int i = 0; i < 10000; ++i) s.achievements->push_back("CgkI" + std::to_string(100000 + i) + "EAIQAQ");
  return s;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct PlatformTimes {
  double decodeNs = 0;  // processor time
  double encodeNs = 0;
  double decodeWallNs = 0;
  double encodeWallNs = 0;
};

// The formatter's times on these bytes, or nothing (with the reason) when Mono could not run it or
// the formatter did not write the same bytes back. Measured once per file and program run.
std::optional<PlatformTimes> TimePlatform(const std::string& name, const std::vector<uint8_t>& bytes,
                                          std::string& why) {
  static std::map<std::string, std::optional<PlatformTimes>> measured;
  if (auto known = measured.find(name); known != measured.end()) {
    if (!known->second) why = "the platform's formatter was not measured (see the first failure)";
    return known->second;
  }
  std::optional<PlatformTimes>& times = measured[name];
  // Removed when the program ends.
  static const struct Folder {
    fs::path path = fs::temp_directory_path() / ("choptap-bench-platform-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
  } scratch;
  const fs::path& folder = scratch.path;
  // The assembly is named as the library our saves carry, so the formatter finds the save's classes.
  const fs::path exe = folder / "ChopTap.Game.exe";
  const fs::path source = fs::path(CHOPTAP_TEST_ASSETS).parent_path();
  if (!fs::exists(exe)) {
    const std::string compile = "mcs -nologo -main:SaveBench -out:'" + exe.string() + "' '" +
                                (source / "bench/save_platform.cs").string() + "' '" +
                                (source / "tests/data/save_interop.cs").string() + "' > '" +
                                (folder / "mcs.log").string() + "' 2>&1";
    if (std::system(compile.c_str()) != 0) {
      why = "mcs could not build the platform side: " + Contents(folder / "mcs.log");
      return times;
    }
  }
  const fs::path file = folder / (name + ".dat"), out = folder / (name + ".out");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  const std::string run = "mono '" + exe.string() + "' '" + file.string() + "' 1 > '" + out.string() + "' 2>&1";
  const int status = std::system(run.c_str());
  std::ifstream in(out);
  std::map<std::string, double> report;
  for (std::string key; in >> key;) in >> report[key];
  if (status != 0 || !report.count("decode") || !report.count("encode") || !report.count("decode_wall") ||
      !report.count("encode_wall")) {
    why = "the platform side failed: " + Contents(out);
    return times;
  }
  if (report["same"] != 1) {
    why = "the platform's formatter wrote other bytes for this save";
    return times;
  }
  times = PlatformTimes{report["decode"], report["encode"], report["decode_wall"], report["encode_wall"]};
  return times;
}

// Processor time of this process so far, or the wall clock, in nanoseconds. Both sides are timed
// both ways: processor time hardly moves with the load of a shared machine, the wall clock is what
// a player waits.
double ClockNs(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Runs `once` as the benchmark's body and reports the platform's time for the same work and the
// ratio of its time to ours, by processor time (x_platform) and by the wall clock (x_platform_wall).
template <class Once>
void AgainstPlatform(benchmark::State& state, const std::string& name, const std::vector<uint8_t>& bytes, bool decode,
                     Once once) {
  std::string why;
  const auto platform = TimePlatform(name, bytes, why);
  if (!platform) return state.SkipWithError(why.c_str());
  const double start = ClockNs(CLOCK_PROCESS_CPUTIME_ID), startWall = ClockNs(CLOCK_MONOTONIC);
  for (auto _ : state) once();
  const double oursNs = (ClockNs(CLOCK_PROCESS_CPUTIME_ID) - start) / double(state.iterations());
  const double oursWallNs = (ClockNs(CLOCK_MONOTONIC) - startWall) / double(state.iterations());
  const double platformNs = decode ? platform->decodeNs : platform->encodeNs;
  const double platformWallNs = decode ? platform->decodeWallNs : platform->encodeWallNs;
  state.counters["bytes"] = double(bytes.size());
  state.counters["platform_us"] = platformNs / 1000;
  state.counters["x_platform"] = platformNs / oursNs;
  state.counters["platform_wall_us"] = platformWallNs / 1000;
  state.counters["x_platform_wall"] = platformWallNs / oursWallNs;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void Coder(benchmark::State& state, const std::string& name, const game::SaveData& save, bool decode) {
  const std::vector<uint8_t> bytes = game::SerializeSave(save);
  const auto decoded = game::DecodeSave(bytes);
  if (!decoded || game::SerializeSave(*decoded) != bytes) return state.SkipWithError("the save did not round-trip");
  if (decode) {
    AgainstPlatform(state, name, bytes, true, [&] {
      auto back = game::DecodeSave(bytes);
      benchmark::DoNotOptimize(back);
    });
  } else {
    AgainstPlatform(state, name, bytes, false, [&] {
      auto out = game::SerializeSave(save);
      benchmark::DoNotOptimize(out);
    });
  }
}

void EncodePlayed(benchmark::State& state) { Coder(state, "played", LateGameSave(), false); }
void DecodePlayed(benchmark::State& state) { Coder(state, "played", LateGameSave(), true); }
void EncodeManyAchievements(benchmark::State& state) { Coder(state, "achievements", ManyAchievementsSave(), false); }
void DecodeManyAchievements(benchmark::State& state) { Coder(state, "achievements", ManyAchievementsSave(), true); }
BENCHMARK(EncodePlayed)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodePlayed)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeManyAchievements)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeManyAchievements)->Unit(benchmark::kMicrosecond);

}  // namespace

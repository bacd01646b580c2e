#pragma once
// The save file and the files kept beside it in the data folder: the last good copy (the save as it
// was before the latest write) and the unreadable saves moved aside under a dated name. Reading at
// start-up falls back to the last good copy when the save cannot be read; every write first keeps
// the save it replaces as the last good copy.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "data/atomic_file.hpp"
#include "data/save/save_data.hpp"

namespace game {

class SaveFiles {
 public:
  static constexpr const char* kLastGoodSuffix = ".last-good";
  static constexpr const char* kDamagedInfix = ".damaged-";

  SaveFiles() = default;
  // `maxBytes` bounds each file read: a longer file is not a save the game wrote.
  SaveFiles(std::filesystem::path saveFile, size_t maxBytes) : save_(std::move(saveFile)), maxBytes_(maxBytes) {}

  const std::filesystem::path& saveFile() const { return save_; }
  std::filesystem::path lastGoodFile() const;

  // What the start-up found.
  struct Loaded {
    enum class From {
      Nothing,     // no save yet: a new player
      Save,        // the save file
      LastGood,    // the save was unreadable and was moved aside; its last good copy
      Unreadable,  // the save was unreadable and was moved aside; no usable last good copy
      Unopenable,  // the save is there but cannot be opened; it is left as it is
    };
    From from = From::Nothing;
    std::optional<SaveData> record;  // for Save and LastGood
  };
  // Reads the save, with the last good copy as fallback, logging what it took and why.
  Loaded Load();

  // Keeps the current save as the last good copy, when it is one (read at the start or written
  // since), then replaces the save with `bytes`.
  FileWriteResult Write(std::span<const uint8_t> bytes);

 private:
  void KeepLastGood() const;
  // Renames the unreadable save to a dated name beside it; the new name, or empty when it stays.
  std::filesystem::path MoveAside() const;

  std::optional<SaveData> ReadRecord(const std::filesystem::path& file, std::string& why) const;

  std::filesystem::path save_;
  size_t maxBytes_ = 0;
  bool saveIsGood_ = false;
};

}  // namespace game

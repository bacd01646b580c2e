#pragma once
// The save file and the files kept beside it in the data folder: the last good copy (the save as it
// was before the latest write) and the unreadable saves moved aside under a dated name. Reading at
// start-up falls back to the last good copy when the save cannot be read or is gone from beside it;
// every write first keeps the save it replaces as the last good copy, but only a save that was read
// at the start or written since: a fresh record never replaces a copy of the player's progress.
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
      Nothing,     // no save and no last good copy yet: a new player
      Save,        // the save file
      LastGood,    // the save was unreadable (moved aside) or missing; its last good copy
      Unreadable,  // the save was unreadable (moved aside) or missing; no usable last good copy
      Unopenable,  // the save, or the only copy of it, is there but cannot be reached; it is left as it is
    };
    From from = From::Nothing;
    std::optional<SaveData> record;  // for Save and LastGood
  };
  // Reads the save, with the last good copy as fallback, logging what it took and why.
  Loaded Load();

  // Keeps the current save as the last good copy, when it is one (read at the start or written
  // since), then replaces the save with `bytes`.
  FileWriteResult Write(std::span<const uint8_t> bytes);
  // Whether the save's folder takes a new file (without touching the save).
  FileWriteResult CheckWritable() const { return engine::CheckWritableBeside(save_); }

 private:
  void KeepLastGood() const;
  // The start-up's fallback once the save is out of the way: the last good copy, when it reads.
  // `what` says what became of the save, for the log.
  Loaded FromLastGood(const std::string& what);
  // Renames an unreadable file to a dated name beside it; the new name, or empty when it stays.
  static std::filesystem::path MoveAside(const std::filesystem::path& file);

  std::filesystem::path save_;
  size_t maxBytes_ = 0;
  bool saveIsGood_ = false;
};

}  // namespace game

#include "data/save_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "data/save/save_file.hpp"
#include "engine/log.hpp"

namespace game {
namespace {

bool IsPresent(const std::filesystem::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0;
}

bool IsRegularFile(const std::filesystem::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

std::filesystem::path SaveFiles::lastGoodFile() const {
  std::filesystem::path file = save_;
  file += kLastGoodSuffix;
  return file;
}

std::optional<SaveData> SaveFiles::ReadRecord(const std::filesystem::path& file, std::string& why) const {
  const FileReadResult read = ReadWholeFile(file, maxBytes_);
  why = read.status == FileReadResult::Status::Missing ? std::string() : read.error;
  if (read.status != FileReadResult::Status::Read || read.tooLarge) return std::nullopt;
  return DecodeSave(read.bytes, &why);
}

SaveFiles::Loaded SaveFiles::Load() {
  saveIsGood_ = false;
  const FileReadResult file = ReadWholeFile(save_, maxBytes_);
  std::string why = file.error;
  switch (file.status) {
    case FileReadResult::Status::Missing:
      return {};
    case FileReadResult::Status::Failed:
      // It may well be a good save that cannot be opened just now: it stays where it is.
      engine::Debug::LogWarning("The save file cannot be opened (" + file.error + ")");
      return {Loaded::From::Unopenable, std::nullopt};
    case FileReadResult::Status::NotAFile:
      break;
    case FileReadResult::Status::Read:
      if (!file.tooLarge) {
        if (std::optional<SaveData> record = DecodeSave(file.bytes, &why)) {
          saveIsGood_ = true;
          return {Loaded::From::Save, std::move(record)};
        }
      }
      break;
  }
  const std::filesystem::path aside = MoveAside();
  engine::Debug::LogWarning("The save file is unreadable (" + why + "); " +
                            (aside.empty() ? std::string("it could not be moved aside") : "it was moved to " + aside.string()));
  std::string lastGoodWhy;
  if (std::optional<SaveData> record = ReadRecord(lastGoodFile(), lastGoodWhy)) {
    engine::Debug::LogWarning("Playing from the last good copy of the save, " + lastGoodFile().string());
    return {Loaded::From::LastGood, std::move(record)};
  }
  engine::Debug::LogWarning("No last good copy of the save can be read" +
                            (lastGoodWhy.empty() ? std::string() : " (" + lastGoodWhy + ")") + "; starting afresh");
  return {Loaded::From::Unreadable, std::nullopt};
}

std::filesystem::path SaveFiles::MoveAside() const {
  const std::string stem = save_.string() + kDamagedInfix + UtcStamp();
  std::filesystem::path aside = stem;
  for (int n = 2; IsPresent(aside); ++n) {
    if (n > 100) return {};
    aside = stem + "-" + std::to_string(n);
  }
  if (::rename(save_.c_str(), aside.c_str()) != 0) return {};
  return aside;
}

void SaveFiles::KeepLastGood() const {
  // Something else put in the save's place since is no good copy.
  if (!IsRegularFile(save_)) return;
  const std::filesystem::path lastGood = lastGoodFile();
  // A second name for the save's bytes: the rename of the new save over the save then leaves the
  // old bytes under the last good copy's name, and a crash at any point leaves the save whole.
  engine::RemoveFile(lastGood);
  if (engine::LinkFile(save_, lastGood)) return;
  // A folder without hard links: a copy.
  const FileReadResult previous = ReadWholeFile(save_, maxBytes_);
  FileWriteResult copied{false, previous.error};
  if (previous.status == FileReadResult::Status::Read && !previous.tooLarge)
    copied = WriteFileAtomically(lastGood, previous.bytes);
  if (!copied.ok) engine::Debug::LogWarning("The last good copy of the save was not kept: " + copied.error);
}

FileWriteResult SaveFiles::Write(std::span<const uint8_t> bytes) {
  if (saveIsGood_) KeepLastGood();
  FileWriteResult written = WriteFileAtomically(save_, bytes);
  if (written.ok) saveIsGood_ = true;
  return written;
}

}  // namespace game

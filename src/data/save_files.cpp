#include "data/save_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "data/save/save_file.hpp"
#include "engine/log.hpp"

namespace game {
namespace {

// lstat looks at the name itself, so even a dangling symbolic link counts as taken.
bool IsPresent(const std::filesystem::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0;
}

bool IsRegularFile(const std::filesystem::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Resolves to one second, so two calls within the same second give the same text; MoveAside
// numbers its names for that case.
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

SaveFiles::Loaded SaveFiles::Load() {
  saveIsGood_ = false;
  const FileReadResult file = ReadWholeFile(save_, maxBytes_);
  std::string why = file.error;
  switch (file.status) {
    case FileReadResult::Status::Missing:
      if (!IsPresent(lastGoodFile())) {
        if (!IsPresent(save_)) return {};  // a new player
        // A link that leads nowhere (to a drive not mounted, say) with nothing to fall back on: the
        // save it leads to may come back, so the link stays as it is.
        engine::Debug::LogWarning("The save file " + save_.string() + " is a link that leads nowhere; it is left as it is");
        return {Loaded::From::Unopenable, std::nullopt};
      }
      // Gone from beside its last good copy: the copy holds the player's progress, and a fresh
      // record saved twice would replace it.
      if (!IsPresent(save_)) return FromLastGood("The save file " + save_.string() + " is missing");
      why = "a link that leads nowhere: " + save_.string();
      break;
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
  const std::filesystem::path aside = MoveAside(save_);
  return FromLastGood("The save file is unreadable (" + why + "); " +
                      (aside.empty() ? std::string("it could not be moved aside") : "it was moved to " + aside.string()));
}

SaveFiles::Loaded SaveFiles::FromLastGood(const std::string& what) {
  engine::Debug::LogWarning(what);
  const std::filesystem::path lastGood = lastGoodFile();
  const FileReadResult file = ReadWholeFile(lastGood, maxBytes_);
  std::string why = file.error;
  if (file.status == FileReadResult::Status::Read && !file.tooLarge) {
    if (std::optional<SaveData> record = DecodeSave(file.bytes, &why)) {
      engine::Debug::LogWarning("Playing from the last good copy of the save, " + lastGood.string());
      return {Loaded::From::LastGood, std::move(record)};
    }
  }
  std::string kept;
  switch (file.status) {
    case FileReadResult::Status::Missing:
      break;
    case FileReadResult::Status::Failed:
      // A copy that cannot be opened just now may hold the player's progress: nothing replaces it.
      engine::Debug::LogWarning("The last good copy of the save cannot be opened (" + why + "); it is left as it is");
      if (!IsPresent(save_)) return {Loaded::From::Unopenable, std::nullopt};
      break;
    default: {
      // Moved aside like the save, so that no later save replaces it.
      const std::filesystem::path aside = MoveAside(lastGood);
      kept = aside.empty() ? "; it could not be moved aside" : "; it was moved to " + aside.string();
      break;
    }
  }
  engine::Debug::LogWarning("No last good copy of the save can be read" + (why.empty() ? std::string() : " (" + why + ")") +
                            kept + "; starting afresh");
  return {Loaded::From::Unreadable, std::nullopt};
}

std::filesystem::path SaveFiles::MoveAside(const std::filesystem::path& file) {
  const std::string stem = file.string() + kDamagedInfix + UtcStamp();
  std::filesystem::path aside = stem;
  for (int n = 2; IsPresent(aside); ++n) {
    if (n > 100) return {};
    aside = stem + "-" + std::to_string(n);
  }
  if (::rename(file.c_str(), aside.c_str()) != 0) return {};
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
  // Has to precede the write, after which the path names the new bytes. A failure to keep the copy
  // is only logged and does not stop the write.
  if (saveIsGood_) KeepLastGood();
  FileWriteResult written = WriteFileAtomically(save_, bytes);
  if (written.ok) saveIsGood_ = true;
  return written;
}

}  // namespace game

/*
 * Wraps the engine's file calls for the games service, turning their results into a plain value or
 * flag and logging failures, and decides which names may become part of a path.
 */
#include "platform/games/local_files.hpp"

#include <algorithm>
#include <system_error>

#include "engine/log.hpp"

namespace platform {

std::optional<std::string> ReadFileBounded(const std::filesystem::path& path, size_t maxBytes) {
  const engine::FileReadResult read = engine::ReadWholeFile(path, maxBytes);
  if (read.status == engine::FileReadResult::Status::Failed || read.status == engine::FileReadResult::Status::NotAFile)
    engine::Debug::LogWarning("A file of the local games service cannot be read (" + read.error + "); it is passed over");
  if (read.tooLarge) engine::Debug::LogWarning("A file of the local games service is passed over: " + read.error);
  // A file over the limit is given up whole, not cut to size, since half a JSON text or half a
  // save is of no use.
  if (read.status != engine::FileReadResult::Status::Read || read.tooLarge) return std::nullopt;
  return std::string(read.bytes.begin(), read.bytes.end());
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, engine::WriteDurability durability) {
  std::error_code ec;
  // A slot's folder may not exist before its first copy. The error code is not looked at, because
  // the write below fails and reports if the folder is missing.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const engine::FileWriteResult written = engine::WriteFileAtomically(path, bytes, durability);
  if (!written.ok) engine::Debug::LogWarning(written.error);
  return written.ok;
}

bool IsPlainFileName(std::string_view name) {
  // Refusing a leading dot rules out "." and "..", and no separator passes the check below, so a
  // name stays one step inside its folder. "slot_1.a" passes; "slot 1" does not.
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

}  // namespace platform

#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary file
// in the same folder, are flushed to the disk, and the temporary file is renamed over the target.
// A failed write keeps the previous file as it was.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct FileWriteResult {
  bool ok = false;
  std::string error;  // what failed, for the log; empty on success
};

FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);
FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text);

// The outcome of reading a whole file: it does not exist, it could not be read (an input-output
// failure, not bad content), or its bytes.
struct FileReadResult {
  enum class Status { Missing, Failed, Read };
  Status status = Status::Missing;
  std::vector<uint8_t> bytes;
  std::string error;
  bool tooLarge = false;  // Read, but longer than allowed: `bytes` is empty
};

// Reads the whole file, at most `maxBytes` of it.
FileReadResult ReadWholeFile(const std::filesystem::path& file, size_t maxBytes);

}  // namespace game

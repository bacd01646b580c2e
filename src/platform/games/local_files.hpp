#pragma once
// Small file helpers for the stand-ins that keep their state under the data folder. Reads refuse
// anything but a regular file without waiting on it (a pipe, a folder); failures are logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/file_io.hpp"

namespace platform {

// The whole file, or nothing when it is missing, unreadable or larger than `maxBytes`.
std::optional<std::string> ReadFileBounded(const std::filesystem::path& path, size_t maxBytes);

// Writes a temporary file beside `path`, flushes it to disk (unless only the cache is asked for)
// and renames it over `path`, so a write cut short leaves the previous file whole. False (and no
// exception) on any failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         engine::WriteDurability durability = engine::WriteDurability::ToDisk);

// A name that can be used as one file name as it is: 1 to 128 characters of A-Z a-z 0-9 . _ -,
// not starting with a dot.
bool IsPlainFileName(std::string_view name);

}  // namespace platform

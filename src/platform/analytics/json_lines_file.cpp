/*
 * Stamps a record with its service and time, turns it into one compact line, echoes that to the
 * debug log and appends it to the file.
 */
#include "platform/analytics/json_lines_file.hpp"

#include <chrono>
#include <string>

#include "engine/file_io.hpp"
#include "engine/log.hpp"

namespace platform {

void JsonLinesFile::Append(std::string_view service, nlohmann::json record) {
  // These two keys replace fields of the same name in the caller's record.
  record["service"] = std::string(service);
  record["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Texts from content or a store may hold invalid UTF-8; they are replaced, not refused.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  engine::Debug::Log(std::string(service) + ": " + line);
  // The folder error is not examined; the append below reports the failure instead.
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  const engine::FileWriteResult written = engine::AppendToFile(path_, line + '\n');
  if (!written.ok && !failureLogged_) {
    // Never reset, so later failures stay silent.
    failureLogged_ = true;
    engine::Debug::LogWarning("Cannot write " + path_.string() + " (" + written.error + "); its records are dropped");
  }
}

}  // namespace platform

#pragma once
// The file the desktop analytics and attribution stand-ins share: one JSON record a line, each
// stamped with the service that made it and the time, appended and flushed on its own (so the file
// is readable while the game runs and a crash loses at most the line being written), and echoed to
// the debug log.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace platform {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

  // Appends `record` with its "service" and "time"; a write that fails is logged once and
  // otherwise ignored.
  void Append(std::string_view service, nlohmann::json record);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool failureLogged_ = false;
};

}  // namespace platform

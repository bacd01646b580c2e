#pragma once
// A file that grows by one JSON record a line. Each record is appended and flushed on its own, so
// the file is readable while the game runs and a crash loses at most the line being written.
#include <filesystem>
#include <nlohmann/json.hpp>

namespace platform {

class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

  // Appends `record` as one line; a write that fails is logged once and otherwise ignored.
  void Append(const nlohmann::json& record);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool failureLogged_ = false;
};

}  // namespace platform

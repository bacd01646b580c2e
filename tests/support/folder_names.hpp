#pragma once
// What a data folder holds, by name: the files kept beside a save (its last good copy, saves moved
// aside, temporaries of writes) are found by the start of their names.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace testing_files {

// The names in `folder` that start with `prefix`; none when the folder cannot be read.
inline std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (std::string name = it->path().filename().string(); name.starts_with(prefix)) names.push_back(std::move(name));
  return names;
}

}  // namespace testing_files

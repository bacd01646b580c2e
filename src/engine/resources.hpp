#pragma once
// Packaged resources, loaded by name from the assets folder. A name that would leave that folder
// (an absolute path, "..", a backslash, a NUL, or a link pointing outside) is refused.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sprite.hpp"

namespace engine {

class ResourceStore {
 public:
  explicit ResourceStore(std::filesystem::path root = {});
  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root);

  // The file for a name and one of the given extensions ("data" -> data.json), or nothing.
  std::optional<std::filesystem::path> Resolve(std::string_view name, std::initializer_list<std::string_view> extensions) const;
  // A text resource ("data" finds data.json or data.txt).
  std::optional<std::string> LoadText(std::string_view name) const;
  // A picture by name ("Images/Icons/coin" finds .png or .svg). Always gives a handle: a name
  // without a file (or a refused name) gives a handle with an empty path, drawn as a placeholder.
  Sprite LoadSprite(std::string_view name);

  static bool IsSafeName(std::string_view name);
  // The folder the game's assets are found in: $CHOPTAP_ASSETS, else "assets" beside the program
  // or one level up, else the source tree's assets.
  static std::filesystem::path DefaultRoot();

 private:
  std::filesystem::path root_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

struct Resources {
  static std::optional<std::string> LoadText(std::string_view name);
  static Sprite LoadSprite(std::string_view name);
};

}  // namespace engine

/*
 * Turns resource names into files under one root folder, then reads them as text or hands them out
 * as sprite handles. Both loads go through Resolve, which checks the name, tries the extensions in
 * order and checks where the file found really lies. Sprites are cached by name until the root
 * changes, whereas text is read from disk on every call. The static functions at the end forward
 * to the store of the running engine.
 */
#include "engine/resources.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace engine {
namespace fs = std::filesystem;

ResourceStore::ResourceStore(fs::path root) { SetRoot(root.empty() ? DefaultRoot() : std::move(root)); }

void ResourceStore::SetRoot(fs::path root) {
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(root, ec);
  // Resolve compares canonical file paths with the root, so the root is kept in canonical form
  // whenever that can be worked out.
  root_ = ec ? root : canon;
  // Cached sprites hold paths found under the old root.
  sprites_.clear();
}

bool ResourceStore::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 512) return false;
  if (name.front() == '/' || name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The <= lets the loop see an empty last part: for "a/" the second pass starts at 2, the size,
  // and refuses the name.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> ResourceStore::Resolve(std::string_view name, std::initializer_list<std::string_view> extensions) const {
  if (!IsSafeName(name)) return std::nullopt;
  for (std::string_view ext : extensions) {
    // The extension is appended, not substituted, so a dot within the name survives.
    fs::path candidate = root_ / (std::string(name) + std::string(ext));
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    // Links may not lead outside the assets folder.
    const fs::path real = fs::canonical(candidate, ec);
    if (ec) continue;
    // With root /a, a file really at /b/x becomes "../b/x" and is skipped, while /a/x becomes "x".
    const auto rel = real.lexically_relative(root_);
    if (rel.empty() || *rel.begin() == "..") continue;
    return real;
  }
  return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view name) const {
  auto path = Resolve(name, {".json", ".txt", ""});
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Sprite ResourceStore::LoadSprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  auto asset = std::make_shared<SpriteAsset>();
  asset->name = std::string(name);
  if (auto path = Resolve(name, {".png", ".svg"})) asset->path = path->string();
  else if (!IsSafeName(name)) Debug::LogWarning("Refused resource name: " + std::string(name));
  Sprite s = asset;
  // Misses are cached too, so a file added later stays unseen under that name until SetRoot clears
  // the map.
  sprites_.emplace(std::string(name), s);
  return s;
}

fs::path ResourceStore::DefaultRoot() {
  if (const char* env = std::getenv("CHOPTAP_ASSETS"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_regular_file(dir / "assets" / "data.json", ec)) return dir / "assets";
      // The root is its own parent, so without this stop the climb would never end.
      if (dir == dir.root_path()) break;
    }
  }
  return CHOPTAP_SOURCE_ASSETS;
}

std::optional<std::string> Resources::LoadText(std::string_view name) { return Engine::current().resources().LoadText(name); }
Sprite Resources::LoadSprite(std::string_view name) { return Engine::current().resources().LoadSprite(name); }

}  // namespace engine

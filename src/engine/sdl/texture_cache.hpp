#pragma once
// Pictures loaded from the sprites' files (PNG or SVG). Each picture is kept rasterized at the
// sizes it is drawn at, so that a straight copy needs no scaling on every frame; its own size is
// made only for drawing it bent (rotated or as a fan). A size is made the first time a picture is
// drawn, and again only once a new size holds for a second frame (a resized window), so that
// pictures that grow and shrink in an animation borrow the nearest size meanwhile. Sizes that go
// undrawn for a few seconds are let go. A file that does not load is remembered as missing, so it
// is reported once and drawn as a placeholder.
//
// A picture drawn in a colour other than white (a tinted enemy, anything under a darkening veil)
// gets a copy of the size handed out with the colour multiplied into its pixels, once that colour
// has held as long as a new size must: SDL copies it untinted on its fast path, where tinting on
// every copy takes it to a path several times slower. Until then the plain picture is handed out.
//
// Sizes not drawn in the last frame are also let go early, the longest undrawn first, while all
// that is held comes to more than the budget: screens opened one after another do not pile up
// their pictures for the seconds each would otherwise be kept.
//
// Loading in the background decodes files on a worker thread: a picture that is not ready yet is
// simply not drawn in that frame.
//
// A very tall SVG picture (the map) is kept in strips, bands of its own rows each rasterized
// straight at the size it is drawn, so that only the strips in sight are made and held: the whole
// picture at its own size would take tens of megabytes for the few hundred rows that show.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/sprite.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine::sdl {

class TextureCache {
 public:
  enum class Loading { Now, InBackground };

  explicit TextureCache(SDL_Renderer* renderer, Loading loading = Loading::Now);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A colour as 0xRRGGBBAA bytes; white leaves a picture as it is.
  static constexpr uint32_t kUntinted = 0xffffffff;
  // The strip that stands for the whole picture.
  static constexpr int kWhole = -1;
  // Pictures taller than this many rows of their own are kept in strips of kStripRows rows.
  static constexpr int kStripAbove = 2048, kStripRows = 512;

  struct Picture {
    SDL_Texture* texture = nullptr;  // null while loading or when missing
    int width = 0, height = 0;       // the texture's own size
    bool opaque = false;             // every pixel has full alpha
    bool missing = false;            // no file, or it does not load
    bool tinted = false;             // the colour asked for is in its pixels: copy it untinted
  };

  // The picture as close to `width` by `height` pixels as is ready; in `tint` when a copy in that
  // colour has been made (see `tinted`). With a strip, that band of the picture at that size.
  Picture AtSize(const SpriteAsset& sprite, int width, int height, uint32_t tint = kUntinted, int strip = kWhole);
  // How many strips the picture is kept in: 1 for all but very tall SVG pictures. The first ask
  // reads the picture's root element.
  int StripCount(const SpriteAsset& sprite);
  // Where strip `strip` begins, as a fraction of the picture's height from its top (the strip
  // count gives the bottom).
  float StripTop(const SpriteAsset& sprite, int strip);
  // The picture at its own size.
  Picture Natural(const SpriteAsset& sprite);
  // Width over height of the picture's own size; empty until it is known (then loading starts).
  std::optional<float> Aspect(const SpriteAsset& sprite);

  // Takes in what the worker has finished and lets go of sizes not drawn for a while, or beyond
  // the budget. Once a frame.
  void EndFrame();
  // The bytes of pictures held past which undrawn sizes go at once (0: no budget).
  void SetBudget(size_t bytes) { budget_ = bytes; }
  // Waits for every queued load, then loads straight away until Resume.
  void LoadNow();
  void Resume();

  // For measuring: textures held and their bytes.
  size_t textureCount() const;
  size_t textureBytes() const;

 private:
  static constexpr int kNatural = 0;  // a size of 0 by 0 asks for the picture's own size
  // A size asked for: its pixels, and the colour multiplied into them.
  struct Key {
    int width = 0, height = 0;
    uint32_t tint = kUntinted;
    bool operator==(const Key&) const = default;
  };
  struct Size {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;
    uint64_t lastUsed = 0;
    uint32_t tint = kUntinted;
  };
  struct Entry {
    bool missing = false;
    int naturalWidth = 0, naturalHeight = 0;
    std::vector<Size> sizes;  // the natural size among them when it was asked for
    std::vector<std::pair<int, int>> queued;
    // Sizes asked for but not made yet, with the frames since which each has been asked for.
    struct Candidate {
      Key key;
      uint64_t since = 0, last = 0;
    };
    std::vector<Candidate> candidates;
  };
  struct Job {
    std::string path;
    int width = 0, height = 0;
    int strip = kWhole;
    float top = 0, rows = 0;  // a strip's rows of the picture's own size
  };
  // How a picture is cut: its own height and the number of strips (1: not cut).
  struct Cut {
    float height = 0;
    int strips = 1;
  };
  using EntryKey = std::pair<std::string, int>;  // path and strip
  struct Done {
    Job job;
    SDL_Surface* surface = nullptr;  // null when the file did not load
    int naturalWidth = 0, naturalHeight = 0;
    bool opaque = false;
    std::string error;
  };

  Entry& EntryFor(const SpriteAsset& sprite, int strip = kWhole);
  const Cut& CutOf(const SpriteAsset& sprite);
  // True when the size should be made now rather than borrowed.
  bool Settled(Entry& entry, const Key& key);
  void Request(Entry& entry, const SpriteAsset& sprite, int strip, int width, int height);
  // A copy of an untinted size in `tint`, made once the tint has held; until then the plain one.
  Picture Tinted(Entry& entry, const Picture& plain, uint32_t tint);
  static Picture Show(Size& size, uint64_t frame);
  void Take(Done done);
  void KeepToBudget();
  static size_t Bytes(SDL_Texture* texture);
  void TakeFinished();
  static Done LoadSurface(const Job& job);
  void Work();

  SDL_Renderer* renderer_;
  Loading loading_;
  bool loadNow_ = false;
  uint64_t frame_ = 1;
  size_t budget_ = 0;
  std::map<EntryKey, Entry> entries_;
  std::unordered_map<std::string, Cut> cuts_;  // by path
  std::map<std::string, std::string> names_;  // path to resource name, for the warnings

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  std::vector<Done> finished_;
  bool busy_ = false, stopping_ = false;
  std::thread worker_;
};

}  // namespace engine::sdl

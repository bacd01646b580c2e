/*
 * Hands out textures of sprites at the pixel size they are drawn at, lending another size while
 * the right one is being made. AtSize, Natural and Aspect find the sprite's entry and call
 * Request, which loads at once or queues a job; Work decodes jobs into surfaces on its own thread,
 * and Take turns surfaces into textures on the caller's thread, the only one to touch the renderer
 * and the entries. The mutex guards just the job and result queues and the worker's flags.
 * EndFrame must run once per frame: it collects results, drops stale textures and advances the
 * frame count that settling and eviction rely on.
 */
#include "engine/sdl/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <tuple>

#include "engine/log.hpp"
#include "engine/sdl/svg_slice.hpp"

namespace engine::sdl {
namespace {

// Frames a new size must be asked for in a row before it is made: longer than a pulse rests at
// its turning points, short enough that a resized window is sharp again at once.
constexpr uint64_t kSettleFrames = 20;
// Frames a size may go undrawn before it is let go.
constexpr uint64_t kKeepFrames = 240;
// Bounds the sizes asked of AtSize; a picture loaded at its natural size is not held to it.
constexpr int kLargestSide = 4096;

// Reads each pixel as 32 bits, so the surface must have a 32-bit format; LoadSurface converts to
// one first. Rows are found by pitch, which may exceed the width in bytes.
bool AllOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  const Uint32 mask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

bool IsSvg(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first bytes of a file: where an SVG document's root element is.
std::string ReadHead(const std::string& path, size_t bytes) {
  // A file shorter than the request makes the read fail, yet its bytes are there: gcount tells how
  // many, and the resize drops the padding.
  std::ifstream in(path, std::ios::binary);
  std::string head(bytes, '\0');
  in.read(head.data(), std::streamsize(bytes));
  head.resize(size_t(in.gcount()));
  return head;
}

// A strip of an SVG picture rasterized straight at its drawn size.
SDL_Surface* LoadSvgRows(const std::string& path, float top, float rows, int width, int height) {
  const std::string document = ReadWhole(path);
  const std::optional<SvgRoot> root = ReadSvgRoot(document);
  if (!root) {
    // LoadSurface reports a null result with the SDL error text, so a reason has to be set here.
    SDL_SetError("no SVG root element of a plain size");
    return nullptr;
  }
  const std::string band = SvgRows(document, *root, top, rows, width, height);
  // The memory stream does not copy the band, which must therefore outlive the load. The 1 has
  // SDL_image close the stream.
  return IMG_LoadTyped_RW(SDL_RWFromConstMem(band.data(), int(band.size())), 1, "SVG");
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Loading loading) : renderer_(renderer), loading_(loading) {
  if (loading_ == Loading::InBackground) worker_ = std::thread([this] { Work(); });
}

TextureCache::~TextureCache() {
  if (worker_.joinable()) {
    {
      // Set under the lock so that the worker cannot miss it between testing its condition and
      // going to sleep. A picture already being decoded is finished first, and its surface is
      // freed below, after the join.
      std::lock_guard lock(mutex_);
      stopping_ = true;
      jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
  }
  for (Done& d : finished_)
    if (d.surface) SDL_FreeSurface(d.surface);
  for (auto& [key, e] : entries_)
    for (Size& s : e.sizes) SDL_DestroyTexture(s.texture);
}

// Runs on the worker or on the caller's thread, so it works from the job alone and touches no
// shared state. A null surface in the result means failure.
TextureCache::Done TextureCache::LoadSurface(const Job& job) {
  Done done{job, nullptr, 0, 0, false, {}};
  SDL_Surface* loaded =
      job.strip == kWhole ? IMG_Load(job.path.c_str()) : LoadSvgRows(job.path, job.top, job.rows, job.width, job.height);
  if (!loaded) {
    // SDL keeps its error text per thread, so it is copied here to travel with the result.
    done.error = IMG_GetError();
    return done;
  }
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!picture) {
    done.error = SDL_GetError();
    return done;
  }
  done.naturalWidth = picture->w, done.naturalHeight = picture->h;
  const bool natural = job.width == kNatural || (job.width == picture->w && job.height == picture->h);
  if (!natural) {
    // The same linear filter a scaled copy uses, once instead of on every frame.
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, job.width, job.height, 32, SDL_PIXELFORMAT_ARGB8888);
    // If the stretch fails the picture stays at its own size, and Take records the size it really
    // has.
    if (sized && SDL_SoftStretchLinear(picture, nullptr, sized, nullptr) == 0) {
      SDL_FreeSurface(picture);
      picture = sized;
    } else if (sized) {
      SDL_FreeSurface(sized);
    }
  }
  done.opaque = AllOpaque(picture);
  done.surface = picture;
  return done;
}

void TextureCache::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Raised before the lock is let go: otherwise LoadNow could see an empty queue and take the
    // worker for idle with a picture still in hand.
    busy_ = true;
    lock.unlock();
    Done done = LoadSurface(job);
    lock.lock();
    // Stored under the same lock that clears the busy flag, so whoever waits for idleness finds
    // the result there.
    finished_.push_back(std::move(done));
    busy_ = false;
    idle_.notify_all();
  }
}

TextureCache::Entry& TextureCache::EntryFor(const SpriteAsset& sprite, int strip) {
  auto [it, fresh] = entries_.try_emplace(EntryKey{sprite.path, strip});
  if (fresh) names_[sprite.path] = sprite.name;
  return it->second;
}

// Worked out once per path; a picture that is not an SVG, or not tall enough, keeps the default
// cut. With strips of 500 rows, say, a height of 1200 would make 3 strips, the last one 200 rows
// tall.
const TextureCache::Cut& TextureCache::CutOf(const SpriteAsset& sprite) {
  auto [it, fresh] = cuts_.try_emplace(sprite.path);
  if (!fresh || !IsSvg(sprite.path)) return it->second;
  // The root element is near the top: a few kilobytes tell the picture's own size.
  if (const std::optional<SvgRoot> root = ReadSvgRoot(ReadHead(sprite.path, 16384)); root && root->height > kStripAbove)
    it->second = {root->height, int(std::ceil(root->height / kStripRows))};
  return it->second;
}

int TextureCache::StripCount(const SpriteAsset& sprite) {
  if (sprite.path.empty()) return 1;
  return CutOf(sprite).strips;
}

float TextureCache::StripTop(const SpriteAsset& sprite, int strip) {
  const Cut& cut = CutOf(sprite);
  if (cut.strips <= 1) return strip <= 0 ? 0.f : 1.f;
  // A fraction of the picture's height. The minimum ends the last strip at the foot: at 500 rows a
  // strip and a height of 1200, strip 3 would start at 1500 but gives 1, so strip + 1 is a valid
  // argument for the last strip.
  return std::min(float(strip) * kStripRows, cut.height) / cut.height;
}

void TextureCache::Take(Done done) {
  Entry& e = entries_[EntryKey{done.job.path, done.job.strip}];
  // Cleared on failure too, so the size can be asked for again.
  std::erase(e.queued, std::pair{done.job.width, done.job.height});
  if (!done.surface) {
    if (!e.missing) Debug::LogWarning("Cannot load the picture " + names_[done.job.path] + ": " + done.error);
    // Stays set for the life of the entry: later calls return at once, and the warning is logged
    // once per entry.
    e.missing = true;
    return;
  }
  e.naturalWidth = done.naturalWidth, e.naturalHeight = done.naturalHeight;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, done.surface);
  const int w = done.surface->w, h = done.surface->h;
  SDL_FreeSurface(done.surface);
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // A natural-size picture is filed under kNatural, not its pixels, which is how Natural finds it
  // again; its real size is in the entry.
  e.sizes.push_back({texture, done.job.width == kNatural ? kNatural : w, done.job.width == kNatural ? kNatural : h,
                     done.opaque, frame_});
}

void TextureCache::TakeFinished() {
  if (!worker_.joinable()) return;
  std::vector<Done> finished;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that textures are made without the lock, and the worker is not held up
    // meanwhile.
    finished.swap(finished_);
  }
  for (Done& d : finished) Take(std::move(d));
}

void TextureCache::Request(Entry& e, const SpriteAsset& sprite, int strip, int width, int height) {
  // The same size is asked for on every frame while its job waits; without this each frame would
  // queue another.
  if (std::find(e.queued.begin(), e.queued.end(), std::pair{width, height}) != e.queued.end()) return;
  e.queued.emplace_back(width, height);
  Job job{sprite.path, width, height, strip};
  if (strip != kWhole) {
    const float top = StripTop(sprite, strip) * CutOf(sprite).height;
    job.top = top, job.rows = StripTop(sprite, strip + 1) * CutOf(sprite).height - top;
  }
  if (loading_ == Loading::Now || loadNow_) {
    // The entry is up to date on return, which is why callers look again after a request.
    Take(LoadSurface(job));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(job);
  }
  wake_.notify_one();
}

// True once a key has been asked for on consecutive frames for long enough: first asked at frame
// 100, it settles at frame 120. Several calls within one frame count as one, and a skipped frame
// starts the count again.
bool TextureCache::Settled(Entry& e, const Key& key) {
  auto it = std::find_if(e.candidates.begin(), e.candidates.end(), [&](const Entry::Candidate& c) { return c.key == key; });
  if (it == e.candidates.end()) {
    e.candidates.push_back({key, frame_, frame_});
    return false;
  }
  if (it->last + 1 < frame_) it->since = frame_;  // it lapsed: count again
  it->last = frame_;
  if (frame_ - it->since < kSettleFrames) return false;
  e.candidates.erase(it);
  return true;
}

TextureCache::Picture TextureCache::Show(Size& s, uint64_t frame) {
  // This stamp is what keeps a texture: one shown in the current frame survives that frame's
  // EndFrame.
  s.lastUsed = frame;
  int w = 0, h = 0;
  SDL_QueryTexture(s.texture, nullptr, nullptr, &w, &h);
  return {s.texture, w, h, s.opaque, false, s.tint != kUntinted};
}

TextureCache::Picture TextureCache::Tinted(Entry& e, const Picture& plain, uint32_t tint) {
  const Key key{plain.width, plain.height, tint};
  auto made = [&]() -> Size* {
    for (Size& s : e.sizes)
      if (s.tint == tint && s.width == key.width && s.height == key.height) return &s;
    return nullptr;
  };
  if (Size* s = made()) return Show(*s, frame_);
  // Until the colour settles the plain picture is returned; the last field of the result tells the
  // caller that the tint is not in it yet.
  if (!Settled(e, key)) return plain;
  // SDL's own tinted copy, made once into a picture of its own: the same pixels it would blend.
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
  if (!copy) return plain;
  // The tint is packed as 0xRRGGBBAA: 0xFF800040 gives 255, 128, 0 and alpha 64.
  const Uint8 r = tint >> 24, g = (tint >> 16) & 0xff, b = (tint >> 8) & 0xff, a = tint & 0xff;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  // Without blending the source's pixels, alpha included, replace the new target's undefined
  // contents.
  SDL_SetTextureBlendMode(plain.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(plain.texture, r, g, b);
  SDL_SetTextureAlphaMod(plain.texture, a);
  SDL_RenderCopy(renderer_, plain.texture, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, target);
  // The plain texture is shared with untinted draws, so its blend mode, colour and alpha must be
  // put back.
  SDL_SetTextureBlendMode(plain.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(plain.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(plain.texture, 255);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  e.sizes.push_back({copy, key.width, key.height, plain.opaque && a == 255, frame_, tint});
  return Show(e.sizes.back(), frame_);
}

TextureCache::Picture TextureCache::AtSize(const SpriteAsset& sprite, int width, int height, uint32_t tint, int strip) {
  if (sprite.path.empty()) return {.missing = true};
  Entry& e = EntryFor(sprite, strip);
  if (e.missing) return {.missing = true};
  width = std::clamp(width, 1, kLargestSide), height = std::clamp(height, 1, kLargestSide);
  auto exact = [&]() -> Size* {
    for (Size& s : e.sizes) {
      if (s.tint != kUntinted) continue;
      const bool natural = s.width == kNatural;
      // A natural-size picture that happens to have the asked size counts as exact, which saves
      // making a second one.
      if ((natural ? e.naturalWidth : s.width) == width && (natural ? e.naturalHeight : s.height) == height) return &s;
    }
    return nullptr;
  };
  // A colour is multiplied into a copy of the size handed out, borrowed or not.
  auto shown = [&](Size& s) {
    const Picture plain = Show(s, frame_);
    return tint == kUntinted ? plain : Tinted(e, plain, tint);
  };
  if (Size* s = exact()) return shown(*s);
  // The first size is made at once; tinted copies do not count, they are made from one.
  const bool first = e.queued.empty() &&
                     std::none_of(e.sizes.begin(), e.sizes.end(), [](const Size& s) { return s.tint == kUntinted; });
  // With no plain size held or queued there is nothing to borrow, so the wait is skipped. This
  // also holds after every size has been evicted.
  if (first || Settled(e, {width, height})) {
    Request(e, sprite, strip, width, height);
    if (e.missing) return {.missing = true};
    if (Size* s = exact()) return shown(*s);
  }
  // Borrow the smallest size that covers the one asked for, else the largest there is.
  Size* best = nullptr;
  auto area = [&](const Size& s) {
    return s.width == kNatural ? long(e.naturalWidth) * e.naturalHeight : long(s.width) * s.height;
  };
  auto covers = [&](const Size& s) {
    return s.width == kNatural ? e.naturalWidth >= width && e.naturalHeight >= height
                               : s.width >= width && s.height >= height;
  };
  // Of squares of 64, 128 and 256, a request for 100 borrows 128 and one for 300 borrows 256.
  for (Size& s : e.sizes) {
    if (s.tint != kUntinted) continue;
    if (!best) best = &s;
    else if (covers(s) && (!covers(*best) || area(s) < area(*best))) best = &s;
    else if (!covers(*best) && area(s) > area(*best)) best = &s;
  }
  // An empty picture not marked missing means that nothing is loaded yet.
  return best ? shown(*best) : Picture{};
}

TextureCache::Picture TextureCache::Natural(const SpriteAsset& sprite) {
  if (sprite.path.empty()) return {.missing = true};
  Entry& e = EntryFor(sprite);
  if (e.missing) return {.missing = true};
  auto natural = [&]() -> Size* {
    for (Size& s : e.sizes)
      if (s.width == kNatural) return &s;
    return nullptr;
  };
  if (!natural()) Request(e, sprite, kWhole, kNatural, kNatural);
  if (e.missing) return {.missing = true};
  if (Size* s = natural()) return Show(*s, frame_);
  return {};
}

std::optional<float> TextureCache::Aspect(const SpriteAsset& sprite) {
  if (sprite.path.empty()) return std::nullopt;
  Entry& e = EntryFor(sprite);
  if (e.naturalHeight > 0) return float(e.naturalWidth) / float(e.naturalHeight);
  // Any load of the whole picture reports its natural size, so a job already queued will answer
  // this too.
  if (!e.missing && e.queued.empty()) Request(e, sprite, kWhole, kNatural, kNatural);
  if (e.naturalHeight > 0) return float(e.naturalWidth) / float(e.naturalHeight);
  return std::nullopt;
}

void TextureCache::EndFrame() {
  TakeFinished();
  for (auto& [key, e] : entries_) {
    std::erase_if(e.sizes, [&](const Size& s) {
      // A texture last drawn at frame 100 is kept through frame 340 and destroyed at the end of
      // frame 341.
      if (s.lastUsed + kKeepFrames >= frame_) return false;
      SDL_DestroyTexture(s.texture);
      return true;
    });
    std::erase_if(e.candidates, [&](const Entry::Candidate& c) { return c.last + 1 < frame_; });
  }
  // A budget of 0 means no limit.
  if (budget_ > 0) KeepToBudget();
  ++frame_;
}

// Textures used this frame are not candidates, so the total can stay above the budget when they
// alone exceed it.
void TextureCache::KeepToBudget() {
  size_t held = textureBytes();
  if (held <= budget_) return;
  // Undrawn this frame: coloured copies first (the plain picture stands in while one is made
  // again), then the longest undrawn.
  struct Undrawn {
    bool plain;
    uint64_t lastUsed;
    SDL_Texture* texture;
  };
  std::vector<Undrawn> undrawn;
  for (const auto& [key, e] : entries_)
    for (const Size& s : e.sizes)
      if (s.lastUsed < frame_) undrawn.push_back({s.tint == kUntinted, s.lastUsed, s.texture});
  std::sort(undrawn.begin(), undrawn.end(),
            [](const Undrawn& a, const Undrawn& b) { return std::tie(a.plain, a.lastUsed) < std::tie(b.plain, b.lastUsed); });
  std::vector<SDL_Texture*> going;
  // Stops as soon as the rest fits: with a budget of 100 and 120 held, undrawn textures of 15, 10
  // and 30 lose the first two, leaving 95.
  for (const auto& [plain, lastUsed, texture] : undrawn) {
    if (held <= budget_) break;
    held -= Bytes(texture);
    going.push_back(texture);
  }
  // Sorted for the binary search below.
  std::sort(going.begin(), going.end());
  for (auto& [key, e] : entries_)
    std::erase_if(e.sizes, [&](const Size& s) {
      if (!std::binary_search(going.begin(), going.end(), s.texture)) return false;
      SDL_DestroyTexture(s.texture);
      return true;
    });
}

size_t TextureCache::Bytes(SDL_Texture* texture) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return size_t(w) * size_t(h) * 4;
}

void TextureCache::LoadNow() {
  if (worker_.joinable()) {
    std::unique_lock lock(mutex_);
    // Waits for the queue to drain and the job in hand to end, so that no earlier request is still
    // open when loading turns immediate. Resume switches back.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }
  TakeFinished();
  loadNow_ = true;
}

void TextureCache::Resume() { loadNow_ = false; }

size_t TextureCache::textureCount() const {
  size_t n = 0;
  for (const auto& [key, e] : entries_) n += e.sizes.size();
  return n;
}

// Counts tinted copies as well as plain sizes, at 4 bytes a pixel: 512 by 256 is 524288.
size_t TextureCache::textureBytes() const {
  size_t bytes = 0;
  for (const auto& [key, e] : entries_)
    for (const Size& s : e.sizes) bytes += Bytes(s.texture);
  return bytes;
}

}  // namespace engine::sdl

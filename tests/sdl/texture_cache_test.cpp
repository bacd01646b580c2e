// The picture cache: sizes made once and reused, new sizes only once they hold, undrawn sizes let
// go, opacity known per picture, colours that hold kept in their own copies, background loading
// that never shows half a picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include <SDL.h>

#include "engine/sdl/texture_cache.hpp"
#include "engine/sdl/window.hpp"
#include "support/wait_until.hpp"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

class Pictures : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = Window::Offscreen(64, 64, error);
    ASSERT_TRUE(window) << error;
    folder = fs::temp_directory_path() / ("choptap-texture-cache-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // 40 by 20: an opaque card, and one with a see-through half.
    opaque = Svg("opaque", R"(<rect width="40" height="20" fill="#c03020"/>)");
    holed = Svg("holed", R"(<rect width="20" height="20" fill="#2050c0"/>)");
  }
  void TearDown() override { fs::remove_all(folder); }

  SpriteAsset Svg(const std::string& name, const std::string& body) {
    const fs::path path = folder / (name + ".svg");
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)" << body << "</svg>";
    return {name, path.string()};
  }

  // Asks for a size in `frames` frames running.
  static TextureCache::Picture Ask(TextureCache& cache, const SpriteAsset& s, int w, int h, int frames = 1,
                                   uint32_t tint = TextureCache::kUntinted) {
    TextureCache::Picture p;
    for (int i = 0; i < frames; ++i) {
      p = cache.AtSize(s, w, h, tint);
      cache.EndFrame();
    }
    return p;
  }

  std::unique_ptr<Window> window;
  fs::path folder;
  SpriteAsset opaque, holed;
};

TEST_F(Pictures, TheFirstSizeIsMadeAtOnceAndANewOneOnlyOnceItHolds) {
  TextureCache cache(window->renderer());
  const TextureCache::Picture first = Ask(cache, opaque, 20, 10);
  ASSERT_TRUE(first.texture);
  EXPECT_EQ(first.width, 20);
  EXPECT_EQ(first.height, 10);
  EXPECT_TRUE(Ask(cache, opaque, 20, 10, 50).texture == first.texture) << "made once, then reused";

  // A size that changes every frame (an animation) borrows the one there is.
  for (int w = 21; w < 60; ++w) EXPECT_EQ(Ask(cache, opaque, w, w / 2).texture, first.texture);
  EXPECT_EQ(cache.textureCount(), 1u);

  // A size that holds (a resized window) is made, after a few frames.
  EXPECT_EQ(Ask(cache, opaque, 80, 40).width, 20);
  const TextureCache::Picture settled = Ask(cache, opaque, 80, 40, 30);
  EXPECT_EQ(settled.width, 80);
  EXPECT_EQ(settled.height, 40);
  // While the window's new size is made, a smaller drawing borrows the size that covers it.
  EXPECT_EQ(Ask(cache, opaque, 30, 15).width, 80);
}

TEST_F(Pictures, SizesNotDrawnForAWhileAreLetGo) {
  TextureCache cache(window->renderer());
  Ask(cache, opaque, 20, 10);
  Ask(cache, holed, 20, 10);
  EXPECT_EQ(cache.textureCount(), 2u);
  EXPECT_EQ(cache.textureBytes(), 2u * 20 * 10 * 4);
  for (int i = 0; i < 600; ++i) Ask(cache, holed, 20, 10);
  EXPECT_EQ(cache.textureCount(), 1u) << "only the one still drawn stays";
  EXPECT_TRUE(Ask(cache, opaque, 20, 10).texture) << "and a let-go picture comes back when drawn again";
}

TEST_F(Pictures, OpacityAndMissingFilesAreKnown) {
  TextureCache cache(window->renderer());
  EXPECT_TRUE(Ask(cache, opaque, 40, 20).opaque);
  EXPECT_FALSE(Ask(cache, holed, 40, 20).opaque);
  EXPECT_TRUE(Ask(cache, SpriteAsset{"none", ""}, 10, 10).missing);
  const SpriteAsset broken = Svg("broken", "");
  std::ofstream(broken.path) << "not a picture";
  EXPECT_TRUE(Ask(cache, broken, 10, 10).missing);
  EXPECT_TRUE(Ask(cache, broken, 10, 10).missing) << "and stays missing";
  EXPECT_EQ(cache.Aspect(opaque).value_or(0), 2.f);
}

TEST_F(Pictures, AColourThatHoldsIsMultipliedIntoACopyOfTheSizeDrawn) {
  TextureCache cache(window->renderer());
  constexpr uint32_t kGrey = 0x808080ff, kHalfSeen = 0xffffff80;
  const TextureCache::Picture plain = Ask(cache, opaque, 40, 20);
  const TextureCache::Picture asked = Ask(cache, opaque, 40, 20, 1, kGrey);
  EXPECT_FALSE(asked.tinted) << "a colour that may change again is left to the copy";
  EXPECT_EQ(asked.texture, plain.texture);
  const TextureCache::Picture grey = Ask(cache, opaque, 40, 20, 30, kGrey);
  ASSERT_TRUE(grey.tinted);
  EXPECT_NE(grey.texture, plain.texture);
  EXPECT_TRUE(grey.opaque);
  EXPECT_EQ(Ask(cache, opaque, 40, 20).texture, plain.texture) << "the plain picture stays as it was";
  EXPECT_FALSE(Ask(cache, opaque, 40, 20, 30, kHalfSeen).opaque) << "alpha is multiplied too";

  // The pixels: #c03020 times 128/255, rounded down as SDL's tinted copy does.
  SDL_RenderSetLogicalSize(window->renderer(), 0, 0);  // over the whole output
  SDL_SetTextureBlendMode(grey.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(window->renderer(), grey.texture, nullptr, nullptr);
  Window::Pixels pixels;
  std::string error;
  ASSERT_TRUE(window->Read(pixels, error)) << error;
  EXPECT_EQ(pixels.rgba[0], 96);
  EXPECT_EQ(pixels.rgba[1], 24);
  EXPECT_EQ(pixels.rgba[2], 16);

  // A size that changes every frame borrows the tinted copy of the one there is.
  for (int w = 21; w < 39; ++w) {
    const TextureCache::Picture borrowed = Ask(cache, opaque, w, w / 2, 1, kGrey);
    EXPECT_EQ(borrowed.texture, grey.texture) << w;
  }
}

TEST_F(Pictures, BeyondTheBudgetUndrawnSizesGoAtOnceColouredCopiesFirst) {
  TextureCache cache(window->renderer());
  constexpr uint32_t kGrey = 0x808080ff;
  cache.SetBudget(2 * 40 * 20 * 4);
  const TextureCache::Picture plain = Ask(cache, opaque, 40, 20);
  Ask(cache, holed, 40, 20);
  EXPECT_EQ(cache.textureCount(), 2u) << "within the budget, both stay";

  // A coloured copy takes the budget's room: the picture not drawn meanwhile goes.
  ASSERT_TRUE(Ask(cache, opaque, 40, 20, 30, kGrey).tinted);
  EXPECT_EQ(cache.textureCount(), 2u);
  // Drawn again, it comes back, and of what is undrawn the coloured copy goes first.
  EXPECT_TRUE(Ask(cache, holed, 40, 20).texture);
  EXPECT_EQ(cache.textureCount(), 2u);
  EXPECT_EQ(Ask(cache, opaque, 40, 20).texture, plain.texture) << "the plain picture stayed";
  EXPECT_FALSE(Ask(cache, opaque, 40, 20, 1, kGrey).tinted) << "the copy is to be made again";
}

TEST_F(Pictures, AVeryTallPictureIsCutInStripsEachMadeAtItsDrawnSize) {
  const fs::path path = folder / "tall.svg";
  // 40 by 3000: red rows above 1024, blue below.
  std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="3000">)"
                      << R"(<rect width="40" height="1024" fill="#ff0000"/>)"
                      << R"(<rect y="1024" width="40" height="1976" fill="#0000ff"/></svg>)";
  const SpriteAsset tall{"tall", path.string()};
  TextureCache cache(window->renderer());
  EXPECT_EQ(cache.StripCount(opaque), 1) << "a picture of a usual size is whole";
  ASSERT_EQ(cache.StripCount(tall), 6);
  EXPECT_EQ(cache.StripTop(tall, 0), 0.f);
  EXPECT_FLOAT_EQ(cache.StripTop(tall, 2), 1024.f / 3000);
  EXPECT_EQ(cache.StripTop(tall, 6), 1.f);

  // Strip 1 (rows 512 to 1024) is red, strip 2 blue, each at the size asked for.
  for (const auto& [strip, red, blue] : {std::tuple{1, 255, 0}, std::tuple{2, 0, 255}}) {
    SDL_RenderSetLogicalSize(window->renderer(), 0, 0);  // over the whole output (a read sets it back)
    const TextureCache::Picture band = cache.AtSize(tall, 20, 10, TextureCache::kUntinted, strip);
    ASSERT_TRUE(band.texture) << strip;
    EXPECT_EQ(band.width, 20);
    EXPECT_EQ(band.height, 10);
    SDL_SetTextureBlendMode(band.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(window->renderer(), band.texture, nullptr, nullptr);
    Window::Pixels pixels;
    std::string error;
    ASSERT_TRUE(window->Read(pixels, error)) << error;
    EXPECT_EQ(pixels.rgba[0], red) << strip;
    EXPECT_EQ(pixels.rgba[2], blue) << strip;
  }
  EXPECT_EQ(cache.textureBytes(), 2u * 20 * 10 * 4) << "only the strips asked for";
}

TEST_F(Pictures, BackgroundLoadingShowsNothingUntilThePictureIsWhole) {
  TextureCache cache(window->renderer(), TextureCache::Loading::InBackground);
  const TextureCache::Picture asked = cache.AtSize(opaque, 40, 20);
  EXPECT_FALSE(asked.missing);
  TextureCache::Picture later;
  ASSERT_TRUE(test_support::WaitUntil([&] {
    cache.EndFrame();
    later = cache.AtSize(opaque, 40, 20);
    return later.texture != nullptr;
  }));
  EXPECT_EQ(later.width, 40);

  // Loading now: a new picture is there on the first ask.
  cache.LoadNow();
  EXPECT_TRUE(cache.AtSize(holed, 40, 20).texture);
  cache.Resume();
}

}  // namespace
}  // namespace engine::sdl

// The hero's axe as the game scene draws it: one axe, the swinging one, whose picture follows the
// content's axe numbers, unstretched and whole, in the hand and on the forge.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "data/installed_content.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/player/player_manager.hpp"
#include "scenes/hero_builder.hpp"
#include "screens/forge/ui_popup_forge.hpp"
#include "ui/popups/popup_manager.hpp"
#include "game_scene_run.hpp"

namespace {

using scene_test::GameSceneRun;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Raster = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The picture as the game rasterises it, in 32-bit RGBA.
Raster Rasterise(const engine::Sprite& sprite) {
  Raster loaded(sprite && !sprite->path.empty() ? IMG_Load(sprite->path.c_str()) : nullptr);
  if (!loaded) return nullptr;
  return Raster(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

uint8_t AlphaAt(const SDL_Surface& s, int x, int y) {
  return static_cast<const uint8_t*>(s.pixels)[y * s.pitch + x * 4 + 3];
}

// Pixels with any paint in the columns [x0, x1) of the picture.
int PaintedPixels(const SDL_Surface& s, int x0, int x1) {
  int painted = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = x0; x < x1; ++x) painted += AlphaAt(s, x, y) > 0;
  return painted;
}

bool BorderIsClear(const SDL_Surface& s) {
  for (int x = 0; x < s.w; ++x)
    if (AlphaAt(s, x, 0) || AlphaAt(s, x, s.h - 1)) return false;
  for (int y = 0; y < s.h; ++y)
    if (AlphaAt(s, 0, y) || AlphaAt(s, s.w - 1, y)) return false;
  return true;
}

// Renderers showing one of `axePictures` in and under `o`.
int AxeRenderers(const engine::GameObject& o, const std::set<std::string>& axePictures) {
  const auto* r = o.GetComponent<engine::SpriteRenderer>();
  int count = r && r->sprite && axePictures.count(r->sprite->name) ? 1 : 0;
  for (size_t i = 0; i < o.childCount(); ++i) count += AxeRenderers(*o.child(i), axePictures);
  return count;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HeroLooks : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run.started) << "the start-up did not finish"; }
  // The renderer at `path` under the hero.
  engine::SpriteRenderer* Renderer(const std::string& path) const {
    engine::GameObject* hero = run.engine->Find("Hero");
    engine::GameObject* o = hero ? hero->Find(path) : nullptr;
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
  }
  GameSceneRun run;
};

// Mid-swing the hero shows one axe: its body's picture is bare right of the hand, where the
// swinging axe goes, and the only axe picture under the hero is on the turning holder.
TEST_F(HeroLooks, DuringASwingTheOnlyAxeIsTheSwingingOne) {
  run.TapEnemy();
  run.runner->Step(4);
  engine::SpriteRenderer* body = Renderer("Body");
  engine::SpriteRenderer* axe = Renderer("AxeHolder/Axe");
  ASSERT_TRUE(body && axe);
  EXPECT_NE(run.engine->Find("Hero")->Find("AxeHolder")->transform().localRotation(), 0.f) << "not swinging";

  const Raster hero = Rasterise(body->sprite);
  ASSERT_TRUE(hero);
  // The hand's right edge lies at 3/4 of the picture's width; the old drawn-in axe reached past it.
  EXPECT_EQ(PaintedPixels(*hero, hero->w * 3 / 4, hero->w), 0);

  const std::set<std::string> axePictures = [&] {
    std::set<std::string> names;
    for (const engine::Sprite& s : game::PlayerManager::Instance->axes) names.insert(s->name);
    return names;
  }();
  EXPECT_EQ(AxeRenderers(*run.engine->Find("Hero"), axePictures), 1);
  EXPECT_TRUE(axePictures.count(axe->sprite->name));
}

// Every axe number of the content has a picture of its own, drawn in the frame the hand holds
// (the renderer's proportions) with nothing cut off at its edges.
TEST_F(HeroLooks, EveryContentAxeNumberHasItsOwnWholeUnstretchedPicture) {
  const auto& pictures = game::PlayerManager::Instance->axes;
  ASSERT_EQ(pictures.size(), size_t(scenes::kAxePictureNumbers));
  const engine::SpriteRenderer* axe = Renderer("AxeHolder/Axe");
  ASSERT_TRUE(axe);
  const float handAspect = axe->size.x / axe->size.y;

  std::set<std::string> files;
  for (size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    ASSERT_TRUE(pictures[i] && !pictures[i]->path.empty());
    files.insert(FileBytes(pictures[i]->path));
    const Raster raster = Rasterise(pictures[i]);
    ASSERT_TRUE(raster);
    EXPECT_NEAR(float(raster->w) / float(raster->h), handAspect, 0.01f);
    EXPECT_TRUE(BorderIsClear(*raster)) << "the art runs past its frame";
  }
  EXPECT_EQ(files.size(), pictures.size()) << "pictures drawn alike";

  std::set<int> numbers;
  for (const game::AxeData& entry : *game::InstalledContent::Settings().axes) {
    numbers.insert(entry.axe);
    EXPECT_EQ(game::PlayerManager::Instance->GetAxe(entry.damage), pictures[size_t(entry.axe)]);
  }
  EXPECT_EQ(numbers.size(), pictures.size()) << "the content uses every picture";
}

// The forge shows the axe in hand with the hero's picture for its damage, and follows a new one.
TEST_F(HeroLooks, TheForgeShowsTheHandsAxePicture) {
  ASSERT_TRUE(run.runner->Click("ForgeButton"));
  run.runner->StepSeconds(0.5);
  game::UIPopupForge* forge = game::PopupManager::Instance->forgePopup.get();
  ASSERT_TRUE(forge && forge->currentAxeImage);
  const auto& manager = *game::PlayerManager::Instance;
  EXPECT_EQ(forge->currentAxeImage->sprite, manager.GetAxe(run.save().axeDamageV2));
  EXPECT_EQ(forge->currentAxeImage->sprite, Renderer("AxeHolder/Axe")->sprite);

  run.save().axeDamageV2 = 1e30;
  forge->UpdateData();
  EXPECT_EQ(forge->currentAxeImage->sprite, manager.GetAxe(1e30));
  EXPECT_NE(forge->currentAxeImage->sprite, manager.axes.front());
}

}  // namespace

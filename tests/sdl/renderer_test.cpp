// Drawing into an off-screen picture (no display needed): colours, fills, clipping, placeholders,
// labels and widget looks land where the layout puts them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/sdl/frame_renderer.hpp"
#include "engine/sdl/window.hpp"

namespace engine::sdl {
namespace {

// Channels run from 0 to 255. The alpha byte of a read-back pixel has no place here, so checks
// compare only what is seen.
struct Rgb {
  int r, g, b;
};

// Each test gets its own engine, off-screen window and a canvas as large as the screen. Tests
// build objects, call Draw, then sample with At or Colours. Those read the picture kept by the
// last Draw, so a change to the scene shows up only after another Draw.
class Drawing : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = Window::Offscreen(Window::kStartWidth, Window::kStartHeight, error);
    // A fatal failure here makes gtest skip the test body, so tests may use the window and
    // renderer without checking them.
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<FrameRenderer>(window->renderer());
    canvas = engine.Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->transform().SetSizeDelta(engine.screenSize);
    // Lays the canvas out in pixels but shows it in world units at 100 pixels to the unit: 1080 by
    // 1920 becomes 10.8 by 19.2 units.
    canvas->transform().SetLocalScale({0.01f, 0.01f, 1});
  }

  // An image over the part of the screen between two anchor corners (0 to 1, from the lower-left).
  Image* Panel(const char* name, Vector2 from, Vector2 to, Color color, GameObject* parent = nullptr) {
    // The anchors are fractions of the parent's box. That is the whole screen for the canvas, but
    // only the parent's own area when one is given.
    GameObject* o = engine.Create(name, parent ? parent : canvas);
    o->transform().SetAnchors(from, to);
    // With the anchors apart, the size delta is added to the span between them, so zero makes the
    // panel fill exactly that span.
    o->transform().SetSizeDelta({0, 0});
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
  }

  void TearDown() override {
    // The folder has a name only once Svg has been called. Tests without pictures of their own
    // have nothing to remove.
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  // A 40 by 40 picture drawn in SVG.
  Sprite Svg(const char* name, const char* body) {
    // The first picture of a test creates the folder and later ones share it. The process id in
    // its name keeps test programs running side by side out of each other's files.
    if (folder.empty()) {
      folder = std::filesystem::temp_directory_path() / ("choptap-renderer-" + std::to_string(::getpid()));
      std::filesystem::create_directories(folder);
    }
    const auto path = folder / (std::string(name) + ".svg");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // sprite points to it. A name used twice in one test would overwrite the first picture.
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)" << body << "</svg>";
    return std::make_shared<const SpriteAsset>(SpriteAsset{name, path.string()});
  }

  // Steps the engine by one frame at 60 per second, draws with the current pressed component, then
  // replaces the kept pixels. One call is exactly one rendered frame, which the tests that count
  // frames rely on.
  void Draw() {
    engine.Step(1.0 / 60);
    renderer->Draw(engine, pressed);
    std::string error;
    ASSERT_TRUE(window->Read(pixels, error)) << error;
  }
  // The colour at a point given in screen fractions from the lower-left.
  Rgb At(float fx, float fy) const {
    // Fractions must lie between 0 and 1. The upper edge is clamped: in a picture 100 wide, 1.0
    // gives column 100, which becomes 99.
    const int x = std::min(pixels.width - 1, int(fx * float(pixels.width)));
    // Rows are stored from the top down, so the height is flipped: 0 lands on the last row after
    // clamping and 1 on row 0.
    const int y = std::min(pixels.height - 1, int((1 - fy) * float(pixels.height)));
    // Rows follow each other without padding, four bytes to a pixel. At width 100, column 3 of row
    // 2 starts at byte (2 * 100 + 3) * 4 = 812.
    const unsigned char* p = &pixels.rgba[(size_t(y) * size_t(pixels.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  // Each channel is compared on its own and the tolerance itself still passes. A tolerance of 0
  // asks for the exact colour.
  static bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  // Distinct colours inside a region, a measure of "something is drawn there".
  size_t Colours(float x0, float y0, float x1, float y1) const {
    std::set<int> seen;
    // Samples every 0.004 of the screen rather than every pixel, so a region half the screen wide
    // gets about 125 samples across. Thinner details can fall between them.
    for (float y = y0; y < y1; y += 0.004f)
      for (float x = x0; x < x1; x += 0.004f) {
        const Rgb c = At(x, y);
        // Packs the three channels into one number so that the set keeps each colour once.
        seen.insert(c.r << 16 | c.g << 8 | c.b);
      }
    return seen.size();
  }

  Engine engine;
  std::unique_ptr<Window> window;
  // Declared after the window and so destroyed before it, because it draws through the window's
  // own renderer.
  std::unique_ptr<FrameRenderer> renderer;
  GameObject* canvas = nullptr;
  // The component Draw reports as held down; null means that nothing is pressed.
  const Component* pressed = nullptr;
  Window::Pixels pixels;
  std::filesystem::path folder;
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(Drawing, ImagesAndFillsLandWhereTheLayoutPutsThem) {
  Panel("Back", {0, 0}, {1, 1}, kRed);
  Image* bar = Panel("Bar", {0, 0.4f}, {1, 0.6f}, kGreen);
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(0.5f);
  // The dial spans heights 0.7 to 0.9, so its lower half ends at 0.8. The checks at 0.75 and 0.85
  // fall on either side of that line.
  Image* dial = Panel("Dial", {0, 0.7f}, {1, 0.9f}, kBlue);
  dial->type = Image::Type::Filled;
  dial->fillMethod = Image::FillMethod::Radial360;
  dial->SetFillAmount(0.25f);  // the lower-left quarter
  Draw();
  EXPECT_EQ(pixels.width, Window::kStartWidth);
  EXPECT_EQ(pixels.height, Window::kStartHeight);
  EXPECT_TRUE(Near(At(0.1f, 0.1f), {255, 0, 0}));
  EXPECT_TRUE(Near(At(0.25f, 0.5f), {0, 255, 0}));
  EXPECT_TRUE(Near(At(0.75f, 0.5f), {255, 0, 0}));
  EXPECT_TRUE(Near(At(0.25f, 0.75f), {0, 0, 255}));
  EXPECT_TRUE(Near(At(0.75f, 0.75f), {255, 0, 0}));
  EXPECT_TRUE(Near(At(0.25f, 0.85f), {255, 0, 0}));
}

TEST_F(Drawing, PicturesShowTheFilledPartOfTheirFile) {
  engine.resources().SetRoot(CHOPTAP_TEST_ASSETS);
  Panel("Back", {0, 0}, {1, 1}, {0, 0, 0, 1});
  Image* bar = Panel("Bar", {0, 0.4f}, {1, 0.6f}, {1, 1, 1, 1});
  bar->sprite = engine.resources().LoadSprite("Images/UI/bar_fill");
  // A sprite without a file has an empty path and would be drawn as a placeholder, so the colour
  // checks below need a real file.
  ASSERT_FALSE(bar->sprite->path.empty());
  bar->type = Image::Type::Filled;
  bar->fillOrigin = 1;  // from the right
  bar->SetFillAmount(0.5f);
  Draw();
  EXPECT_TRUE(Near(At(0.75f, 0.47f), {246, 190, 40}, 20));
  EXPECT_TRUE(Near(At(0.25f, 0.47f), {0, 0, 0}));
}

// Pictures drawn at their size: copied without blending only when nothing of them is see-through.
TEST_F(Drawing, PicturesAndPlainFillsBlendExactlyWhenTheyAreSeeThrough) {
  const Sprite blue = Svg("blue", R"(<rect width="40" height="40" fill="#0000ff"/>)");
  const Sprite leftHalf = Svg("left_half", R"(<rect width="20" height="40" fill="#0000ff"/>)");
  struct Case {
    const char* what;
    Sprite sprite;  // null: a plain fill
    Color color;
    Rgb left, right;  // at a quarter and three quarters across
  };
  // Each case is drawn over red. Blue at half alpha leaves half of each, 127.5 per channel, hence
  // 128 and 127 with a tolerance of 3 for rounding.
  const Case cases[] = {
      {"opaque picture", blue, {1, 1, 1, 1}, {0, 0, 255}, {0, 0, 255}},
      {"opaque picture at half alpha", blue, {1, 1, 1, 0.5f}, {128, 0, 127}, {128, 0, 127}},
      {"picture with a see-through half", leftHalf, {1, 1, 1, 1}, {0, 0, 255}, {255, 0, 0}},
      {"picture at alpha 0", blue, {1, 1, 1, 0}, {255, 0, 0}, {255, 0, 0}},
      {"dim backdrop", nullptr, {0, 0, 0, 0.5f}, {128, 0, 0}, {128, 0, 0}},
      {"opaque fill", nullptr, {0, 1, 0, 1}, {0, 255, 0}, {0, 255, 0}},
  };
  for (const Case& c : cases) {
    Panel("Back", {0, 0}, {1, 1}, kRed);
    Image* over = Panel("Over", {0, 0}, {1, 1}, c.color);
    over->sprite = c.sprite;
    Draw();
    EXPECT_TRUE(Near(At(0.25f, 0.5f), c.left, 3)) << c.what;
    EXPECT_TRUE(Near(At(0.75f, 0.5f), c.right, 3)) << c.what;
    // Empties the canvas for the next case. Counting down keeps the remaining indices valid even
    // if a destroyed child leaves the list at once.
    for (size_t i = canvas->childCount(); i-- > 0;) engine.Destroy(canvas->child(i));
  }
  // A full-screen picture is held at the output's size, not at the 1080 by 1920 of the layout.
  EXPECT_EQ(renderer->textures().textureBytes(), size_t(pixels.width) * size_t(pixels.height) * 4 * 2);
}

// A popup's dim: drawn by darkening what lies under it once it holds, and the plain way again in
// the frame it changes or goes.
TEST_F(Drawing, AHeldVeilDarkensWhatLiesUnderItAsBlendingItWould) {
  Image* back = Panel("Back", {0, 0}, {1, 1}, {1, 1, 1, 1});
  back->sprite = Svg("halves", R"(<rect width="20" height="40" fill="#0000ff"/><rect x="20" width="20" height="40" fill="#ffff00"/>)");
  Panel("Bar", {0, 0.4f}, {1, 0.6f}, kGreen);
  // An alpha of 170/255 in black lets 85/255 of what lies below through, so a channel at 255 ends
  // at 85. The later alpha of 100/255 leaves 155 in the same way.
  Image* veil = Panel("Veil", {0, 0}, {1, 1}, {0, 0, 0, 170.f / 255});
  Panel("Card", {0.4f, 0.8f}, {0.6f, 0.9f}, kRed);
  struct Look {
    const char* when;
    int kept;  // of 255, under the veil
  };
  // Checks both halves of the picture, the plain bar and the card. The card was added after the
  // veil, so it must keep its exact red, with no tolerance.
  auto expect = [&](const Look& look) {
    const int k = look.kept;
    EXPECT_TRUE(Near(At(0.25f, 0.2f), {0, 0, k}, 2)) << look.when;
    EXPECT_TRUE(Near(At(0.75f, 0.2f), {k, k, 0}, 2)) << look.when;
    EXPECT_TRUE(Near(At(0.25f, 0.5f), {0, k, 0}, 2)) << look.when;
    EXPECT_TRUE(Near(At(0.5f, 0.85f), {255, 0, 0}, 0)) << look.when << ": what lies over the veil";
  };
  Draw();
  expect({"blended", 85});
  // The veil stays unchanged for 60 frames so that it counts as held. The result must still match
  // the blended frame to within 2.
  for (int i = 0; i < 60; ++i) Draw();
  expect({"held", 85});
  EXPECT_EQ(renderer->textures().textureCount(), 2u) << "the picture is kept darkened beside the plain one";
  veil->color.a = 100.f / 255;
  // A single frame after the change must already show the new darkness, so a picture darkened for
  // the old alpha may not be used again.
  Draw();
  expect({"fading", 155});
  // Lets the veil settle once more, so that its removal is tested from the held state too.
  for (int i = 0; i < 60; ++i) Draw();
  veil->gameObject().SetActive(false);
  Draw();
  expect({"gone", 255});
}

TEST_F(Drawing, TheClearIsLeftOutOnlyUnderABackdropThatCoversTheWindow) {
  // Leaves a red frame behind. If the clear were wrongly left out later, this red would show
  // through the see-through half.
  Panel("Red", {0, 0}, {1, 1}, kRed);
  Draw();
  engine.Destroy(canvas);
  GameObject* o = engine.Create("Backdrop");
  auto* backdrop = o->AddComponent<SpriteRenderer>();
  // World sprites are sized in units, so the screen's pixels are divided by the pixels per unit to
  // cover the window exactly.
  backdrop->size = engine.screenSize * (1 / engine.pixelsPerUnit);
  backdrop->sprite = Svg("left_half", R"(<rect width="20" height="40" fill="#0000ff"/>)");
  Draw();
  EXPECT_TRUE(Near(At(0.25f, 0.5f), {0, 0, 255}));
  EXPECT_TRUE(Near(At(0.75f, 0.5f), {28, 33, 46}, 4)) << "the clear, not the frame before, through its see-through half";
  backdrop->sprite = Svg("blue", R"(<rect width="40" height="40" fill="#0000ff"/>)");
  Draw();
  EXPECT_TRUE(Near(At(0.75f, 0.5f), {0, 0, 255}));
}

TEST_F(Drawing, CanvasesDrawInSortingOrderAndInactiveObjectsNotAtAll) {
  Panel("Back", {0, 0}, {1, 1}, kRed);
  // Lies over the red back on the left half, so the check there would find green if inactive
  // objects were drawn.
  Panel("Hidden", {0, 0}, {0.5f, 1}, kGreen)->gameObject().SetActive(false);
  GameObject* top = engine.Create("Top");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  top->transform().SetSizeDelta(engine.screenSize);
  top->transform().SetLocalScale({0.01f, 0.01f, 1});
  Panel("Over", {0.5f, 0}, {1, 1}, kBlue, top);
  // Made after the top canvas, but drawn under it.
  canvas->GetComponent<Canvas>()->sortingOrder = 0;
  Draw();
  EXPECT_TRUE(Near(At(0.25f, 0.5f), {255, 0, 0}));
  EXPECT_TRUE(Near(At(0.75f, 0.5f), {0, 0, 255}));
}

TEST_F(Drawing, MasksClipWhatLiesUnderThem) {
  Panel("Back", {0, 0}, {1, 1}, kRed);
  Image* view = Panel("View", {0.25f, 0.25f}, {0.75f, 0.75f}, kBlue);
  view->gameObject().AddComponent<Mask>();
  // Three times the view's size on each axis: the view is 0.5 of the screen wide, so this runs
  // from -0.25 to 1.25. It would cover the whole window, and only the mask keeps the red outside
  // visible.
  Panel("Content", {-1, -1}, {2, 2}, kGreen, &view->gameObject());
  Draw();
  EXPECT_TRUE(Near(At(0.5f, 0.5f), {0, 255, 0}));
  EXPECT_TRUE(Near(At(0.1f, 0.5f), {255, 0, 0}));
  EXPECT_TRUE(Near(At(0.5f, 0.9f), {255, 0, 0}));
}

// A picture far taller than the window (the map in its scroll view) is made only in the strips
// that show through the clip, each at its drawn size, and its bands land in their places.
TEST_F(Drawing, ATallPictureIsMadeOnlyInTheStripsThatShow) {
  const auto path = std::filesystem::temp_directory_path() / ("choptap-tall-" + std::to_string(::getpid()) + ".svg");
  // 100 by 8000: red above, green in the middle, blue below.
  std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="8000">)"
                      << R"(<rect width="100" height="3000" fill="#ff0000"/>)"
                      << R"(<rect y="3000" width="100" height="2000" fill="#00ff00"/>)"
                      << R"(<rect y="5000" width="100" height="3000" fill="#0000ff"/>)" << "</svg>";
  const Sprite tall = std::make_shared<const SpriteAsset>(SpriteAsset{"tall", path.string()});
  Panel("Back", {0, 0}, {1, 1}, Color{0.5f, 0.5f, 0.5f, 1});
  Image* view = Panel("View", {0, 0.25f}, {1, 0.75f}, Color{1, 1, 1, 1});
  view->gameObject().AddComponent<Mask>();
  // Eight views tall, its middle in the middle of the view.
  Image* picture = Panel("Picture", {0, -3.5f}, {1, 4.5f}, Color{1, 1, 1, 1}, &view->gameObject());
  picture->sprite = tall;
  Draw();
  EXPECT_TRUE(Near(At(0.5f, 0.5f), {0, 255, 0})) << "the middle band in the middle";
  EXPECT_TRUE(Near(At(0.5f, 0.9f), {128, 128, 128})) << "nothing outside the view";
  // A view is two strips' worth: two or three strips in sight, and one beyond each end.
  EXPECT_GE(renderer->textures().textureCount(), 4u);
  EXPECT_LE(renderer->textures().textureCount(), 5u);
  EXPECT_LT(renderer->textures().textureBytes(), size_t(pixels.width) * size_t(pixels.height) * 4 * 4 / 3)
      << "a view and two strips' worth, where the whole picture would be four windows";

  // Scrolled to its top: the red band shows, made from its own strips.
  picture->transform().SetAnchors({0, -7}, {1, 1});
  Draw();
  Draw();
  EXPECT_TRUE(Near(At(0.5f, 0.5f), {255, 0, 0}));
  std::filesystem::remove(path);
}

TEST_F(Drawing, SpritesWithoutAFileShowALabelledPlaceholder) {
  Image* missing = Panel("Missing", {0.2f, 0.3f}, {0.8f, 0.7f}, kRed);
  missing->sprite = engine.resources().LoadSprite("Images/Icons/no_such_picture");
  ASSERT_TRUE(missing->sprite->path.empty());
  Draw();
  const Rgb fill = At(0.3f, 0.6f);
  EXPECT_GT(fill.b, fill.g);  // the placeholder's purple, not the image's red
  // A flat fill alone would give one colour; the smoothed edges of letters add many more.
  EXPECT_GT(Colours(0.25f, 0.45f, 0.75f, 0.55f), 5u) << "the name is written on it";
}

TEST_F(Drawing, WorldSpritesFollowTheCamera) {
  GameObject* o = engine.Create("Tree");
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = engine.resources().LoadSprite("Images/Nothing/here");
  s->size = {2, 2};
  o->transform().SetPosition({3, 0, 0});
  // The camera moves as far as the tree, which brings it to the centre. Without that, the tree
  // would span pixels 740 to 940 of 1080 and the centre would show the backdrop.
  engine.cameraPosition = {3, 0};
  Draw();
  // Centred on the screen, two units (200 of 1080 pixels) wide: the placeholder's colour.
  const Rgb centre = At(0.5f, 0.5f);
  EXPECT_GT(centre.r, 100);
  EXPECT_GT(centre.b, 100);
  EXPECT_TRUE(Near(At(0.05f, 0.5f), {28, 33, 46}, 4)) << "the backdrop beside it";
}

TEST_F(Drawing, TurnedPicturesKeepTheirCornersWhereverTheyTurn) {
  // This local folder hides the fixture's member of the same name, so TearDown doesn't know of it
  // and the test removes it itself at the end.
  const auto folder = std::filesystem::temp_directory_path() / ("choptap-turned-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto path = folder / "quarters.svg";
  // Red top-left, green top-right, blue bottom-left, white bottom-right.
  std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                      << R"(<rect width="20" height="20" fill="#ff0000"/><rect x="20" width="20" height="20" fill="#00ff00"/>)"
                      << R"(<rect y="20" width="20" height="20" fill="#0000ff"/>)"
                      << R"(<rect x="20" y="20" width="20" height="20" fill="#ffffff"/></svg>)";
  const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
  struct Case {
    const char* what;
    float degrees;  // counter-clockwise
    bool flipX;
    float scaleX;
    Rgb topLeft, topRight, bottomLeft, bottomRight;
  };
  // The expected colours are those seen after the turn. At 90 degrees counter-clockwise the
  // top-right green moves to the top left, and the red that was there to the bottom left. A flip
  // or negative scale mirrors the picture before it turns.
  const Case cases[] = {
      {"a quarter turn", 90, false, 1, green, white, red, blue},
      {"a quarter turn the other way", -90, false, 1, blue, red, white, green},
      {"upside down", 180, false, 1, white, blue, green, red},
      {"flipped, then turned", 90, true, 1, red, blue, green, white},
      {"mirrored by its scale, then turned", 90, false, -1, red, blue, green, white},
      {"a slight lean", 10, false, 1, red, green, blue, white},
  };
  GameObject* o = engine.Create("Quarters");
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = std::make_shared<const SpriteAsset>(SpriteAsset{"quarters", path.string()});
  // Each coloured quarter is two units wide, so a point one unit out from the centre on both axes
  // is the middle of a quarter. That leaves room for the 10 degree lean, which moves no sample
  // into a neighbouring quarter.
  s->size = {4, 4};
  // A unit in from the centre on each side (100 of the screen's 1080 by 1920 pixels).
  const float dx = 100.f / 1080, dy = 100.f / 1920;
  for (const Case& c : cases) {
    // One object serves all cases, so flip, rotation and scale are each set every time and nothing
    // carries over.
    s->flipX = c.flipX;
    o->transform().SetLocalRotation(c.degrees);
    o->transform().SetLocalScale({c.scaleX, 1, 1});
    Draw();
    EXPECT_TRUE(Near(At(0.5f - dx, 0.5f + dy), c.topLeft)) << c.what;
    EXPECT_TRUE(Near(At(0.5f + dx, 0.5f + dy), c.topRight)) << c.what;
    EXPECT_TRUE(Near(At(0.5f - dx, 0.5f - dy), c.bottomLeft)) << c.what;
    EXPECT_TRUE(Near(At(0.5f + dx, 0.5f - dy), c.bottomRight)) << c.what;
  }
  std::filesystem::remove_all(folder);
}

TEST_F(Drawing, LabelsWriteTextInEveryLanguage) {
  Panel("Back", {0, 0}, {1, 1}, {0, 0, 0, 1});
  GameObject* o = engine.Create("Text", canvas);
  o->transform().SetAnchors({0, 0.4f}, {1, 0.6f});
  o->transform().SetSizeDelta({0, 0});
  auto* label = o->AddComponent<Label>();
  label->SetText("Привет <size=150%>ÄÖ</size> <bounce>Go</bounce>");
  label->fontSize = 90;
  Draw();
  // Smoothed glyph edges give many shades, whereas an empty box would show only the black back.
  // The check after it samples below the label's box.
  EXPECT_GT(Colours(0.05f, 0.4f, 0.95f, 0.6f), 10u);
  EXPECT_TRUE(Near(At(0.5f, 0.2f), {0, 0, 0}));
}

// An outline rings the glyphs in its own colour under their fill, and fades with the text.
TEST_F(Drawing, LabelOutlinesRingTheGlyphsUnderTheirFill) {
  Panel("Back", {0, 0}, {1, 1}, kBlue);
  GameObject* o = engine.Create("Text", canvas);
  o->transform().SetAnchors({0, 0.3f}, {1, 0.7f});
  o->transform().SetSizeDelta({0, 0});
  auto* label = o->AddComponent<Label>();
  label->SetText("-123");
  label->fontSize = 120;
  label->color = {1, 1, 1, 1};
  // Counts samples close to a colour on a grid 0.002 apart within the label's box. The numbers are
  // only compared with each other, so the test doesn't depend on the exact shapes of the font.
  const auto count = [this](Rgb colour) {
    size_t n = 0;
    for (float y = 0.3f; y < 0.7f; y += 0.002f)
      for (float x = 0; x < 1; x += 0.002f) n += Near(At(x, y), colour, 40) ? 1 : 0;
    return n;
  };
  Draw();
  const size_t plainFill = count({255, 255, 255});
  EXPECT_GT(plainFill, 100u);
  EXPECT_EQ(count({255, 0, 0}), 0u) << "no outline unless asked";

  label->outline = {kRed, 6};
  Draw();
  EXPECT_GT(count({255, 0, 0}), plainFill / 4) << "a ring around every glyph";
  EXPECT_GT(count({255, 255, 255}), plainFill * 3 / 4) << "the fill stays on top";

  // Only the text's own alpha changes; the outline's colour stays opaque red, so its absence shows
  // that it follows the text.
  label->color.a = 0;
  Draw();
  EXPECT_EQ(count({255, 0, 0}) + count({255, 255, 255}), 0u) << "a faded text takes its outline along";
}

// A label's text sits at the top, the middle or the bottom of its box, as the label is aligned.
TEST_F(Drawing, LabelsAlignTheirTextVertically) {
  Panel("Back", {0, 0}, {1, 1}, kBlue);
  GameObject* o = engine.Create("Text", canvas);
  o->transform().SetAnchors({0, 0.1f}, {1, 0.9f});
  o->transform().SetSizeDelta({0, 0});
  auto* label = o->AddComponent<Label>();
  label->SetText("Hi");
  label->fontSize = 100;
  label->color = {1, 1, 1, 1};
  // The text's lowest and highest rows with white in them, in screen fractions from the bottom.
  const auto inkRows = [this] {
    // The limits start the wrong way round so that the first white sample sets both.
    float low = 1, high = 0;
    for (float y = 0; y < 1; y += 0.002f)
      for (float x = 0; x < 1; x += 0.004f)
        if (Near(At(x, y), {255, 255, 255}, 60)) low = std::min(low, y), high = std::max(high, y);
    return std::pair{low, high};
  };
  struct Case {
    Label::VerticalAlign align;
    float from, to;  // where all the ink lies
  };
  // The label's box runs from 0.1 to 0.9 of the screen. Top and bottom text must therefore lie
  // within 0.15 of those edges, and middle text within 0.08 of the centre at 0.5.
  const Case cases[] = {
      {Label::VerticalAlign::Top, 0.75f, 0.9f},
      {Label::VerticalAlign::Middle, 0.42f, 0.58f},
      {Label::VerticalAlign::Bottom, 0.1f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.align));
    label->verticalAlignment = c.align;
    Draw();
    const auto [low, high] = inkRows();
    EXPECT_GE(low, c.from);
    EXPECT_LE(high, c.to);
  }
}

TEST_F(Drawing, ButtonsShowPressedAndDisabledLooks) {
  // All three images are the same white, so a difference in brightness can only come from the
  // state of the button.
  Image* normal = Panel("Normal", {0, 0}, {0.33f, 1}, {1, 1, 1, 1});
  Image* held = Panel("Held", {0.33f, 0}, {0.66f, 1}, {1, 1, 1, 1});
  Image* off = Panel("Off", {0.66f, 0}, {1, 1}, {1, 1, 1, 1});
  normal->gameObject().AddComponent<Button>();
  // Draw hands this pointer to the renderer, which is how the button comes to look held without
  // any input.
  pressed = held->gameObject().AddComponent<Button>();
  off->gameObject().AddComponent<Button>()->interactable = false;
  Draw();
  const Rgb n = At(0.15f, 0.5f), p = At(0.5f, 0.5f), d = At(0.85f, 0.5f);
  EXPECT_TRUE(Near(n, {255, 255, 255}));
  EXPECT_LT(p.r, n.r - 30);
  EXPECT_LT(d.r, n.r - 30);
}

TEST_F(Drawing, BareTogglesShowTheirStateAsASwitch) {
  Panel("Back", {0, 0}, {1, 1}, {0, 0, 0, 1});
  Image* on = Panel("On", {0, 0.5f}, {1, 0.6f}, {0, 0, 0, 1});
  on->gameObject().AddComponent<Toggle>()->SetIsOnWithoutNotify(true);
  Image* off = Panel("Off", {0, 0.3f}, {1, 0.4f}, {0, 0, 0, 1});
  off->gameObject().AddComponent<Toggle>();
  Draw();
  // The switch sits at the right end: a green track with the knob right when on, grey when off.
  const Rgb trackOn = At(0.84f, 0.55f), trackOff = At(0.93f, 0.35f);
  EXPECT_GT(trackOn.g, trackOn.r + 60);
  EXPECT_NEAR(trackOff.r, trackOff.g, 20);
  // Equal red and green alone would also fit the black back, so the track must be bright as well.
  EXPECT_GT(trackOff.r, 100);
  EXPECT_TRUE(Near(At(0.93f, 0.55f), {255, 255, 255}, 30)) << "the knob of the switch that is on";
}

TEST_F(Drawing, OpenDropdownsListTheirOptionsBelow) {
  Panel("Back", {0, 0}, {1, 1}, {0, 0, 0, 1});
  Image* box = Panel("Language", {0.1f, 0.8f}, {0.9f, 0.85f}, {0.3f, 0.3f, 0.3f, 1});
  auto* dropdown = box->gameObject().AddComponent<Dropdown>();
  dropdown->AddOptions({"English", "Русский", "Deutsch"});
  dropdown->expanded = true;
  Draw();
  // Three rows, each as tall as the dropdown, the chosen one tinted.
  EXPECT_GT(At(0.5f, 0.77f).r, 150);
  EXPECT_GT(At(0.5f, 0.67f).r, 150);
  EXPECT_TRUE(Near(At(0.5f, 0.6f), {0, 0, 0}));
}

}  // namespace
}  // namespace engine::sdl

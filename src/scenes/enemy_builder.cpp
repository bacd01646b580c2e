/*
 * Builds the enemies and what surrounds a fight: the health bar, the floating hit numbers and the
 * chips of a fallen enemy. A table of looks, indexed by enemy id, supplies picture, tint, height
 * and kinds, and EnemyInfoFor turns each row into a template that makes the enemy on demand. Three
 * animation controllers pose the enemy, the chips and the numbers; they are built once and shared,
 * as a pose function works only on the object passed to it. BuildEnemies wires it all into the
 * enemy manager.
 */
#include "scenes/enemy_builder.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/sprite.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/enemy/enemy_controller.hpp"
#include "gameplay/enemy/enemy_hp_controller.hpp"
#include "gameplay/enemy/hit_number_layout.hpp"
#include "gameplay/enemy/ui_hitpoint_indicator.hpp"
#include "scenes/pose.hpp"
#include "scenes/widgets.hpp"

namespace scenes {
using namespace engine;
using game::EnemyType;
using Chop = game::EnemyTypeForChop;
using Fall = game::EnemyTypeForFall;

namespace {

constexpr Color kPlain{1, 1, 1, 1};
// Takes channels from 0 to 255, so 255 leaves a channel of the picture unchanged and lower values
// darken it.
constexpr Color Tint(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

// Several rows share a picture and differ by tint and height. The last number is the height in
// world units, from which the width and the standing position are derived.
constexpr std::array<EnemyLook, 24> kLooks{{
    {0, "tree", Chop::Small, Fall::Tree, EnemyType::DefaultEnemy, kPlain, 2.4f},                // Sapling
    {1, "tree", Chop::Base, Fall::Tree, EnemyType::DefaultEnemy, Tint(200, 235, 170), 3.4f},    // Oak Tree
    {2, "mushroom", Chop::Mushroom, Fall::Mushroom, EnemyType::DefaultEnemy, kPlain, 2.8f},     // Toadstool
    {3, "flower", Chop::Flower, Fall::Flower, EnemyType::DefaultEnemy, kPlain, 3.2f},           // Giant Daisy
    {4, "apple", Chop::Apple, Fall::Apple, EnemyType::DefaultEnemy, kPlain, 2.8f},              // Grumpy Apple
    {5, "tree", Chop::Tight, Fall::TreeBig, EnemyType::DefaultEnemy, Tint(245, 240, 225), 3.8f},  // Old Birch
    {6, "tree", Chop::Base, Fall::Tree, EnemyType::DefaultEnemy, Tint(170, 230, 120), 3.8f},    // Palm Tree
    {7, "ice_cream", Chop::IceCream, Fall::IceCream, EnemyType::DefaultEnemy, kPlain, 3.0f},    // Ice Cream Cone
    {8, "gummy_bear", Chop::GummyBear, Fall::GummyBear, EnemyType::DefaultEnemy, kPlain, 3.0f},  // Gummy Bear
    {9, "robot", Chop::Arcade, Fall::Arcade, EnemyType::DefaultEnemy, Tint(190, 170, 255), 3.4f},  // Arcade Machine
    {10, "flower", Chop::Flower, Fall::Flower, EnemyType::DefaultEnemy, Tint(255, 170, 230), 3.4f},  // Jungle Orchid
    {11, "tree", Chop::Large, Fall::TreeBig, EnemyType::DefaultEnemy, Tint(150, 200, 110), 4.2f},  // Banyan Tree
    {12, "tree", Chop::Tight, Fall::Tree, EnemyType::DefaultEnemy, Tint(120, 200, 120), 3.2f},  // Cactus
    {13, "robot", Chop::Robot, Fall::Robot, EnemyType::DefaultEnemy, Tint(230, 160, 110), 3.2f},  // Rusty Robot
    {14, "mushroom", Chop::Foot, Fall::Foot, EnemyType::DefaultEnemy, Tint(170, 170, 170), 3.2f},  // Stone Foot
    {15, "tower", Chop::Tower, Fall::Tower, EnemyType::Tower, kPlain, 4.4f},                    // Cell Tower
    {16, "tree", Chop::Large, Fall::TreeBig, EnemyType::DefaultEnemy, Tint(150, 120, 90), 3.8f},  // Dead Tree
    {17, "robot", Chop::Robot, Fall::Robot, EnemyType::DefaultEnemy, kPlain, 3.6f},             // Robot Mk II
    {18, "tree", Chop::Base, Fall::Tree, EnemyType::DefaultEnemy, Tint(215, 235, 255), 3.8f},   // Snowy Fir
    {19, "penguin", Chop::Penguin, Fall::Penguin, EnemyType::DefaultEnemy, kPlain, 3.0f},       // Wind-up Penguin
    {20, "ghost", Chop::Ghost, Fall::Ghost, EnemyType::Ghost, kPlain, 3.2f},                    // Ghost
    {21, "disco_ball", Chop::Disco, Fall::Disco, EnemyType::DefaultEnemy, kPlain, 3.0f},        // Disco Ball
    {22, "ice_cream", Chop::IceCream, Fall::IceCream, EnemyType::DefaultEnemy, Tint(190, 225, 255), 3.4f},  // Frozen Sundae
    {23, "tree", Chop::Large, Fall::TreeBig, EnemyType::DefaultEnemy, Tint(120, 170, 90), 4.6f},  // Ancient Giant
}};
// Stops the build when rows are out of order. It also catches a missing row: the array would fill
// up with a zeroed entry, whose id 0 does not match its index.
static_assert([] {
  for (size_t i = 0; i < kLooks.size(); ++i)
    if (kLooks[i].id != int(i)) return false;
  return true;
}(), "the looks are indexed by enemy id");

constexpr float kTwoPi = 6.2831853f;

void EnemyIdlePose(GameObject& enemy, float normalizedTime) {
  // One full sway for each loop, 1.5 degrees to either side and 0 at both ends, so the loop has no
  // seam.
  const float sway = std::sin(CycleTime(normalizedTime) * kTwoPi);
  ApplyLook(enemy, "Body", Look{{}, 1.5f * sway});
}

// A shake that dies away.
void EnemyHitPose(GameObject& enemy, float normalizedTime) {
  const float t = CycleTime(normalizedTime);
  // Three swings whose size shrinks with 1 - t. At t = 0.25 the sine is -1, so shake is -0.75: the
  // body sits 0.09 to the left, turned by 4.5 degrees, and is stretched to 1.0375 wide and 0.9625
  // high.
  const float shake = std::sin(t * kTwoPi * 3) * (1 - t);
  ApplyLook(enemy, "Body", Look{{0.12f * shake, 0}, -6 * shake, {1 + 0.05f * (1 - t), 1 - 0.05f * (1 - t)}});
}

// Tips over away from the hero and fades.
void EnemyDestroyPose(GameObject& enemy, float normalizedTime) {
  // Capped because no transition leaves Destroy: past its end the time may run on, and the body
  // must stay fallen and faded out. Halfway, at t = 0.5, it has turned by -21.25 degrees and keeps
  // an opacity of 0.75.
  const float t = std::min(normalizedTime, 1.f);
  ApplyLook(enemy, "Body", Look{{0.8f * t, -0.6f * t * t}, -85 * t * t, {1, 1}, 1 - t * t});
}

// The chips of a fallen enemy fly apart, drop and fade.
constexpr int kChips = 6;
void ChipsPose(GameObject& burst, float normalizedTime) {
  const float t = std::min(normalizedTime, 1.f);
  // Uses the children that are there, so it does nothing, and divides by nothing, once the chips
  // have been removed.
  for (size_t i = 0; i < burst.childCount(); ++i) {
    // The half step turns the ring so that six chips leave at 30, 90, 150 degrees and so on, with
    // none exactly sideways.
    const float angle = kTwoPi * (float(i) + 0.5f) / float(burst.childCount());
    // The drop grows with the square of time and overtakes the throw. The chip thrown straight up
    // is highest at t = 0.3, at 0.36 - 0.18 = 0.18, and ends at 1.2 - 2 = -0.8.
    const Vector2 at{std::cos(angle) * 1.6f * t, std::sin(angle) * 1.2f * t - 2.f * t * t};
    // Neighbouring chips spin in opposite directions, one full turn over the burst.
    ApplyLook(*burst.child(i), Look{at, 360 * t * (i % 2 ? 1 : -1), {1, 1}, 1 - t});
  }
}

// Lets the chips go once their burst has played: faded out, they would only cost drawing until the
// enemy manager removes the burst.
class SpentChips : public Component {
 protected:
  // Listens for the event that ends the Burst state, so it has to sit on the same object as the
  // chips' animator.
  void OnCreated() override {
    OnMessage("Spent", [this] {
      while (gameObject().childCount() > 0) {
        // Takes the last child each time and relies on Destroy detaching it at once; if the child
        // stayed attached, the loop would not end.
        Engine::current().Destroy(gameObject().child(gameObject().childCount() - 1));
      }
    });
  }
};

// Rises steadily and fades out towards its end; the stagger of the numbers counts on both.
void HitpointPose(GameObject& number, float normalizedTime) {
  using Layout = game::HitNumberLayout;
  const float t = std::min(normalizedTime, 1.f);
  if (GameObject* text = number.Find("Text")) {
    // Moves the text and not the number's root, so the place given to the root is kept. The rise
    // is in world units and is multiplied by pixelsPerUnit because the text lives on the
    // interface. Opacity stays 1 up to kFadeFrom, then falls evenly to 0 at t = 1.
    text->transform().SetLocalPosition({0, Layout::kRise * Engine::current().pixelsPerUnit * t, 0});
    if (auto* label = text->GetComponent<Label>())
      label->color.a = t < Layout::kFadeFrom ? 1 : 1 - (t - Layout::kFadeFrom) / (1 - Layout::kFadeFrom);
  }
}

}  // namespace

// A view of the constant table, valid for the whole run; nothing is copied.
std::span<const EnemyLook> EnemyLooks() { return kLooks; }

std::shared_ptr<const AnimatorController> EnemyAnimatorController() {
  static const auto controller = [] {
    AnimatorBuilder b("Enemy");
    b.Trigger("Hit").Trigger("Destroyed");
    b.State("Idle", 2.f, true).Pose(EnemyIdlePose).Default();
    b.State("Hit", 0.2f).Pose(EnemyHitPose);
    b.State("Destroy", 0.5f).Event(1.f, "Hide").Pose(EnemyDestroyPose);
    b.Transition("Hit", "Idle").AtEnd();
    // A hit during a hit shakes again from the start; nothing interrupts the fall.
    b.Transition("Idle", "Hit").OnTrigger("Hit");
    // ToSelf lets the state start over; without it quick hits would not each show a fresh shake.
    b.Transition("Hit", "Hit").OnTrigger("Hit").ToSelf();
    // Destroy is entered from both other states and has no way out, so an enemy needs no further
    // trigger to finish: the state ends by sending "Hide".
    b.Transition("Idle", "Destroy").OnTrigger("Destroyed");
    b.Transition("Hit", "Destroy").OnTrigger("Destroyed");
    return b.Build();
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> ChipsAnimatorController() {
  static const auto controller = [] {
    AnimatorBuilder b("Chips");
    b.State("Burst", 0.8f).Pose(ChipsPose).Event(1.f, "Spent");
    return b.Build();
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> HitpointAnimatorController() {
  static const auto controller = [] {
    AnimatorBuilder b("HitPoints");
    // The length comes from the layout, which also holds the rise and the fade, so timing and
    // spacing of the numbers change in one place.
    b.State("Show", game::HitNumberLayout::kSeconds).Event(1.f, "Hide").Pose(HitpointPose);
    return b.Build();
  }();
  return controller;
}

Prefab DestroyParticleTemplate(const EnemyLook& look, const Sprite& picture) {
  // Look and picture are captured by value, since the burst is made when the enemy falls, long
  // after the caller's variables are gone.
  return {"DestroyParticle", [look, picture](GameObject& root) {
            Engine& engine = Engine::current();
            for (int i = 0; i < kChips; ++i) {
              auto* chip = engine.Create("Chip", &root)->AddComponent<SpriteRenderer>();
              chip->sprite = picture;
              chip->color = look.tint;
              chip->size = {0.4f, 0.45f};
              // One above the enemy's body, which is drawn at 5, so the chips show in front while
              // it falls.
              chip->sortingOrder = 6;
            }
            root.AddComponent<Animator>()->SetController(ChipsAnimatorController());
            root.AddComponent<SpentChips>();
          }};
}

game::EnemyInfo EnemyInfoFor(Engine& e, const EnemyLook& look) {
  game::EnemyInfo info;
  info.mapIcon = e.resources().LoadSprite("Images/Enemies/" + std::string(look.picture));
  info.enemyType = look.kind;
  // A copy of its own for the template, because info is local to this function and is returned
  // from it.
  const Sprite picture = info.mapIcon;
  info.enemyController = {"Enemy" + std::to_string(look.id), [look, picture](GameObject& root) {
                            Engine& engine = Engine::current();
                            // The animations move this child, by its name "Body", and leave the
                            // root free to hold the enemy's standing position.
                            GameObject* body = engine.Create("Body", &root);
                            auto* sprite = body->AddComponent<SpriteRenderer>();
                            sprite->sprite = picture;
                            sprite->color = look.tint;
                            // The width is 0.85 of the height. The root is then raised by (height
                            // - 3.2) / 2, which puts the foot at -1.6 for every look: the sapling,
                            // 2.4 high, is centred at -0.4 and reaches 1.2 below that; the tower,
                            // 4.4 high, is centred at 0.6 and reaches 2.2 below.
                            sprite->size = {look.height * 0.85f, look.height};
                            sprite->sortingOrder = 5;
                            // Stands on the ground line whatever its height.
                            root.transform().SetLocalPosition({0, (look.height - 3.2f) / 2, 0});
                            auto* animator = root.AddComponent<Animator>();
                            animator->SetController(EnemyAnimatorController());
                            auto* enemy = root.AddComponent<game::EnemyController>();
                            enemy->animator = animator;
                            enemy->enemyTypeForChop = look.chop;
                            enemy->enemyTypeForFall = look.fall;
                            // Each enemy carries its own burst template, so the chips have its
                            // picture and tint.
                            enemy->destroyParticle = DestroyParticleTemplate(look, picture);
                          }};
  return info;
}

Prefab HitpointIndicatorTemplate(GameObject* layer) {
  // Holds the layer through a Ref, which is checked each time a number is made; without a layer
  // the number stays where the manager made it.
  return {"HitPoints", [layer = Ref<GameObject>(layer)](GameObject& root) {
            // The enemy manager makes the numbers at the top level; they move onto the interface
            // layer, whose world space they are placed in, as that is where labels are drawn.
            Engine& engine = Engine::current();
            if (layer) root.SetParent(layer.get());
            root.transform().SetSizeDelta({360, 120});
            // HitpointPose looks this label up by the name "Text"; under another name it would
            // neither rise nor fade.
            Label* label = widgets::AddWorldLabel(engine, "Text", &root, 64);
            root.AddComponent<Animator>()->SetController(HitpointAnimatorController());
            root.AddComponent<game::UIHitpointIndicator>()->textHit = label;
          }};
}

game::EnemyManager* BuildEnemies(Engine& e, GameObject* parent, GameObject* canvas) {
  GameObject* managerObject = e.Create("EnemyManager", parent);
  GameObject* container = e.Create("Enemies", managerObject);
  // The health bar's x below is this same position times pixelsPerUnit, so changing the x of
  // kEnemyPosition moves both. The bar's height of 130 is set by hand and does not follow the y.
  container->transform().SetLocalPosition({kEnemyPosition.x, kEnemyPosition.y, 0});

  // The health bar floats over the enemy: a dark frame, the fill and "current/maximum".
  GameObject* bar = widgets::Rect(e, "HealthBar", canvas, widgets::kCentre, {kEnemyPosition.x * e.pixelsPerUnit, 130},
                                  {420, 56});
  widgets::AddImage(e, bar, "", Color::FromBytes(40, 30, 22, 220));
  Image* fillImage = widgets::AddFillBar(e, widgets::Fill(e, "Fill", bar, 5), Color::FromBytes(220, 60, 50));
  Label* label = widgets::AddStretchedLabel(e, "Text", bar, 36, Color{1, 1, 1, 1});
  auto* healthBar = bar->AddComponent<game::EnemyHPController>();
  healthBar->progressBar = fillImage;
  healthBar->progressText = label;

  // The floating numbers' layer lies over the health bar.
  GameObject* numbers = widgets::Fill(e, "HitPointNumbers", canvas);

  auto* manager = managerObject->AddComponent<game::EnemyManager>();
  manager->_enemyContainer = container;
  manager->enemyHPController = healthBar;
  manager->hitpointIndicatorTemplate = HitpointIndicatorTemplate(numbers);
  // Added in table order, so an enemy's id is also its index in the manager's list.
  for (const EnemyLook& look : kLooks) manager->_enemyInfo.push_back(EnemyInfoFor(e, look));
  return manager;
}

}  // namespace scenes

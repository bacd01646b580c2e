#include "scenes/hero_builder.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "scenes/pose.hpp"
#include "scenes/widgets.hpp"

namespace scenes {
using namespace engine;

namespace {

constexpr Vector2 kBodySize{3.2f, 3.8f};
// The hero's picture has an empty hand: the one axe is the swinging one, held in that hand.
// Every axe picture shares one frame (176 x 256, the grip at 50, 201 a little above the
// handle's end), so one size fits them all unstretched.
constexpr Vector2 kAxeSize{1.45f, 2.11f};
// The hand, where the axe turns, relative to the hero's centre.
constexpr Vector2 kHand{0.549f, -0.475f};
// The grip relative to the axe picture's centre.
constexpr Vector2 kGrip{-0.311f, -0.605f};
// The axe raised behind the head, level at the impact (towards the enemy) and at rest (degrees,
// counter-clockwise positive).
constexpr float kRaised = 70, kImpact = -75, kRest = 0;

Look AxeAt(float degrees) { return Look{kHand, degrees}; }

// The chainsaw the hero holds while its mode runs (the axe is put away then); seen only in the
// chainsaw's pose.
constexpr Vector2 kSawSize{1.7f, 1.7f};
constexpr Vector2 kSawAt{kHand.x + 0.5f, kHand.y + 0.1f};
void HideSaw(GameObject& hero) { ApplyLook(hero, "Saw", Look{kSawAt, 0, {1, 1}, 0}); }

// Wind-up until the impact, then back to rest: the axe is at its lowest exactly when "Chop" fires.
void SwingPose(GameObject& hero, float normalizedTime) {
  const float t = CycleTime(normalizedTime);
  const float degrees = t < kImpactAt ? Blend(kRaised, kImpact, t / kImpactAt)
                                      : Blend(kImpact, kRest, (t - kImpactAt) / (1 - kImpactAt));
  ApplyLook(hero, "AxeHolder", AxeAt(degrees));
  ApplyLook(hero, "Body", Look{{}, t < kImpactAt ? -4.f * t / kImpactAt : -4.f * (1 - t)});
  HideSaw(hero);
}

void IdlePose(GameObject& hero, float normalizedTime) {
  const float breath = std::sin(CycleTime(normalizedTime) * 6.2831853f);
  ApplyLook(hero, "Body", Look{{0, 0.03f * breath}, 0, {1, 1 + 0.015f * breath}});
  ApplyLook(hero, "AxeHolder", AxeAt(kRest + 3 * breath));
  HideSaw(hero);
}

// The saw shakes in front of the hero, held by its handle in the hero's hand.
void ChainsawPose(GameObject& hero, float normalizedTime) {
  const float shake = std::sin(CycleTime(normalizedTime) * 6.2831853f * 4);
  ApplyLook(hero, "Body", Look{{0.03f * shake, 0}, 0});
  ApplyLook(hero, "AxeHolder", AxeAt(-60));
  ApplyLook(hero, "Saw", Look{kSawAt + Vector2{0.04f * shake, 0.02f * shake}, 2 * shake});
}

void SwingState(AnimatorBuilder& b, const SwingClip& clip, bool loop) {
  b.State(clip.state, clip.seconds, loop)
      .Event(kWhooshAt, "PlayWhooshSound")
      .Event(kImpactAt, "Chop")
      .Event(kSwingDoneAt, "ChoppingDone")
      .Pose(SwingPose);
}

}  // namespace

std::string AxePictureName(int number) { return "Images/Hero/axe_" + std::to_string(number); }

std::shared_ptr<const AnimatorController> HeroAnimatorController() {
  static const auto controller = [] {
    AnimatorBuilder b("Hero");
    b.Bool("FastChop").Bool("FastChop2").Bool("Chainsaw");
    b.State("Idle", kIdleSeconds, true).Pose(IdlePose).Default();
    SwingState(b, kChopClip, false);
    SwingState(b, kFastChopClip, true);
    SwingState(b, kFastChop2Clip, true);
    b.State("Chainsaw", kChainsawSeconds, true).Pose(ChainsawPose);

    // A streak's flags take over from a resting hero at once and from a tapped swing once it
    // ends; each fast swing finishes before the next step or the return to rest.
    b.Transition("Idle", "FastChop").WhenBool("FastChop", true);
    b.Transition("Chop", "FastChop").WhenBool("FastChop", true).AtEnd();
    b.Transition("Chop", "Idle").AtEnd();
    b.Transition("FastChop", "FastChop2").WhenBool("FastChop2", true).AtEnd();
    b.Transition("FastChop", "Idle").WhenBool("FastChop", false).AtEnd();
    b.Transition("FastChop2", "Idle").WhenBool("FastChop2", false).AtEnd();
    b.Transition(AnimatorBuilder::AnyState, "Chainsaw").WhenBool("Chainsaw", true);
    b.Transition("Chainsaw", "Idle").WhenBool("Chainsaw", false);
    return b.Build();
  }();
  return controller;
}

namespace {

// The hero's pictures, or a shadow's: the body and the axe on its holder. Returns the axe.
SpriteRenderer* BuildFigure(Engine& e, GameObject* figure, Color tint, int sortingOrder) {
  GameObject* body = e.Create("Body", figure);
  auto* bodySprite = body->AddComponent<SpriteRenderer>();
  bodySprite->sprite = e.resources().LoadSprite("Images/Hero/hero");
  bodySprite->size = kBodySize;
  bodySprite->color = tint;
  bodySprite->sortingOrder = sortingOrder + 1;

  // The holder turns about the hand; the axe's picture sits on it by its grip.
  GameObject* holder = e.Create("AxeHolder", figure);
  holder->transform().SetLocalPosition({kHand.x, kHand.y, 0});
  GameObject* axeObject = e.Create("Axe", holder);
  axeObject->transform().SetLocalPosition({-kGrip.x, -kGrip.y, 0});
  auto* axe = axeObject->AddComponent<SpriteRenderer>();
  axe->sprite = e.resources().LoadSprite(AxePictureName(0));
  axe->size = kAxeSize;
  axe->color = tint;
  axe->sortingOrder = sortingOrder;  // behind the hand
  return axe;
}

// One picture per axe number of the content, the stronger the finer.
std::vector<Sprite> AxePictures(Engine& e) {
  std::vector<Sprite> pictures;
  for (int number = 0; number < kAxePictureNumbers; ++number)
    pictures.push_back(e.resources().LoadSprite(AxePictureName(number)));
  return pictures;
}

}  // namespace

std::shared_ptr<const AnimatorController> ShadowAnimatorController() {
  static const auto controller = [] {
    AnimatorBuilder b("Shadow");
    b.State("Chop", kChopClip.seconds, false)
        .Event(kImpactAt, "Chop")
        .Event(kSwingDoneAt, "ChoppingDone")
        .Pose(SwingPose)
        .Default();
    return b.Build();
  }();
  return controller;
}

game::PlayerManager* BuildHeroLooks(Engine& e, GameObject* parent) {
  GameObject* managerObject = e.Create("PlayerManager", parent);
  auto* manager = managerObject->AddComponent<game::PlayerManager>();
  manager->axes = AxePictures(e);
  for (int i = 0; i < kShadowCount; ++i) {
    GameObject* shadowObject = e.Create("Shadow" + std::to_string(i), managerObject);
    shadowObject->transform().SetLocalPosition({kHeroPosition.x, kHeroPosition.y, 0});
    auto* shadow = shadowObject->AddComponent<game::ShadowController>();
    // Shadows sit behind the hero, the later ones further back.
    shadow->axe = BuildFigure(e, shadowObject, kShadowTint, 6 - 2 * i);
    auto* animator = shadowObject->AddComponent<Animator>();
    animator->SetController(ShadowAnimatorController());
    shadow->animator = animator;
    shadowObject->SetActive(false);
    manager->shadows.push_back(shadow);
  }
  return manager;
}

game::PlayerController* BuildHero(Engine& e, GameObject* parent) {
  GameObject* hero = e.Create("Hero", parent);
  hero->transform().SetLocalPosition({kHeroPosition.x, kHeroPosition.y, 0});
  SpriteRenderer* axe = BuildFigure(e, hero, Color{}, 9);
  auto* saw = e.Create("Saw", hero)->AddComponent<SpriteRenderer>();
  saw->sprite = e.resources().LoadSprite("Images/Icons/chainsaw");
  saw->size = kSawSize;
  saw->color.a = 0;
  saw->sortingOrder = 11;  // in front of the hand

  auto* animator = hero->AddComponent<Animator>();
  animator->SetController(HeroAnimatorController());
  auto* player = hero->AddComponent<game::PlayerController>();
  player->_playerAnim = animator;
  player->axe = axe;
  BuildHeroLooks(e, parent);
  return player;
}

}  // namespace scenes

namespace scenes {

namespace {

// Canvas pixels, from the screen's centre. The bubble sits above the hero's head and left of it:
// under the enemy panel and the tutorial's own bubble, clear of the side buttons and left of the
// enemy's health bar. Its tip points down at the hero.
constexpr Vector2 kHeroBubblePosition{-280, 72};
constexpr Vector2 kHeroBubbleSize{480, 140};
constexpr Vector2 kTipSize{56, 40};
// The tip's top hides the body's outline where the two meet.
constexpr float kTipOverlap = 10;
constexpr float kTipFromRight = 110;  // the tip's centre, from the body's right edge
constexpr float kHeroBubbleTextSize = 40;
// The text keeps clear of the outline, more so beside the round ends.
constexpr Vector2 kTextMargin{34, 12};

// The bubble grows out of its tip with a little overshoot, and shrinks back into it.
float PopIn(float t) {
  const float s = 1.70158f, u = Clamp01(t) - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}
void ScaleBubble(GameObject& bubble, float scale) { bubble.transform().SetLocalScale({scale, scale, 1}); }

}  // namespace

std::shared_ptr<const AnimatorController> HeroBubbleAnimatorController() {
  static const auto controller = [] {
    AnimatorBuilder b("HeroBubble");
    b.Trigger("Close");
    b.State("Appear", kBubbleAppearSeconds).Pose([](GameObject& o, float t) { ScaleBubble(o, PopIn(t)); }).Default();
    b.State("Idle", 1.f, true).Pose([](GameObject& o, float) { ScaleBubble(o, 1); });
    b.State("Closing", kBubbleShrinkSeconds).Pose([](GameObject& o, float t) { ScaleBubble(o, 1 - Clamp01(t)); });
    b.Transition("Appear", "Idle").AtEnd();
    b.Transition(AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
    return b.Build();
  }();
  return controller;
}

void BuildHeroBubble(Engine& e, GameObject* canvas, game::PlayerController& hero) {
  using namespace widgets;
  GameObject* bubble = Rect(e, "HeroBubble", canvas, kCentre, kHeroBubblePosition, kHeroBubbleSize);
  // Scaled about the tip, so it pops out of the hero's head.
  const float tipX = 1 - kTipFromRight / kHeroBubbleSize.x;
  bubble->transform().SetPivot({tipX, 0});
  bubble->transform().SetAnchoredPosition(kHeroBubblePosition + Vector2{(tipX - 0.5f) * kHeroBubbleSize.x, -kHeroBubbleSize.y / 2});
  hero.bubbleImage = AddImage(e, bubble, "Images/UI/hero_bubble");
  GameObject* tip = Rect(e, "HeroBubbleTip", bubble, {tipX, 0}, {0, kTipOverlap - kTipSize.y / 2}, kTipSize);
  hero.tipImage = AddImage(e, tip, "Images/UI/hero_bubble_tip");
  GameObject* textArea = Rect(e, "HeroBubbleTextArea", bubble, kCentre, {},
                              {kHeroBubbleSize.x - 2 * kTextMargin.x, kHeroBubbleSize.y - 2 * kTextMargin.y});
  hero.textBubble = AddStretchedLabel(e, "HeroBubbleText", textArea, kHeroBubbleTextSize, kInk);
  auto* animator = bubble->AddComponent<Animator>();
  animator->SetController(HeroBubbleAnimatorController());
  hero._bubbleAnim = animator;
  hero.bubble = bubble;
  bubble->SetActive(false);
}

}  // namespace scenes

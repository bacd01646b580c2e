#pragma once
// The hero on the game screen. Every frame it turns a tap that is not on the interface, or the due
// automatic swing, into a swing of the axe; quick successive swings switch to two faster swing
// animations. The swing animation's events deal the damage to the enemy on screen, play the whoosh
// and mark the swing's end. It also runs the chainsaw mode, whose timed hits replace the input for a
// while, and shows the indicators of running bought multipliers.
//
// The hero also talks: after a random wait a bubble over his head shows a line, general or about
// the enemy on screen, with its voice line; a hit that does nothing or an axe that needs too many
// hits turns the talk into complaints. The tutorial has the bubble to itself: no talk while it runs.
#include "core/event_listeners.hpp"
#include "data/save/upgrade_type.hpp"
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/sprite.hpp"
#include "engine/time.hpp"
#include "engine/ui/widgets.hpp"
#include "ui/hud/ui_coins_indicator.hpp"
#include "ui/hud/ui_damage_indicator.hpp"

namespace game {

class PlayerController : public engine::Component {
 public:
  // A gap between swings shorter than this continues the streak (wall-clock milliseconds).
  static constexpr double kStreakGapMs = 500;
  // An automatic-swing interval above this switches the automatic swing off.
  static constexpr float kAutoSwingCutOff = 60.5f;

  // Set in the scene.
  engine::Ref<engine::Animator> _playerAnim;
  engine::Ref<engine::SpriteRenderer> axe;
  engine::Ref<UICoinsIndicator> coinsIndicator;
  engine::Ref<UIDamageIndicator> damageIndicator;
  float _autoChopTime = 10;      // seconds between automatic swings
  float _chopChangeTime = 5000;  // milliseconds of streak per step up in swing speed

  // The speech bubble, set in the scene: its object (shown while a bubble is up), its animator
  // (trigger Close), its text and the two pictures that take a line's colour.
  engine::Ref<engine::GameObject> bubble;
  engine::Ref<engine::Animator> _bubbleAnim;
  engine::Ref<engine::Label> textBubble;
  engine::Ref<engine::Image> bubbleImage, tipImage;
  engine::Color yellowColor{1.f, 0.85f, 0.25f, 1.f};  // the complaints' colour; opaque once enabled
  float _bubbleShowTime = 5.5f;                        // seconds a bubble stays before it closes
  // How long the close animation is given before the bubble is hidden.
  static constexpr float kBubbleCloseSeconds = 0.3f;

  void UpdateAutoChop();
  // The swing's hit: the enemy on screen takes the hit (a chainsaw hit while the chainsaw runs).
  void Chop();
  void ChoppingDone() { _chopping = false; }
  void PlayWhooshSound();

  // Shows one bubble: a complaint when `useless` or while the axe is not good, else talk. With a
  // bubble already up it only restarts the wait.
  void ShowBubble(bool useless);
  void AxeNotGood(bool activate) { _axeNotGood = activate; }
  // A fresh wait for the next bubble, from zero.
  void ResetBubbleTime();
  // One frame after a language change, the running tutorial step's text in the new language.
  engine::Routine ShowBubbleIfTutorial();

  float AutoChopTime() const { return _autoChopTime; }
  int ChopMode() const { return _chopMode; }
  bool Chopping() const { return _chopping; }
  bool ChainsawRunning() const { return _chainsaw; }
  float BubbleWait() const { return _bubbleTime; }
  float BubbleWaited() const { return _curBubbleTime; }
  int BubblesShown() const { return _bubbleCounter; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void InputStep();
  bool TappedThisFrame() const;
  bool PointerOverInterface() const;
  void Swing(engine::DateTime now, double gapMs);
  void StopStreak();
  void UpdateAxe();

  void OnDataLoaded();
  void OnChainsawActivated();
  void OnUpgrade(game::UpgradeType type);
  void OnUseless() { ShowBubble(true); }
  void OnLanguageChange();
  void SetRandomBubbleTimer();
  void BubbleTimerStep();
  // The pictures of the bubble in the line's colour.
  void PaintBubble(engine::Color color);
  engine::Routine HideBubble(float showSeconds);
  engine::Routine ChainsawHits();
  engine::Routine ChainsawEnd();

  float _autoChopTimer = 0;
  float _chopTimer = 0;  // milliseconds
  int _chopMode = 0;     // 0 normal, 1 FastChop, 2 FastChop2
  engine::DateTime _chopLast{};
  bool _chopping = false;
  bool _chainsaw = false;

  float _bubbleTime = 100;  // the wait drawn for the next bubble
  float _curBubbleTime = 0;
  int _bubbleCounter = 0;   // bubbles shown since the hero was made: every third complaint is yellow
  bool _axeNotGood = false;
  bool _hidingBubble = false;
  EventListeners listeners_{*this};
};

}  // namespace game

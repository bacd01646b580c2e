#pragma once
// The hero on the game screen. Every frame it turns a tap that is not on the interface, or the due
// automatic swing, into a swing of the axe; quick successive swings switch to two faster swing
// animations. The swing animation's events deal the damage to the enemy on screen, play the whoosh
// and mark the swing's end. It also runs the chainsaw mode, whose timed hits replace the input for a
// while, and shows the indicators of running bought multipliers.
#include "core/event_listeners.hpp"
#include "data/save/upgrade_type.hpp"
#include "engine/animator.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/sprite.hpp"
#include "engine/time.hpp"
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

  void UpdateAutoChop();
  // The swing's hit: the enemy on screen takes the hit (a chainsaw hit while the chainsaw runs).
  void Chop();
  void ChoppingDone() { _chopping = false; }
  void PlayWhooshSound();

  float AutoChopTime() const { return _autoChopTime; }
  int ChopMode() const { return _chopMode; }
  bool Chopping() const { return _chopping; }
  bool ChainsawRunning() const { return _chainsaw; }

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
  void AxeNotGood(bool notGood);
  void OnUseless();
  void OnLanguageChange();
  // One frame after a language change, the running tutorial step's text in the new language.
  engine::Routine ShowBubbleIfTutorial();
  engine::Routine ChainsawHits();
  engine::Routine ChainsawEnd();

  float _autoChopTimer = 0;
  float _chopTimer = 0;  // milliseconds
  int _chopMode = 0;     // 0 normal, 1 FastChop, 2 FastChop2
  engine::DateTime _chopLast{};
  bool _chopping = false;
  bool _chainsaw = false;
  EventListeners listeners_{*this};
};

}  // namespace game

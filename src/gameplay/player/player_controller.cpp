/*
 * Input and timers only start things here; the damage follows later. OnUpdate passes a tap or a
 * due automatic swing to Swing, which plays the animation, and that animation's messages call Chop
 * and ChoppingDone. While `_chainsaw` is set, InputStep is skipped and two routines take over: one
 * calls Chop at intervals, the other ends the mode. Broker events refresh the axe picture and the
 * swing interval, which depend on the save, the content and the worn items. The speech bubbles run
 * beside this on their own timer, which leads to ShowBubble, and HideBubble then starts the next
 * wait.
 */
#include "gameplay/player/player_controller.hpp"

#include <algorithm>
#include <utility>

#include "core/animation_hash.hpp"
#include "core/event_broker.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "data/upgrade_helper.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"
#include "gameplay/customize/customize_manager.hpp"
#include "gameplay/enemy/enemy_manager.hpp"
#include "gameplay/player/player_manager.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "tutorial/tutorial_manager.hpp"

namespace game {

void PlayerController::OnCreated() {
  // These names are matched as strings with the messages sent to this object, so they have to stay
  // the same as the event names in the swing animation.
  OnMessage("Chop", [this] { Chop(); });
  OnMessage("ChoppingDone", [this] { ChoppingDone(); });
  OnMessage("PlayWhooshSound", [this] { PlayWhooshSound(); });
}

void PlayerController::OnEnabled() {
  yellowColor.a = 1;
  listeners_.Listen<&PlayerController::AxeNotGood, bool>(EventManagerEnum::AXE_NOT_GOOD, this);
  listeners_.Listen<&PlayerController::OnUseless>(EventManagerEnum::USELESS, this);
  listeners_.Listen<&PlayerController::OnDataLoaded>(EventManagerEnum::DATA_LOADED, this);
  listeners_.Listen<&PlayerController::UpdateAxe>(EventManagerEnum::FORGE_SUCCESS, this);
  listeners_.Listen<&PlayerController::OnChainsawActivated>(EventManagerEnum::CHAINSAW_ACTIVATED, this);
  listeners_.Listen<&PlayerController::OnUpgrade, UpgradeType>(EventManagerEnum::UPGRADE, this);
  listeners_.Listen<&PlayerController::OnLanguageChange>(EventManagerEnum::LANGUAGE_CHANGED, this);
  listeners_.Listen<&PlayerController::UpdateAutoChop>(EventManagerEnum::BONUSES_RECALCULATED, this);
}

void PlayerController::OnDataLoaded() {
  UpdateAxe();
  SetRandomBubbleTimer();
}

void PlayerController::OnUpgrade(UpgradeType type) {
  if (type == UpgradeType::Fitness) UpdateAutoChop();
}

void PlayerController::UpdateAxe() {
  const SaveData* save = DataManager::SaveInUse();
  PlayerManager* looks = PlayerManager::Instance.get();
  if (axe && save && looks)
    if (engine::Sprite picture = looks->GetAxe(save->axeDamageV2)) axe->sprite = std::move(picture);
  // Runs even when the picture could not be changed, since DATA_LOADED and FORGE_SUCCESS reach the
  // swing interval only through here.
  UpdateAutoChop();
}

void PlayerController::UpdateAutoChop() {
  const SaveData* save = DataManager::SaveInUse();
  // Without a save the fitness counts as 0, and the interval still comes from the content's
  // multiplier and the item bonus.
  const float f = static_cast<float>(save ? UpgradeHelper::GetFitnessValueOf(*save) : 0);
  const float m = InstalledContent::Settings().autoSwingMultiplicator;
  const int b = CustomizeManager::CurrentBonus(BonusType::AutoSwingIncrease);
  _autoChopTime = UpgradeHelper::SecondsPerSwing(UpgradeHelper::SwingsPerMinute(m, f, b));
}

void PlayerController::OnUpdate() {
  if (!_chainsaw) InputStep();
  BubbleTimerStep();
  if (const SaveData* save = DataManager::SaveInUse()) {
    if (save->coinMultiplierCountdown >= 1)
      if (UICoinsIndicator* indicator = coinsIndicator.get()) indicator->Show();
    if (save->damageMultiplierCountdown >= 1)
      if (UIDamageIndicator* indicator = damageIndicator.get()) indicator->Show();
  }
}

void PlayerController::InputStep() {
  const engine::DateTime now = engine::Time::Now();
  // The gap is measured on the wall clock, once for the frame.
  const double gapMs = now.SecondsSince(_chopLast) * 1000;
  // Swing sets the timer back to 0 whatever caused it, so a tap also postpones the automatic
  // swing. With an interval of 60 s the timer advances on each frame without a swing; at 61 s the
  // interval is above kAutoSwingCutOff and the timer stands still.
  if (TappedThisFrame() || _autoChopTimer >= _autoChopTime) {
    Swing(now, gapMs);
  } else if (_autoChopTime <= kAutoSwingCutOff) {
    _autoChopTimer += static_cast<float>(engine::Time::deltaTime());
  }
  // The gap was measured before any swing of this frame, so both a swing after a long pause and an
  // idle frame end the streak here. This is what drops the fast animations about half a second
  // after the last swing.
  if (gapMs > kStreakGapMs) StopStreak();
}

bool PlayerController::TappedThisFrame() const {
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  const bool began = std::any_of(touches.begin(), touches.end(),
                                 [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; });
  if (began) return !PointerOverInterface();
  // A touch that is held or moving never swings again.
  if (!touches.empty()) return false;
  // The mouse is asked only in a frame without touches, so it cannot add a swing while a finger
  // rests on the screen.
  return engine::Input::GetMouseButtonDown(0) && !PointerOverInterface();
}

bool PlayerController::PointerOverInterface() const {
  const engine::EventSystem& events = engine::Engine::current().eventSystem();
  if (events.IsPointerOverGameObject()) return true;
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  // The first touch decides, as long as it has just begun.
  if (!touches.empty() && touches[0].phase == engine::TouchPhase::Began)
    return events.IsPointerOverGameObject(touches[0].fingerId);
  return false;
}

void PlayerController::Swing(engine::DateTime now, double gapMs) {
  _autoChopTimer = 0;
  if (_chopMode == 0 && _playerAnim) {
    _playerAnim->Play(AnimationHash::Chop, 0, 0);
    // The play takes effect at the animator's next update, so the state read now is the swing
    // being interrupted: a shadow finishes it from where it was.
    if (PlayerManager* looks = PlayerManager::Instance.get(); _chopping && looks)
      looks->PlayShadow(_playerAnim->GetCurrentAnimatorStateInfo(0).normalizedTime);
  }
  // Set after the block above, which needs the previous swing's value: still true means
  // ChoppingDone has not come yet and a shadow has a swing to finish. Set earlier, it would make
  // every normal swing look like an interruption.
  _chopping = true;
  if (gapMs < kStreakGapMs)
    _chopTimer += static_cast<float>(gapMs);
  else
    StopStreak();
  // With the default threshold of 5000 ms and swings exactly 200 ms apart, 25 gaps add up to 5000,
  // which is not above it; the 26th makes 5200 and starts FastChop. The sum then begins again at
  // 0, so FastChop2 takes another 26.
  if (_chopTimer > _chopChangeTime) {
    _chopTimer = 0;
    // One step per threshold: the fast animations run on their own while their flag is set.
    if (_chopMode == 1) {
      _chopMode = 2;
      if (_playerAnim) _playerAnim->SetBool(AnimationHash::FastChop2, true);
    } else if (_chopMode == 0) {
      _chopMode = 1;
      if (_playerAnim) _playerAnim->SetBool(AnimationHash::FastChop, true);
    }
  }
  _chopLast = now;
}

// Clears both flags whatever the mode, because InputStep repeats this call on every frame once the
// gap is over the limit.
void PlayerController::StopStreak() {
  _chopTimer = 0;
  _chopMode = 0;
  if (_playerAnim) {
    _playerAnim->SetBool(AnimationHash::FastChop, false);
    _playerAnim->SetBool(AnimationHash::FastChop2, false);
  }
}

// Reached both from the swing animation's message and from ChainsawHits. With no enemy on screen
// the hit is dropped.
void PlayerController::Chop() {
  if (EnemyManager* manager = EnemyManager::Instance.get())
    if (EnemyController* enemy = manager->ActiveEnemy()) enemy->MakeDamage(_chainsaw);
}

void PlayerController::PlayWhooshSound() { SoundManager::Post(&SoundManager::Axe_whoosh, gameObject()); }

void PlayerController::OnChainsawActivated() {
  _chainsaw = true;
  if (axe) axe->gameObject().SetActive(false);
  const SaveData* save = DataManager::SaveInUse();
  if (save && save->allowSound) SoundManager::Post(&SoundManager::chainsaw_start, gameObject());
  if (_playerAnim) _playerAnim->SetBool(AnimationHash::Chainsaw, true);
  StartRoutine(ChainsawHits());
  StartRoutine(ChainsawEnd());
}

engine::Routine PlayerController::ChainsawHits() {
  // The wait comes before the hit, so activation itself deals none: with a hit time of 3 s and a
  // chainsaw timer of 10 s, hits fall at about 3, 6 and 9 s. The flag is tested again after the
  // wait because ChainsawEnd may have cleared it meanwhile.
  while (_chainsaw) {
    // A wait of 0 s still lasts a frame, so a content time of 0 hits once a frame.
    auto wait = engine::WaitForSeconds(InstalledContent::Settings().chainsawDestroysEnemyTime);
    co_await wait;
    if (_chainsaw) Chop();
  }
}

engine::Routine PlayerController::ChainsawEnd() {
  auto wait = engine::WaitForSeconds(InstalledContent::Settings().chainsawTimer);
  co_await wait;
  _chainsaw = false;
  if (_playerAnim) _playerAnim->SetBool(AnimationHash::Chainsaw, false);
  if (axe) axe->gameObject().SetActive(true);
  const SaveData* save = DataManager::SaveInUse();
  if (save && save->allowSound) SoundManager::Post(&SoundManager::chainsaw_stop, gameObject());
  // Sent last, so listeners already find ChainsawRunning false and the axe visible again.
  EventBroker::ExecuteEvent(EventManagerEnum::CHAINSAW_DEACTIVATED);
}

// ------------------------------------------------------------------ speech bubbles

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

// The lines of the enemy on screen, when the content gives it any.
const std::vector<SpeakingData>* ActiveEnemyLines(const GameData* content) {
  const EnemyManager* manager = EnemyManager::Instance.get();
  const EnemyController* enemy = manager ? manager->ActiveEnemy() : nullptr;
  if (!enemy || !content || !content->speaking) return nullptr;
  // The first entry with the enemy's id decides, even if it has no lines. The result points into
  // the installed content, so use it at once, as ShowBubble does by copying the lines.
  for (const EnemySpeakingV2Data& entry : *content->speaking)
    if (entry.id == enemy->EnemyData().id) return entry.speaking ? &*entry.speaking : nullptr;
  return nullptr;
}

}  // namespace

void PlayerController::SetRandomBubbleTimer() {
  const SettingsData& settings = InstalledContent::Settings();
  _bubbleTime = engine::Random::Range(settings.bubbleMinTime, settings.bubbleMaxTime);
}

void PlayerController::ResetBubbleTime() {
  _curBubbleTime = 0;
  SetRandomBubbleTimer();
}

void PlayerController::BubbleTimerStep() {
  // The hero talks on his own only outside the tutorial, whose texts have a bubble of their own.
  if (!bubble || bubble->activeSelf()) return;
  if (!TutorialManager::Instance || TutorialManager::InTutorialMode()) return;
  // Counts only while the bubble is hidden, so the time a line is on show is not part of the wait
  // for the next one.
  _curBubbleTime += static_cast<float>(engine::Time::deltaTime());
  if (_curBubbleTime >= _bubbleTime) ShowBubble(false);
}

void PlayerController::ShowBubble(bool useless) {
  if (bubble && bubble->activeSelf()) {
    ResetBubbleTime();
    return;
  }
  const SettingsData& settings = InstalledContent::Settings();
  const bool complaint = useless || _axeNotGood;
  // A complaint blames the axe, in yellow, while the bubbles shown so far are a multiple of three:
  // the first complaint does, and talk bubbles count too.
  const bool blameTheAxe = complaint && _bubbleCounter % 3 == 0;
  const NullableList<SpeakingData>& base =
      !complaint ? settings.speaking : blameTheAxe ? settings.speakingNotGoodAxe : settings.speakingUseless;
  if (!base || base->empty()) return;
  std::vector<SpeakingData> talk;
  if (!complaint) {
    // Talk is gathered in a copy so that the enemy's lines can be added without changing the
    // installed settings; a complaint uses the content's list directly.
    talk = *base;
    if (const std::vector<SpeakingData>* enemyLines = ActiveEnemyLines(InstalledContent::Data()))
      talk.insert(talk.end(), enemyLines->begin(), enemyLines->end());
  }
  const std::vector<SpeakingData>& lines = complaint ? *base : talk;
  // Relies on the integer range leaving out its upper bound: three lines give index 0, 1 or 2. The
  // list cannot be empty here, as an empty base has already returned.
  const SpeakingData& line = lines[size_t(engine::Random::Range(0, int(lines.size())))];
  PaintBubble(blameTheAxe ? yellowColor : kWhite);

  const SaveData* save = DataManager::SaveInUse();
  if (line.id >= 1 && save && save->allowGrolmSpeech)
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlaySpeech(line.id);
  const std::string text = InstalledContent::Translations().t(line.text);
  if (text.empty()) {
    // A voice without words: wait afresh rather than saying it again on the next frame.
    ResetBubbleTime();
    return;
  }
  ++_bubbleCounter;
  if (bubble) bubble->SetActive(true);
  if (textBubble) textBubble->SetText(text);
  StartRoutine(HideBubble(_bubbleShowTime));
}

void PlayerController::PaintBubble(engine::Color color) {
  if (bubbleImage) bubbleImage->color = color;
  if (tipImage) tipImage->color = color;
}

engine::Routine PlayerController::HideBubble(float showSeconds) {
  // One hide at a time: a second call returns at once and leaves the bubble to the routine already
  // waiting.
  if (_hidingBubble) co_return;
  _hidingBubble = true;
  auto shown = engine::WaitForSeconds(showSeconds);
  co_await shown;
  if (_bubbleAnim) _bubbleAnim->SetTrigger(AnimationHash::Close);
  auto closing = engine::WaitForSeconds(kBubbleCloseSeconds);
  co_await closing;
  if (bubble) bubble->SetActive(false);
  // With the default times the bubble is hidden 5.8 s after it appeared, 5.5 s on show and 0.3 s
  // closing, and the next wait starts from there.
  ResetBubbleTime();
  _hidingBubble = false;
}

void PlayerController::OnLanguageChange() {
  // The line on show was in the old language. A hide already under way is left to run: it may
  // close the next bubble early.
  if (bubble) bubble->SetActive(false);
  _hidingBubble = false;
  ResetBubbleTime();
  if (TutorialManager::InTutorialMode()) StartRoutine(ShowBubbleIfTutorial());
}

engine::Routine PlayerController::ShowBubbleIfTutorial() {
  co_await engine::NextFrame();
  static constexpr const char* kStepKeys[] = {"tut.tap_more_times", "tut.open_upgrades", "tut.forge_axe_info"};
  TutorialManager* tutorial = TutorialManager::Instance.get();
  if (!tutorial) co_return;
  const int step = tutorial->CurStep();
  // Steps 1 to 3 pick keys 0 to 2, so this range and the key table must change together; other
  // steps leave the panel's text alone.
  if (step < 1 || step > 3) co_return;
  if (TutorialController* panel = tutorial->tutorialController.get())
    panel->SetDescription(InstalledContent::Translations().t(kStepKeys[step - 1]), true);
}

}  // namespace game

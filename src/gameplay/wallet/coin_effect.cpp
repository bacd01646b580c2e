#include "gameplay/wallet/coin_effect.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/wallet/wallet_manager.hpp"
#include "tutorial/tutorial_manager.hpp"

namespace game {

namespace {
// The tutorial step that ends once the coins from the first kills reach its balance.
constexpr int kFirstTutorialStep = 1;

float Smoothstep(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return std::clamp(t * t * (3 - 2 * t), 0.f, 1.f);
}
}  // namespace

void CoinEffect::OnCreated() { _self = &transform(); }

void CoinEffect::Setup(double reward) {
  _reward = reward;
  startPosition = transform().position().xy();
  timePassed = 0;
  duration = engine::Random::Range(minDuration, maxDuration);
  gameObject().SetActive(true);
}

engine::Vector2 CoinEffect::targetPosition() const {
  GameManager* loop = GameManager::Instance.get();
  if (!loop) return startPosition;  // no coin counter in this scene: the coin stays where it is
  // The counter sits on the interface, which does not move with the camera: a coin in the world
  // aims where the counter shows through the camera as it is now.
  if (gameObject().GetComponentInParent<engine::Canvas>()) return loop->CoinsTargetPosition();
  return loop->CoinsTargetPosition() + engine::Engine::current().cameraPosition;
}

void CoinEffect::OnUpdate() {
  const bool arrived = timePassed > duration;
  if (arrived) Arrive();
  const float t = duration > 0 ? timePassed / duration : 1.f;
  const engine::Vector2 at = startPosition + (targetPosition() - startPosition) * Smoothstep(t);
  _self->SetPosition(engine::Vector3(at.x, at.y, 0));
  timePassed += static_cast<float>(engine::Time::deltaTime());
}

void CoinEffect::Arrive() {
  if (WalletManager* wallet = WalletManager::Instance.get()) {
    wallet->AddSoft(_reward);
    if (TutorialManager* tutorial = TutorialManager::Instance.get())
      if (tutorial->CurStep() == kFirstTutorialStep && wallet->HasSoft(TutorialManager::kFirstStepCoins)) tutorial->FinishStep(true);
  } else {
    engine::Debug::LogError("A coin arrived with no wallet in the scene; its coins are lost");
  }
  gameObject().SetActive(false);
}

}  // namespace game

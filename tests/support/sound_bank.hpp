#pragma once
// The sound bank of a test scene: a SoundManager whose events the parts post, and a middleware that
// hands every post to the test while the rig lives. The bank is quiet by default (disabled: its own
// bus and music posts stay out of the record), so a test sees only what the parts under test play.
#include <functional>
#include <string_view>
#include <utility>

#include "engine/engine.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "platform/audio/audio_middleware.hpp"
#include "platform/service_slot.hpp"

namespace test_support {

class SoundBank final : public platform::AudioMiddleware {
 public:
  using Listener = std::function<void(std::string_view event, const engine::GameObject* on)>;
  explicit SoundBank(Listener listener) : listener_(std::move(listener)) {}

  // Adds "SoundManager" to the scene being built (call inside its build scope).
  game::SoundManager* AddTo(engine::Engine& e, bool quiet = true) {
    game::SoundManager* bank = e.Create("SoundManager")->AddComponent<game::SoundManager>();
    if (quiet) bank->SetEnabled(false);
    return bank;
  }

  void Post(std::string_view event, const engine::GameObject* on) override { listener_(event, on); }
  void StopAll() override { listener_("stop all", nullptr); }

 private:
  Listener listener_;
  platform::ServiceSlot<platform::AudioMiddleware>::Scope slot_{*this};
};

}  // namespace test_support

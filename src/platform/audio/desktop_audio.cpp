/*
 * Records each posted event first, then looks up its rule in the sound project and turns the
 * rule's action into a call on the output. Without an output, or without a matching rule, the
 * record is the sole effect.
 */
#include "platform/audio/desktop_audio.hpp"

#include "engine/object.hpp"

namespace platform {
namespace {

constexpr size_t kMaxEventName = 256;

// Caps the stored name at 256 characters; the rule lookup still gets the full name.
PostedSound Record(std::string_view event, const engine::GameObject* on) {
  return {std::string(event.substr(0, kMaxEventName)), on ? on->name() : std::string()};
}

}  // namespace

DesktopAudio::DesktopAudio(SoundProject project, AudioOutput* output) : project_(std::move(project)), output_(output) {}

void DesktopAudio::Post(std::string_view event, const engine::GameObject* on) {
  // At 10,000 records the oldest 5,000 go in one move, so the costly shift of the vector is rare.
  if (posted_.size() >= kMaxRecorded) posted_.erase(posted_.begin(), posted_.begin() + kMaxRecorded / 2);
  posted_.push_back(Record(event, on));
  if (!output_) return;
  const SoundRule* rule = project_.Find(event);
  if (!rule) return;
  using A = SoundRule::Action;
  switch (rule->action) {
    case A::Play: output_->Play(rule->SoundFor(event), rule->bus, false); break;
    case A::Loop: output_->Play(rule->SoundFor(event), rule->bus, true); break;
    case A::Stop: output_->Stop(rule->SoundFor(event)); break;
    // Mute and resume act on the whole bus and ignore the rule's sound.
    case A::Mute: output_->SetBusMuted(rule->bus, true); break;
    case A::Resume: output_->SetBusMuted(rule->bus, false); break;
  }
}

void DesktopAudio::StopAll() {
  ++stopAllCount_;
  if (output_) output_->StopAll();
}

void RecordingAudio::Post(std::string_view event, const engine::GameObject* on) { posted.push_back(Record(event, on)); }

}  // namespace platform

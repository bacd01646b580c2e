/*
 * Turns the axe damage in the save into a picture for the shadows, after loading and after each
 * successful forge, and lends the same lookup to other callers through Instance. GetAxe chooses a
 * picture number from the content and Picture checks it against the scene's list.
 */
#include "gameplay/player/player_manager.hpp"

#include <algorithm>
#include <string>

#include "core/setup_singleton.hpp"
#include "data/data_manager.hpp"
#include "data/installed_content.hpp"
#include "engine/log.hpp"

namespace game {
namespace {

// Returns a copy, so GetAxe can sort it without disturbing the content; a missing list counts as
// empty.
std::vector<AxeData> ContentAxes() { return InstalledContent::Settings().axes.value_or(std::vector<AxeData>{}); }

}  // namespace

void PlayerManager::OnCreated() { SetupSingleton(this, Instance, false); }

void PlayerManager::OnEnabled() {
  listeners_.Listen<&PlayerManager::UpdateAxe>(EventManagerEnum::DATA_LOADED, this);
  listeners_.Listen<&PlayerManager::UpdateAxe>(EventManagerEnum::FORGE_SUCCESS, this);
}

engine::Sprite PlayerManager::GetAxe(double damage) const {
  std::vector<AxeData> byThreshold = ContentAxes();
  // Equal thresholds keep the content's order.
  std::stable_sort(byThreshold.begin(), byThreshold.end(),
                   [](const AxeData& a, const AxeData& b) { return a.damage > b.damage; });
  // With thresholds 0, 10 and 50 and a damage of 30, the sorted list reads 50, 10, 0 and the
  // search stops at 10.
  const auto reached = std::find_if(byThreshold.begin(), byThreshold.end(),
                                    [damage](const AxeData& entry) { return entry.damage <= damage; });
  return Picture(reached == byThreshold.end() ? 0 : reached->axe);
}

engine::Sprite PlayerManager::Picture(int number) const {
  if (number >= 0 && size_t(number) < axes.size()) return axes[size_t(number)];
  engine::Debug::LogWarning("the scene has no axe picture number " + std::to_string(number) + " of " +
                            std::to_string(axes.size()));
  return nullptr;
}

void PlayerManager::PlayShadow(float normalizedTime) {
  for (const engine::Ref<ShadowController>& shadow : shadows) {
    if (shadow && !shadow->IsActive()) {
      shadow->Setup(normalizedTime);
      return;
    }
  }
}

void PlayerManager::UpdateAxe() {
  const SaveData* save = DataManager::SaveInUse();
  if (!save) return;
  const engine::Sprite picture = GetAxe(save->axeDamageV2);
  if (!picture) return;
  // Hidden shadows get the picture too, so they already carry the right axe when PlayShadow wakes
  // them.
  for (const engine::Ref<ShadowController>& shadow : shadows)
    if (shadow) shadow->UpdateAxe(picture);
}

}  // namespace game

#include "screens/map/ui_popup_map.hpp"

#include <string>

#include "core/rect_extension.hpp"
#include "data/data_manager.hpp"
#include "gameplay/enemy/enemy_content.hpp"
#include "gameplay/sound/sound_manager.hpp"
#include "screens/map/ui_button_map.hpp"

namespace game {

void UIPopupMap::OnCreated() {
  UIPopup::OnCreated();
  OnMessage(kScrollToTargetEvent, [this] { ScrollToTarget(); });
}

void UIPopupMap::Show() {
  if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayMapMusic();
  SoundManager::Post(&SoundManager::Map_select, gameObject());
  if (!mapCoords) {
    mapCoords.emplace();
    if (engine::GameObject* nodes = templateMap.get()) {
      for (size_t i = 0; i < nodes->childCount(); ++i) {
        const engine::Transform& node = nodes->child(i)->transform();
        if (node.isRect()) mapCoords->push_back(node.anchoredPosition());
      }
    }
  }
  SetupButtons();
  UIPopup::Show();
}

void UIPopupMap::SetupButtons() {
  engine::GameObject* container = containerMap.get();
  if (!container) return;
  engine::Engine& engine = engine::Engine::current();
  // Destroying takes a child out of the list at once.
  while (container->childCount() > 0) engine.Destroy(container->child(container->childCount() - 1));

  const int count = EnemyContent::EnemyCount();
  const SaveData* save = DataManager::SaveInUse();
  for (int i = 0; i < count && size_t(i) < mapCoords->size(); ++i) {
    engine::GameObject* copy = engine.Instantiate(buttonMapTemplate, container);
    copy->SetName("MapLevelButton" + std::to_string(i + 1));
    UIButtonMap* button = copy->GetComponent<UIButtonMap>();
    if (!button) continue;
    button->Setup(i, *EnemyContent::EnemyAt(i), (*mapCoords)[size_t(i)]);
    // Left alone when the current level has no button: the map then opens where it was.
    if (save && i == save->curLevel) target = copy;
  }
}

void UIPopupMap::ScrollToTarget() {
  engine::ScrollRect* scroll = scrollRect.get();
  engine::GameObject* current = target.get();
  if (!scroll || !current || current->markedForDestruction()) return;
  RectExtension::ScrollToCenter(*scroll, current);
}

void UIPopupMap::Close() {
  // A second close during the close animation (the cross, then a level) would bring the ambience
  // and its sound again.
  if (!TakeClose()) return;
  if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayAmbienceMain();
  SoundManager::Post(&SoundManager::Map_unselect, gameObject());
  UIPopup::Close();
}

}  // namespace game

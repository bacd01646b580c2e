/*
 * Polls the save trouble each frame and redraws the strip only when it differs from the one last
 * drawn. One table turns a trouble into its translation key and its English fallback.
 */
#include "ui/hud/ui_saving_notice.hpp"

#include "data/installed_content.hpp"

namespace game {

namespace {

using Trouble = DataManager::SaveTrouble;

struct Notice {
  Trouble trouble;
  const char* key;
  const char* english;  // for a content whose table lacks the key
};
// Refresh shows the strip for every trouble but None, so a trouble without a row here would bring
// up a strip with no text.
constexpr Notice kNotices[] = {
    {Trouble::FolderNotWritable, "saving_off.folder_not_writable",
     "Your progress is not being saved: the save cannot be written to the data folder."},
    {Trouble::SaveUnopenable, "saving_off.save_unopenable",
     "Your progress is not being saved: the save file cannot be opened."},
    {Trouble::SaveUnreadable, "saving_off.save_unreadable",
     "Your progress is not being saved: the save file was damaged and has no copy."},
};

const Notice* Find(Trouble trouble) {
  for (const Notice& notice : kNotices)
    if (notice.trouble == trouble) return &notice;
  return nullptr;
}

Trouble Current() {
  // Without a manager there is no trouble to report, and the strip stays hidden.
  const DataManager* manager = DataManager::Instance.get();
  return manager ? manager->saveTrouble() : Trouble::None;
}

}  // namespace

const char* UISavingNotice::KeyFor(Trouble trouble) {
  const Notice* notice = Find(trouble);
  return notice ? notice->key : nullptr;
}

std::string UISavingNotice::TextFor(Trouble trouble) {
  const Notice* notice = Find(trouble);
  if (!notice) return {};
  // A missing key shows as itself.
  std::string translated = InstalledContent::Translations().t(notice->key);
  return translated == notice->key ? notice->english : translated;
}

void UISavingNotice::OnEnabled() {
  // OnUpdate compares troubles only, so a language change has to redraw through this event.
  listeners_.Listen<&UISavingNotice::Refresh>(EventManagerEnum::LANGUAGE_CHANGED, this);
  Refresh();
}

void UISavingNotice::OnUpdate() {
  if (Current() != shown_) Refresh();
}

void UISavingNotice::Refresh() {
  // Recorded even when the label or strip is unset; otherwise OnUpdate would call Refresh again
  // every frame.
  shown_ = Current();
  if (engine::Label* label = text.get()) label->SetText(TextFor(shown_));
  if (engine::GameObject* o = strip.get()) o->SetActive(shown_ != Trouble::None);
}

}  // namespace game

/*
 * Presents one tutorial step at a time by switching scene objects, anchoring the panel and placing
 * the pointer. Setup keeps a copy of the step and builds its look before it runs the step's
 * action, which may then change the pointer or text. FinishStep reads that copy to decide whether
 * the manager is told. An unset scene reference just leaves its piece out.
 */
#include "tutorial/tutorial_controller.hpp"

#include "tutorial/tutorial_manager.hpp"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void TutorialController::Setup(const TutorialStep& step) {
  _step = step;
  SetShown(buttonFinish, step.autoFinish);
  SetShown(button, step.autoFinish);
  SetShown(panel, true);
  SetTranslations();
  UpdatePosition(step.tutorialPosition);
  if (!step.action) {
    HidePointer();
    return;
  }
  // Shown before the action runs, so that an action with nothing to point at can hide it again.
  ShowPointer();
  // The action may reach back into the manager and replace the step shown here.
  const std::function<void(bool)> action = step.action;
  action(true);
}

void TutorialController::SetTranslations() {
  if (_step) SetDescription(_step->description, true);
}

void TutorialController::UpdatePosition(TutorialPosition position) {
  engine::GameObject* rect = _tutorialRect.get();
  if (!rect) return;
  engine::Transform& t = rect->transform();
  t.ForceUpdateRectTransforms();
  // The horizontal offset is kept in each case; only the anchors and the vertical offset change.
  const float x = t.anchoredPosition().x;
  // Anchor height 1 is the parent's top edge and 0 its bottom edge, so -400 lies 400 units below
  // the top and 450 lies 450 units above the bottom.
  switch (position) {
    case TutorialPosition::Top:
      t.SetAnchors({0.5f, 1}, {0.5f, 1});
      t.SetAnchoredPosition({x, -400});
      break;
    case TutorialPosition::Middle:
      t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      t.SetAnchoredPosition({x, 0});
      break;
    case TutorialPosition::Bottom:
      t.SetAnchors({0.5f, 0}, {0.5f, 0});
      t.SetAnchoredPosition({x, 450});
      break;
    default: t.SetAnchoredPosition({x, 0}); break;
  }
}

void TutorialController::SetDescription(const std::string& desc, bool bubbleGrolmSpeaks) {
  if (bubbleGrolmSpeaks) {
    SetShown(descriptionObject, false);
    // The manager's actions often send the text Setup has just set; an unchanged text is not
    // assigned again.
    if (engine::Label* bubble = descriptionGrolmSpeaks.get(); bubble && bubble->GetParsedText() != desc)
      bubble->SetText(desc);
    StartRoutine(DelayGrolmSpeaks());
    return;
  }
  SetShown(descriptionGrolmSpeaksObject, false);
  if (engine::Label* box = description.get()) box->SetText(desc);
  SetShown(descriptionObject, true);
}

engine::Routine TutorialController::DelayGrolmSpeaks() {
  co_await engine::NextFrame();
  SetShown(descriptionGrolmSpeaksObject, true);
}

void TutorialController::HideDescription() {
  SetShown(descriptionObject, false);
  SetShown(descriptionGrolmSpeaksObject, false);
}

void TutorialController::MovePointer(engine::Vector3 worldPosition) {
  ShowPointer();
  if (engine::GameObject* pointer = pointerUI.get()) pointer->transform().SetPosition(worldPosition);
}

void TutorialController::ShowPointer() { SetShown(pointerUI, true); }
void TutorialController::HidePointer() { SetShown(pointerUI, false); }

void TutorialController::ShowTutorial() {
  ShowPointer();
  SetShown(panel, true);
}

void TutorialController::HideTutorial() {
  HidePointer();
  SetShown(panel, false);
}

void TutorialController::FinishStep() {
  HideTutorial();
  // For any other step a call only hides the panel, and the step stays unfinished.
  if (_step && _step->autoFinish)
    if (TutorialManager* manager = TutorialManager::Instance.get()) manager->FinishStep(true);
}

}  // namespace game

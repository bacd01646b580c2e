#pragma once
// The records of the tutorial: its steps as the manager builds them, and the scene's lists of what
// each step switches off and where its pointer goes in the upgrade screen.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/save/upgrade_type.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"
#include "engine/ui/widgets.hpp"

namespace game {

// Step ids, also as they are saved.
enum class TutorialStepEnum : int32_t { TAP_MORE_TIMES = 1, OPEN_UPGRADES = 2, FORGE_AXE = 3, GOOD_LUCK = 4 };
// Where the panel is anchored.
enum class TutorialPosition : int32_t { Top = 0, Middle = 1, Bottom = 2 };
// A face each step carries; nothing shows it.
enum class TutorialCharacterFace : int32_t { Normal = 0, Angry = 1, Panic = 2 };
enum class PointerType : int32_t { None = 0, Game = 1, UI = 2 };

struct TutorialStep {
  // Position comes before the face here, unlike the fields.
  TutorialStep(int id, bool autoFinish, bool autoContinue, bool info, TutorialPosition tutorialPosition,
               TutorialCharacterFace characterFace, std::string description, std::function<void(bool)> action)
      : id(id),
        autoFinish(autoFinish),
        autoContinue(autoContinue),
        info(info),
        characterFace(characterFace),
        tutorialPosition(tutorialPosition),
        description(std::move(description)),
        action(std::move(action)) {}

  int id;
  bool autoFinish;    // the panel shows its finish buttons, which end the step
  bool autoContinue;  // the next step may follow this one by its timer
  bool info;          // does not count towards the tutorial and is never the pending step
  TutorialCharacterFace characterFace;
  TutorialPosition tutorialPosition;
  std::string description;  // already translated
  std::function<void(bool)> action;  // run with true when the step is shown; may be empty
};

// What one step switches off from its timer's start until it finishes. Entries whose object is gone
// are passed over.
struct TutorialObjects {
  TutorialStepEnum step = TutorialStepEnum::TAP_MORE_TIMES;
  std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
  std::vector<engine::Ref<engine::Button>> buttonsToDisable;
  std::vector<engine::Ref<engine::BoxCollider2D>> collidersToDisable;
};

// The upgrade screen's tab and buy button of one upgrade kind, where its tutorial step points.
struct TutUpgradePopupToggle {
  UpgradeType upgradeType = UpgradeType::MinDamage;
  engine::Ref<engine::GameObject> categoryToggle;
  engine::Ref<engine::GameObject> upgradeButton;
};

// Kept with the records; nothing uses it.
struct TutorialStepTarget {
  TutorialStepTarget(std::string pointerObject, PointerType pointerType)
      : pointerObject(std::move(pointerObject)), pointerType(pointerType) {}
  std::string pointerObject;
  PointerType pointerType;
};

}  // namespace game

#pragma once
// A tutorial manager for rigs whose code reads the tutorial's state: added to the rig's engine,
// and put at a step the way the manager starts one of its own.
#include "engine/engine.hpp"
#include "tutorial/tutorial_manager.hpp"

namespace test_support {

inline game::TutorialManager* AddTutorialManager(engine::Engine& e) {
  engine::Engine::BuildScope scope(e);
  return e.Create("TutorialManager")->AddComponent<game::TutorialManager>();
}

// Starts a step with this id: the tutorial runs and the step is the current one.
inline void StartTutorialStep(game::TutorialManager& tutorial, int id) {
  tutorial.ExecuteTutorialStep(game::TutorialStep(id, false, true, false, game::TutorialPosition::Top,
                                                  game::TutorialCharacterFace::Normal, "", nullptr));
}

}  // namespace test_support

#pragma once
// The first thing a player sees: the forest backdrop, the title and a bar that fills while the
// game starts.
#include "engine/engine.hpp"
#include "engine/ui/widgets.hpp"

namespace scenes {

// Moves a horizontal fill from empty to full over `seconds` of real time.
class LoadingBar : public engine::Component {
 public:
  engine::Image* fill = nullptr;
  double seconds = 2;

 protected:
  void OnUpdate() override;

 private:
  double elapsed_ = 0;
};

// Builds the loading screen's canvas at the top level of the active scene.
engine::GameObject* BuildLoadingScreen(engine::Engine& engine);

}  // namespace scenes

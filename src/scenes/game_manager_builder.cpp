#include "scenes/game_manager_builder.hpp"

#include <utility>

namespace scenes {

game::GameManager* BuildGameManager(engine::Engine& e, engine::GameObject* parent, GameManagerFields fields) {
  engine::GameObject* object = e.Create("GameManager", parent);
  auto* loop = object->AddComponent<game::GameManager>();
  loop->coins = fields.coins;
  loop->cauldron = fields.cauldron;
  loop->environments = std::move(fields.environments);
  // Until the level's environment is switched in, the forest is what shows.
  for (const game::EnvironmentModel& model : loop->environments)
    if (engine::GameObject* background = model.background.get())
      background->SetActive(model.type == game::EnvironmentType::forest);
  return loop;
}

}  // namespace scenes

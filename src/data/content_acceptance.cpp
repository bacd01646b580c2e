/*
 * Runs its tests in a fixed order and returns the first reason for refusal. The order matters:
 * each pointer is tested before a later line reads through it.
 */
#include "data/content_acceptance.hpp"

namespace game {

ContentAcceptance CheckContent(const GameMasterData& content) {
  auto refuse = [](std::string reason) { return ContentAcceptance{false, std::move(reason)}; };
  // The required version itself passes: 37 is accepted, 36 is refused.
  if (content.version < kRequiredContentVersion) return refuse("content version below the required one");
  if (!content.gameData) return refuse("no game data");
  const GameData& data = *content.gameData;
  if (!data.settings) return refuse("no settings");
  if (!data.translations) return refuse("no translations");
  if (!data.enemies || !data.enemiesStats) return refuse("no enemy list");
  // Only the lengths are compared, so two empty lists pass.
  if (data.enemies->size() != data.enemiesStats->size()) return refuse("enemy list and enemy statistics differ in length");
  return {true, {}};
}

}  // namespace game

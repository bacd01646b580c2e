#pragma once
// Whether a read document can run the game: the test start-up applies to a downloaded or cached
// document, and which the built-in document passes as well.
#include <string>

#include "data/content_records.hpp"

namespace game {

constexpr int kRequiredContentVersion = 37;

struct ContentAcceptance {
  bool accepted = false;
  std::string reason;  // why not, for the log
};

// Version at least 37, the content proper with its settings and translations, and as many
// enemy statistics as enemies.
ContentAcceptance CheckContent(const GameMasterData& content);

}  // namespace game

/*
 * Holds the one shared set, built on first use; a reset assigns over it, so references already
 * taken stay valid.
 */
#include "core/seams.hpp"

namespace game {

UnbuiltParts& Seams() {
  static UnbuiltParts parts;
  return parts;
}

void ResetSeams() { Seams() = UnbuiltParts{}; }

}  // namespace game

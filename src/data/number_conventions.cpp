#include "data/number_conventions.hpp"

namespace game {
namespace {
NumberConventions& Storage() {
  static NumberConventions conventions;
  return conventions;
}
}  // namespace

const NumberConventions& NumberConventions::Current() { return Storage(); }
void NumberConventions::SetCurrent(NumberConventions conventions) { Storage() = std::move(conventions); }

}  // namespace game

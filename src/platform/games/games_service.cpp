/*
 * Maps each saved-game status to fixed text; a value outside the enum, which takes a cast to make,
 * falls past the switch and reads as InternalError.
 */
#include "platform/games/games_service.hpp"

namespace platform {

std::string_view SavedGameStatusName(SavedGameStatus status) {
  switch (status) {
    case SavedGameStatus::Success: return "Success";
    case SavedGameStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameStatus::BadInputError: return "BadInputError";
    case SavedGameStatus::InternalError: return "InternalError";
    case SavedGameStatus::TimeoutError: return "TimeoutError";
  }
  return "InternalError";
}

}  // namespace platform

/*
 * Turns a reason why initialisation failed into its enumerator's name as constant text, with
 * "Unknown" for a value outside the enum.
 */
#include "platform/store/store.hpp"

namespace platform {

const char* ReasonName(InitFailureReason reason) {
  switch (reason) {
    case InitFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitFailureReason::AppNotKnown: return "AppNotKnown";
  }
  return "Unknown";
}

}  // namespace platform

#pragma once
// The attribution service: named events, bare or with a list of arguments (texts or numbers), and
// a custom user id. Fire and forget, main thread.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class AttributionService {
 public:
  using Argument = std::variant<std::string, double>;

  virtual ~AttributionService() = default;

  virtual void TrackEvent(std::string_view name) = 0;
  virtual void TrackEvent(std::string_view name, const std::vector<Argument>& arguments) = 0;
  virtual void SetCustomUserId(std::string_view userId) = 0;
  // The purchase record of one store order: its transaction id and the ids of what it bought.
  virtual void TrackPurchase(std::string_view transactionId, const std::vector<std::string>& productIds) = 0;
};

}  // namespace platform

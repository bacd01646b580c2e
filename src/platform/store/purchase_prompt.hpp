#pragma once
// The buy-or-cancel question the local store asks before it charges for a product. The app draws it;
// the answer may come frames later, always on the main thread.
#include <functional>
#include <string>

namespace platform {

class PurchasePrompt {
 public:
  using Answer = std::function<void(bool buy)>;
  virtual ~PurchasePrompt() = default;
  virtual void Ask(const std::string& productId, const std::string& priceText, Answer answer) = 0;
};

}  // namespace platform

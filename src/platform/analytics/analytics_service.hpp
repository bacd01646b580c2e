#pragma once
// The product-analytics service: named events, without parameters, with one numeric parameter or
// with a list of text parameters, its own login event and a user id. Fire and forget, main thread.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class AnalyticsService {
 public:
  using TextParams = std::vector<std::pair<std::string, std::string>>;
  // The service's own names of its standard price and currency parameters.
  static constexpr std::string_view kPriceParam = "price";
  static constexpr std::string_view kCurrencyParam = "currency";

  virtual ~AnalyticsService() = default;

  virtual void SetCollectionEnabled(bool enabled) = 0;
  // The service's standard login event.
  virtual void LogLogin() = 0;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::string_view parameter, double value) = 0;
  virtual void LogEvent(std::string_view name, const TextParams& parameters) = 0;
  virtual void SetUserId(std::string_view userId) = 0;
};

}  // namespace platform

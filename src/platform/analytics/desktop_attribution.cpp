#include "platform/analytics/desktop_attribution.hpp"

#include <chrono>
#include <string>

#include "engine/log.hpp"

namespace platform {

using nlohmann::json;

void DesktopAttribution::Write(json record) {
  record["service"] = "attribution";
  record["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  file_.Append(record);
  engine::Debug::Log("Attribution: " + record.dump(-1, ' ', false, json::error_handler_t::replace));
}

void DesktopAttribution::TrackEvent(std::string_view name) {
  Write({{"kind", "event"}, {"name", std::string(name)}, {"args", json::array()}});
}

void DesktopAttribution::TrackEvent(std::string_view name, const std::vector<Argument>& arguments) {
  json args = json::array();
  for (const Argument& argument : arguments) std::visit([&args](const auto& value) { args.push_back(value); }, argument);
  Write({{"kind", "event"}, {"name", std::string(name)}, {"args", std::move(args)}});
}

void DesktopAttribution::SetCustomUserId(std::string_view userId) {
  Write({{"kind", "custom_user_id"}, {"id", std::string(userId)}});
}

}  // namespace platform

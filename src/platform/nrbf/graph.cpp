/*
 * Looks up a member's value by a linear search through names that run parallel to the values.
 */
#include "platform/nrbf/graph.hpp"

namespace platform::nrbf {

const Value* ClassObject::Member(std::string_view name) const {
  for (size_t i = 0; i < info->memberNames.size() && i < values.size(); ++i)
    if (info->memberNames[i] == name) return &values[i];
  return nullptr;
}

}  // namespace platform::nrbf

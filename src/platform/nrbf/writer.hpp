#pragma once
// Writes an object graph as an MS-NRBF stream the way the platform's binary formatter does: the
// header, each library before the first record that needs it, the root's class record, then every
// referenced object once, in the order first referenced, strings and value types inline.
#include <cstdint>
#include <vector>

#include "platform/nrbf/graph.hpp"

namespace platform::nrbf {

// Throws std::invalid_argument for a graph the format cannot express (a value that does not match
// its member's declared type, a reference out of range).
std::vector<uint8_t> WriteGraph(const Graph& graph);

}  // namespace platform::nrbf

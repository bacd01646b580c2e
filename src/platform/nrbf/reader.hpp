#pragma once
// Reads an MS-NRBF stream into an object graph. The reader creates no objects of named types: it only
// records classes, strings and arrays, so the application decides what the graph means. Every length
// and count is checked against the bytes left before anything is allocated, nesting and totals are
// limited, and every violation throws FormatError.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/nrbf/graph.hpp"

namespace platform::nrbf {

struct ReadLimits {
  size_t maxBytes = size_t(8) << 20;  // the whole stream
  int maxDepth = 32;                  // records nested inside member values
  size_t maxValues = size_t(1) << 20; // members and array elements of all objects together
};

Graph ReadGraph(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace platform::nrbf

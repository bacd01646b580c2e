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

// Where the graph's texts live: copied into the graph's text store, or, for a caller that keeps the
// stream's bytes for as long as the graph, in those bytes (a text that needed mending is copied).
enum class Texts { Copied, InStream };

Graph ReadGraph(std::span<const uint8_t> bytes, const ReadLimits& limits = {}, Texts texts = Texts::Copied);

}  // namespace platform::nrbf

#pragma once
// Object ids of a stream to positions in the graph being read. Writers number objects from 1 up
// and inline value types from -1 down, so ids up to a bound (the stream's size: every object takes
// bytes) live in plain tables; any other id a writer may choose goes to a map.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::nrbf {

class IdIndex {
 public:
  explicit IdIndex(size_t denseLimit) : denseLimit_(denseLimit) {}

  // False when the id is taken already.
  bool Add(int32_t id, uint32_t position) {
    if (Dense(id)) {
      std::vector<uint32_t>& table = id > 0 ? positive_ : negative_;
      const size_t slot = Slot(id);
      if (slot >= table.size()) table.resize(std::min(std::max(slot + 1, table.size() * 2), denseLimit_ + 1), kFree);
      if (table[slot] != kFree) return false;
      table[slot] = position;
      return true;
    }
    return others_.emplace(id, position).second;
  }

  std::optional<uint32_t> Find(int32_t id) const {
    if (Dense(id)) {
      const std::vector<uint32_t>& table = id > 0 ? positive_ : negative_;
      const size_t slot = Slot(id);
      if (slot >= table.size() || table[slot] == kFree) return std::nullopt;
      return table[slot];
    }
    auto it = others_.find(id);
    if (it == others_.end()) return std::nullopt;
    return it->second;
  }

 private:
  static constexpr uint32_t kFree = UINT32_MAX;

  static size_t Slot(int32_t id) { return id > 0 ? size_t(id) : size_t(-int64_t(id)); }
  bool Dense(int32_t id) const { return id != 0 && Slot(id) <= denseLimit_; }

  size_t denseLimit_;
  std::vector<uint32_t> positive_, negative_;  // by the id's magnitude
  std::unordered_map<int32_t, uint32_t> others_;
};

}  // namespace platform::nrbf

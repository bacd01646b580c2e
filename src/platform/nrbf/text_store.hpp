#pragma once
// The characters of a graph's texts, kept in a few large blocks instead of one allocation per text.
// Texts are never moved once kept, so views of them stay valid while the store lives, also when the
// store itself is moved.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::nrbf {

class TextStore {
 public:
  TextStore() = default;
  // A moved-from store starts afresh rather than write into blocks it gave away.
  TextStore(TextStore&& other) noexcept { *this = std::move(other); }
  TextStore& operator=(TextStore&& other) noexcept {
    blocks_ = std::move(other.blocks_);
    next_ = std::exchange(other.next_, nullptr);
    left_ = std::exchange(other.left_, 0);
    return *this;
  }

  // Room for this many characters in one block, when a caller knows about how many will come.
  void Reserve(size_t chars) {
    if (chars > left_) NewBlock(chars);
  }

  // A copy of `text` in the store.
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > left_) NewBlock(std::max(text.size(), MinBlock));
    char* at = next_;
    std::memcpy(at, text.data(), text.size());
    next_ += text.size();
    left_ -= text.size();
    return {at, text.size()};
  }

 private:
  static constexpr size_t MinBlock = 4096;

  void NewBlock(size_t chars) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(chars));
    next_ = blocks_.back().get();
    left_ = chars;
  }

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  size_t left_ = 0;
};

}  // namespace platform::nrbf

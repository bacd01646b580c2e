#include "data/guid.hpp"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <random>

namespace game {
namespace {

std::array<uint8_t, 16> RandomBytes() {
  std::array<uint8_t, 16> bytes{};
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n <= 0) break;
    got += size_t(n);
  }
  if (got < bytes.size()) {
    // getrandom is always there on the systems we run on; keep a sound fallback all the same.
    std::random_device device;
    for (auto& b : bytes) b = uint8_t(device());
  }
  return bytes;
}

}  // namespace

std::string NewGuidText() {
  auto bytes = RandomBytes();
  bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);  // the standard variant
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace game

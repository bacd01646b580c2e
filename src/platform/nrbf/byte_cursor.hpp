#pragma once
// Bounds-checked little-endian reading from a byte span; running past the end throws FormatError.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "platform/nrbf/graph.hpp"

namespace platform::nrbf {

class ByteCursor {
 public:
  explicit ByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t remaining() const { return bytes_.size() - pos_; }

  uint8_t Byte() {
    Need(1);
    return bytes_[pos_++];
  }
  template <class T>
  T Raw() {
    Need(sizeof(T));
    std::array<uint8_t, sizeof(T)> raw;
    std::memcpy(raw.data(), bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return std::bit_cast<T>(raw);
  }
  int32_t Int32() { return Raw<int32_t>(); }

  // A count or length that must not be negative and, at `minBytesEach` bytes per item, must fit
  // in what is left of the stream.
  size_t Count(size_t minBytesEach) {
    const int32_t n = Int32();
    if (n < 0) throw FormatError("negative length");
    if (minBytesEach != 0 && size_t(n) > remaining() / minBytesEach) throw FormatError("length beyond the stream");
    return size_t(n);
  }

  // A length-prefixed UTF-8 string: 7 bits per length byte, low group first, at most 5 bytes.
  std::string LengthPrefixed() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) throw FormatError("string length too long");
      const uint8_t b = Byte();
      length |= uint32_t(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    Need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    if (!ValidUtf8(text)) throw FormatError("string is not UTF-8");
    return text;
  }

  // One UTF-8 encoded character, as its code point.
  uint32_t Utf8Char() {
    const uint8_t lead = Byte();
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) throw FormatError("bad character");
    std::string text(1, char(lead));
    for (int i = 0; i < extra; ++i) text.push_back(char(Byte()));
    if (!ValidUtf8(text)) throw FormatError("bad character");
    uint32_t c = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) c = (c << 6) | (uint8_t(text[size_t(i)]) & 0x3F);
    return c;
  }

 private:
  void Need(size_t n) const {
    if (n > remaining()) throw FormatError("unexpected end of stream");
  }

  static bool ValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
      const uint8_t b = uint8_t(text[i]);
      size_t extra;
      uint32_t c;
      if (b < 0x80) {
        ++i;
        continue;
      } else if ((b & 0xE0) == 0xC0) {
        extra = 1, c = b & 0x1F;
      } else if ((b & 0xF0) == 0xE0) {
        extra = 2, c = b & 0x0F;
      } else if ((b & 0xF8) == 0xF0) {
        extra = 3, c = b & 0x07;
      } else {
        return false;
      }
      if (text.size() - i <= extra) return false;
      for (size_t k = 1; k <= extra; ++k) {
        const uint8_t cont = uint8_t(text[i + k]);
        if ((cont & 0xC0) != 0x80) return false;
        c = (c << 6) | (cont & 0x3F);
      }
      static constexpr uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
      if (c < Smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
      i += extra + 1;
    }
    return true;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace platform::nrbf

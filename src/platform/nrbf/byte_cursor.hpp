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
  // Malformed sequences become U+FFFD, as the platform's own decoder makes them. Texts are taken
  // in whole runs of well-formed bytes; an all-ASCII text, the common case, in one step.
  std::string LengthPrefixed() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) throw FormatError("string length too long");
      const uint8_t b = Byte();
      length |= uint32_t(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    Need(length);
    const std::span<const uint8_t> raw = bytes_.subspan(pos_, length);
    pos_ += length;
    const char* chars = reinterpret_cast<const char*>(raw.data());
    size_t i = AsciiPrefix(raw);
    if (i == raw.size()) return std::string(chars, raw.size());
    std::string text;
    text.reserve(length);
    size_t run = 0;  // start of the well-formed bytes not yet taken
    while (i < raw.size()) {
      if (raw[i] < 0x80) {
        ++i;
        continue;
      }
      if (const size_t n = SequenceLength(raw.subspan(i)); n != 0) {
        i += n;
        continue;
      }
      text.append(chars + run, i - run);
      text += "\xEF\xBF\xBD";
      run = ++i;
    }
    text.append(chars + run, i - run);
    return text;
  }

  // One UTF-8 encoded character, as its code point.
  uint32_t Utf8Char() {
    Need(1);
    const size_t n = SequenceLength(bytes_.subspan(pos_));
    if (n == 0) throw FormatError("bad character");
    uint32_t c = n == 1 ? bytes_[pos_] : bytes_[pos_] & (0x3F >> (n - 1));
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (bytes_[pos_ + k] & 0x3F);
    pos_ += n;
    return c;
  }

 private:
  void Need(size_t n) const {
    if (n > remaining()) throw FormatError("unexpected end of stream");
  }

  // How many bytes at the start of `text` are ASCII, eight at a time.
  static size_t AsciiPrefix(std::span<const uint8_t> text) {
    size_t i = 0;
    for (uint64_t word; i + 8 <= text.size(); i += 8) {
      std::memcpy(&word, text.data() + i, 8);
      if (word & 0x8080808080808080u) break;
    }
    while (i < text.size() && text[i] < 0x80) ++i;
    return i;
  }

  // The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is malformed
  // (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
  static size_t SequenceLength(std::span<const uint8_t> text) {
    const uint8_t lead = text[0];
    if (lead < 0x80) return 1;
    size_t extra;
    uint32_t c;
    if ((lead & 0xE0) == 0xC0) extra = 1, c = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) extra = 2, c = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) extra = 3, c = lead & 0x07;
    else return 0;
    if (text.size() <= extra) return 0;
    for (size_t k = 1; k <= extra; ++k) {
      if ((text[k] & 0xC0) != 0x80) return 0;
      c = (c << 6) | (text[k] & 0x3F);
    }
    static constexpr uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < Smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return extra + 1;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace platform::nrbf

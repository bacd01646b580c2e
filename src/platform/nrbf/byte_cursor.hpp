#pragma once
// Bounds-checked little-endian reading from a byte span; running past the end throws FormatError.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/nrbf/graph.hpp"
#include "platform/nrbf/text_store.hpp"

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
  // Malformed sequences become U+FFFD, as the platform's own decoder makes them.
  std::string LengthPrefixed() {
    const std::string_view raw = LengthPrefixedBytes();
    const size_t good = WellFormedPrefix(raw);
    return good == raw.size() ? std::string(raw) : Repaired(raw, good);
  }
  // The same as a view: of the stream's bytes when `inStream` and the text is well-formed, the
  // common case; otherwise of a copy kept in `store`.
  std::string_view LengthPrefixed(TextStore& store, bool inStream) {
    const std::string_view raw = LengthPrefixedBytes();
    const size_t good = WellFormedPrefix(raw);
    if (good != raw.size()) return store.Keep(Repaired(raw, good));
    return inStream ? raw : store.Keep(raw);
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

  // The bytes of a length-prefixed string, not yet checked.
  std::string_view LengthPrefixedBytes() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) throw FormatError("string length too long");
      const uint8_t b = Byte();
      length |= uint32_t(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    Need(length);
    const std::string_view raw(reinterpret_cast<const char*>(bytes_.data()) + pos_, length);
    pos_ += length;
    return raw;
  }

  static std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  }

  // How many bytes at the start of `text` are well-formed UTF-8: ASCII is checked eight bytes at a
  // time, as most texts are ASCII throughout.
  static size_t WellFormedPrefix(std::string_view text) {
    const std::span<const uint8_t> raw = Bytes(text);
    size_t i = 0;
    for (uint64_t word; i + 8 <= raw.size(); i += 8) {
      std::memcpy(&word, raw.data() + i, 8);
      if (word & 0x8080808080808080u) break;
    }
    while (i < raw.size()) {
      const size_t n = raw[i] < 0x80 ? 1 : SequenceLength(raw.subspan(i));
      if (n == 0) break;
      i += n;
    }
    return i;
  }

  // `text` with each malformed byte from `good` on replaced by U+FFFD, taken in runs of well-formed bytes.
  static std::string Repaired(std::string_view text, size_t good) {
    std::string repaired;
    repaired.reserve(text.size() + 2 * (text.size() - good));
    while (good < text.size()) {
      repaired.append(text.substr(0, good));
      repaired += "\xEF\xBF\xBD";
      text.remove_prefix(good + 1);
      good = WellFormedPrefix(text);
    }
    repaired.append(text);
    return repaired;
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

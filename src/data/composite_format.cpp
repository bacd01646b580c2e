/*
 * Expands a format text in one pass from left to right, copying plain characters and replacing
 * items with formatted arguments. The main loop consumes an opening brace and hands the same
 * parser to the item reader, which leaves it just after the closing brace. The value is then
 * formatted, padded and appended. A failed step returns nothing at all, never a partly filled
 * text.
 */
#include "data/composite_format.hpp"

#include <cstdlib>

#include "data/numeric_format.hpp"

namespace game {
namespace {

// A cursor over the text. It holds only a view, so the text must outlive the parser and the format
// pieces cut from it.
class ItemParser {
 public:
  explicit ItemParser(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The zero at the end matches no digit, brace or blank, so the callers' tests fail there without
  // a bounds check of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Skip() { ++pos_; }
  void SkipBlanks() {
    while (Peek() == ' ') ++pos_;
  }
  // Reads a decimal number no greater than `limit`.
  std::optional<int> Number(int limit) {
    if (Peek() < '0' || Peek() > '9') return std::nullopt;
    int value = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      value = value * 10 + (Peek() - '0');
      // Checked after each digit, so a long run of digits is refused before the int can overflow.
      if (value > limit) return std::nullopt;
      ++pos_;
    }
    return value;
  }
  // The format text of an item, up to its closing brace.
  std::optional<std::string_view> FormatText() {
    size_t start = pos_;
    while (!AtEnd() && Peek() != '}') {
      // An opening brace inside a format text is refused; items do not nest and there is no escape
      // for it here.
      if (Peek() == '{') return std::nullopt;
      ++pos_;
    }
    if (AtEnd()) return std::nullopt;
    return text_.substr(start, pos_ - start);
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

struct Item {
  int index = 0;
  int alignment = 0;
  std::string_view format;
};

// Parses one item; the parser stands just after its opening brace and ends after its closing one.
std::optional<Item> ParseItem(ItemParser& p) {
  Item item;
  auto index = p.Number(CompositeFormat::kMaxIndex);
  if (!index) return std::nullopt;
  item.index = *index;
  // Blanks are allowed after the index and around the alignment, but not before the index; after
  // the colon they belong to the format text.
  p.SkipBlanks();
  if (p.Peek() == ',') {
    p.Skip();
    p.SkipBlanks();
    bool left = p.Peek() == '-';
    if (left) p.Skip();
    auto width = p.Number(CompositeFormat::kMaxAlignment);
    if (!width) return std::nullopt;
    // The sign carries the side: "{0,-6}" gives -6, which pads on the right.
    item.alignment = left ? -*width : *width;
    p.SkipBlanks();
  }
  if (p.Peek() == ':') {
    p.Skip();
    auto format = p.FormatText();
    if (!format) return std::nullopt;
    item.format = *format;
  }
  if (p.Peek() != '}') return std::nullopt;
  p.Skip();
  return item;
}

// Pads with spaces up to the width and never cuts: "42" becomes "   42" for 5 and "42   " for -5.
// The width counts bytes, so a multi-byte character uses up more than one place.
void Align(std::string& text, int alignment) {
  size_t width = static_cast<size_t>(std::abs(alignment));
  if (text.size() >= width) return;
  std::string pad(width - text.size(), ' ');
  text = alignment > 0 ? pad + text : text + pad;
}

}  // namespace

std::optional<std::string> CompositeFormat::Format(std::string_view format, std::span<const FormatArg> args,
                                                   const NumberConventions& conventions) {
  std::string out;
  ItemParser p(format);
  while (!p.AtEnd()) {
    char ch = p.Peek();
    p.Skip();
    if (ch == '{') {
      if (p.Peek() == '{') {
        p.Skip();
        out += '{';
        continue;
      }
      auto item = ParseItem(p);
      if (!item || static_cast<size_t>(item->index) >= args.size()) return std::nullopt;
      auto text = FormatValue(args[static_cast<size_t>(item->index)], item->format, conventions);
      if (!text) return std::nullopt;
      Align(*text, item->alignment);
      out += *text;
    } else if (ch == '}') {
      // A closing brace outside an item is valid only when doubled.
      if (p.Peek() != '}') return std::nullopt;
      p.Skip();
      out += '}';
    } else {
      out += ch;
    }
    if (out.size() > kMaxResultBytes) return std::nullopt;
  }
  return out;
}

}  // namespace game

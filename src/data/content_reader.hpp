#pragma once
// Turns the content document's text into its records. The only place that knows JSON.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/content_records.hpp"

namespace game {

enum class ContentReadStatus {
  Ok,
  // Not well-formed JSON, or a value that does not fit its member (a text where a number belongs,
  // a fraction or an out-of-range number for an int, null for a number). Logged by start-up under
  // the reader's own heading.
  ReaderError,
  // Well-formed, but not a document: a record, list or map given as another kind of value, a null
  // inside a list, a text too large or nested too deeply to read.
  OtherError,
};

struct ContentReadResult {
  ContentReadStatus status = ContentReadStatus::Ok;
  std::optional<GameMasterData> content;  // set exactly when status is Ok
  std::string message;                    // what failed and where, for the log
};

class ContentReader {
 public:
  // Bounds on outside input; a document beyond them is refused, never read partly.
  static constexpr std::size_t kMaxTextBytes = 32u << 20;
  static constexpr int kMaxNesting = 64;

  static ContentReadResult Read(std::string_view text);
};

}  // namespace game

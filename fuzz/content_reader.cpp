// Feeds arbitrary text to the reader of the content document, which the backend sends. Beyond
// never crashing, the reader gives records exactly when it reports success, and says why when it
// does not.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/content_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const game::ContentReadResult read = game::ContentReader::Read(text);
  const bool ok = read.status == game::ContentReadStatus::Ok;
  if (ok != read.content.has_value() || (!ok && read.message.empty())) std::abort();
  return 0;
}

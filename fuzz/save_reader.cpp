// Feeds arbitrary bytes to the save decoder, which reads local files and cloud bytes. Beyond never
// crashing, a save it accepts must write back to bytes that decode to the same save.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/save/save_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto save = data::DecodeSave(std::span(data, size));
  if (!save) return 0;
  const auto bytes = data::SerializeSave(*save);
  const auto again = data::DecodeSave(bytes);
  if (!again || data::SerializeSave(*again) != bytes) std::abort();
  return 0;
}

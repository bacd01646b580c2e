#pragma once
// The save file's bytes: the whole SaveData graph as an MS-NRBF stream, as the platform's binary
// formatter writes it, and back. The same bytes go to the file and the cloud slot.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/save/save_data.hpp"

namespace data {

std::vector<uint8_t> SerializeSave(const SaveData& save);

// The record, or nothing when the bytes are not a readable save (not the format, over its limits,
// a root that is not a SaveData, a member of the wrong type). Reading does not run the constructor:
// a member the stream lacks stays 0, false, empty or null. When the save is unreadable and `why` is
// given, it receives the reason, for the log.
std::optional<SaveData> DecodeSave(std::span<const uint8_t> bytes, std::string* why = nullptr);

}  // namespace data

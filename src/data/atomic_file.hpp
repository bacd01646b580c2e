#pragma once
// The game's whole-file reads and writes are the engine's (engine/file_io.hpp): non-blocking opens
// that refuse anything but regular files, and writes through a temporary file of a unique name that
// is renamed over the target, so a failed write keeps the previous file as it was.
#include "engine/file_io.hpp"

namespace game {

using engine::FileReadResult;
using engine::FileWriteResult;
using engine::ReadWholeFile;
using engine::WriteFileAtomically;

}  // namespace game

#pragma once
// Whole-file reads and writes for files the player's data folder holds. Anything may stand at such
// a path (a folder, a pipe, a device, a link to one), so every file is opened without blocking and
// refused unless it is a regular file. Writes go to a temporary file of a unique name in the same
// folder, are flushed to the disk and renamed over the target: a write cut short leaves the previous
// file whole, and a leftover of an earlier write is never in the way.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An open file descriptor, closed when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // False when closing reported a failure (a write that did not reach the disk).
  bool Close();

 private:
  int fd_ = -1;
};

// A file opened by OpenRegularFile: missing, present but not openable, present but not a regular
// file, or open.
struct OpenedFile {
  enum class Status { Missing, Failed, NotAFile, Open };
  Status status = Status::Missing;
  FileDescriptor fd;
  std::string error;  // for the log; empty when open
};

// Opens `file` with the open(2) `flags` (O_NONBLOCK and O_CLOEXEC are added) and keeps it only when
// it is a regular file; the descriptor is blocking again when returned.
OpenedFile OpenRegularFile(const std::filesystem::path& file, int flags, unsigned mode = 0600);

struct FileWriteResult {
  bool ok = false;
  std::string error;  // what failed, for the log; empty on success
};

// How far a write has gone when it returns: to the disk (a power cut keeps it), or only to the
// system's cache, without waiting for the disk (a killed process keeps it, a power cut may not; the
// rename still means a reader finds the old file or the new one whole).
enum class WriteDurability { ToDisk, ToCache };

FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                    WriteDurability durability = WriteDurability::ToDisk);
FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text,
                                    WriteDurability durability = WriteDurability::ToDisk);

// Writes a file the user named (a screenshot): refused unless the name is free or holds a regular
// file this process may write (a link is followed to it); then written as WriteFileAtomically does,
// so that a failing write leaves the earlier file, or none, rather than a part.
FileWriteResult WriteNamedFile(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// Whether a file can be written beside `target`: a temporary of its own is made there and removed
// (left behind by a crash, it is one that SweepStaleTemporaries sweeps).
FileWriteResult CheckWritableBeside(const std::filesystem::path& target);

// Adds `text` to the end of the file, creating it when missing.
FileWriteResult AppendToFile(const std::filesystem::path& target, std::string_view text);

// The outcome of reading a whole file: it does not exist, it could not be read (an input-output
// failure, not bad content), it is no regular file, or its bytes.
struct FileReadResult {
  enum class Status { Missing, Failed, NotAFile, Read };
  Status status = Status::Missing;
  std::vector<uint8_t> bytes;
  std::string error;
  bool tooLarge = false;  // Read, but longer than allowed: `bytes` is empty
};

// Reads the whole file, at most `maxBytes` of it.
FileReadResult ReadWholeFile(const std::filesystem::path& file, size_t maxBytes);

// unlink(2) and link(2), as steps of a write (see the rehearsal of faults in file_io.cpp).
bool RemoveFile(const std::filesystem::path& file);
bool LinkFile(const std::filesystem::path& existing, const std::filesystem::path& link);

// Whether `name` is that of a temporary of a write: a target's name, ".tmp-" and six characters.
bool IsTemporaryName(std::string_view name);

// Removes the temporaries that writes cut short by a crash left in `folder` and, down to `depth`
// levels, in its subfolders (regular files only; links are not followed); the number removed.
int SweepStaleTemporaries(const std::filesystem::path& folder, int depth);

}  // namespace engine

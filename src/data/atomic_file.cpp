/*
 * Replaces and reads whole files through POSIX descriptors, reporting failures as results with a
 * text. A write fills a temporary file, flushes and closes it, and only then renames it over the
 * target, so a failure before the rename leaves the old target untouched. A read gathers chunks up
 * to a caller's limit. Both rely on a small owning wrapper to close descriptors on early returns.
 */
#include "data/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace game {
namespace {

// Reads errno, so it has to run before any other system call can overwrite the failure's cause.
std::string ErrnoText(const char* what, const std::filesystem::path& file) {
  return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// Closes the descriptor on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closing twice is harmless. The number is forgotten even when the close fails, since the system
  // may already have handed it to another file.
  bool Close() {
    if (fd_ < 0) return true;
    const int r = ::close(fd_);
    fd_ = -1;
    return r == 0;
  }

 private:
  int fd_;
};

}  // namespace

FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  // A fixed name beside the target: at most one stale temporary can ever be left by a crash, and
  // the next write replaces it.
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return {false, ErrnoText("cannot create", temporary)};
  // The error text is built before closing and unlinking, because both can change errno.
  auto fail = [&](const char* what) {
    FileWriteResult r{false, ErrnoText(what, temporary)};
    fd.Close();
    ::unlink(temporary.c_str());
    return r;
  };
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write");
    }
    // A write may take only part of the data, so the loop goes on from the first byte not yet
    // written.
    written += size_t(n);
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file.
  if (::fsync(fd.get()) != 0) return fail("cannot flush");
  // Closed by hand because a close can report a late write error, which the destructor would drop.
  if (!fd.Close()) return fail("cannot close");
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    FileWriteResult r{false, ErrnoText("cannot replace", target)};
    ::unlink(temporary.c_str());
    return r;
  }
  // Make the rename itself durable; a failure here leaves a complete file either way.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {true, {}};
}

FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text) {
  return WriteFileAtomically(target, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

FileReadResult ReadWholeFile(const std::filesystem::path& file, size_t maxBytes) {
  FileReadResult out;
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    // A file that does not exist is told apart from one that exists but cannot be opened.
    out.status = errno == ENOENT ? FileReadResult::Status::Missing : FileReadResult::Status::Failed;
    out.error = ErrnoText("cannot open", file);
    return out;
  }
  struct stat info {};
  // The check is made on the open descriptor, so it concerns the very file that is read below,
  // even if the path changes meanwhile.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    out.status = FileReadResult::Status::Failed;
    out.error = "not a readable file: " + file.string();
    return out;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[64 * 1024];
  while (true) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.status = FileReadResult::Status::Failed;
      out.error = ErrnoText("cannot read", file);
      return out;
    }
    if (n == 0) break;
    // Tested before appending, so the buffer never exceeds the limit; a file of exactly maxBytes
    // is accepted. A larger one ends with status Read, tooLarge set and no bytes, so callers must
    // look at the flag as well as the status.
    if (bytes.size() + size_t(n) > maxBytes) {
      out.tooLarge = true;
      out.status = FileReadResult::Status::Read;
      out.error = "larger than " + std::to_string(maxBytes) + " bytes: " + file.string();
      return out;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  out.status = FileReadResult::Status::Read;
  out.bytes = std::move(bytes);
  return out;
}

}  // namespace game

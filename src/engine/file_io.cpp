/*
 * Reads, replaces, appends to and removes files, reporting failures as results with a message. A
 * replacement is written to a temporary file in the target's own folder and then renamed over it,
 * so a reader finds either the old content or the complete new one. Opening goes through
 * OpenRegularFile, which turns away pipes, devices and folders, and FileDescriptor closes what was
 * opened on every return path. Steps that change a file ask Allow first, which lets tests stop or
 * fail a write at a chosen point. Temporaries left by an interrupted write are recognised by name
 * and removed by SweepStaleTemporaries.
 */
#include "engine/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// The temporaries of a target are its name with this and six characters of mkstemp's choosing.
constexpr std::string_view kTemporaryInfix = ".tmp-";
// Must match the run of X that mkostemp requires at the end of its template; IsTemporaryName
// relies on the same length.
constexpr size_t kTemporaryUniqueChars = 6;

// Crash and full-disk rehearsal for the tests of what a data folder holds after any step of a
// write. CHOPTAP_FILE_FAULT="MODE N [NAME...]" counts the steps that change a file (creating,
// writing, flushing, closing, renaming, linking or removing it), only those on files of the NAMEs
// when some are given (a temporary counts as its target), and at the N-th: "kill" ends the process
// with SIGKILL before the step, "fail" makes that one step fail as on a full disk, "full" fails it
// and every later counted step. Unset, nothing is counted.
class FileFaults {
 public:
  // The environment is read on the first call only. Mode, step and names stay fixed from then on,
  // so threads can read them without a lock.
  static FileFaults& Current() {
    static FileFaults faults(std::getenv("CHOPTAP_FILE_FAULT"));
    return faults;
  }

  // False when the step must fail; errno is then set.
  bool Allow(const char* step, const std::filesystem::path& file) {
    if (mode_ == Mode::Off || !Counts(file)) return true;
    // Each caller keeps its own number from the atomic increment, so just one thread can be the
    // N-th even when writes overlap.
    const long count = ++steps_;
    if (count < at_) return true;
    if (count == at_) std::fprintf(stderr, "choptap: file fault at step %ld: %s %s\n", count, step, file.c_str());
    if (mode_ == Mode::Kill && count == at_) {
      // SIGKILL ends the process without flushing stdio, so the message has to go out first.
      std::fflush(stderr);
      ::kill(::getpid(), SIGKILL);
    }
    // With N = 3, "fail" refuses step 3 and lets step 4 through to the return below, while "full"
    // refuses both.
    if (mode_ == Mode::Full || count == at_) {
      errno = ENOSPC;
      return false;
    }
    return true;
  }

 private:
  enum class Mode { Off, Kill, Fail, Full };

  explicit FileFaults(const char* setting) {
    if (!setting) return;
    std::istringstream words(setting);
    std::string mode;
    // A missing or non-numeric N, or one below 1, leaves the mode Off, as does an unknown mode
    // word. "fail 2 save.json" fails the second step on save.json or its temporaries.
    if (!(words >> mode >> at_) || at_ < 1) return;
    if (mode == "kill") mode_ = Mode::Kill;
    else if (mode == "fail") mode_ = Mode::Fail;
    else if (mode == "full") mode_ = Mode::Full;
    for (std::string name; words >> name;) names_.push_back(name);
  }

  bool Counts(const std::filesystem::path& file) const {
    if (names_.empty()) return true;
    std::string name = file.filename().string();
    // Cuts a temporary back to its target: "save.json.tmp-Ab12Cd" counts as "save.json". The last
    // infix is used, since the target's own name may contain one.
    if (const size_t infix = name.rfind(kTemporaryInfix); infix != std::string::npos) name.resize(infix);
    for (const std::string& wanted : names_)
      if (name == wanted) return true;
    return false;
  }

  Mode mode_ = Mode::Off;
  long at_ = 0;
  std::atomic<long> steps_ = 0;  // writes may come from more than one thread
  std::vector<std::string> names_;
};

bool Allow(const char* step, const std::filesystem::path& file) { return FileFaults::Current().Allow(step, file); }

// The default argument reads errno at the call, before the string work in the body can change it.
// Call it directly after the failed step, ahead of any cleanup.
std::string ErrnoText(const char* what, const std::filesystem::path& file, int error = errno) {
  return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

// A bare file name has no parent path; its folder is the current one.
std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// Writes everything or reports an error, in which case part of the bytes may already be in the
// file. The path serves only the messages and the fault count. Empty input succeeds without a
// write.
FileWriteResult WriteAll(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& file) {
  size_t written = 0;
  while (written < bytes.size()) {
    // write may take fewer bytes than offered: if 4 of 10 go out, the next round offers the 6 from
    // offset 4.
    const ssize_t n = Allow("write", file) ? ::write(fd, bytes.data() + written, bytes.size() - written) : -1;
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return {false, ErrnoText("cannot write", file)};
    }
    written += size_t(n);
  }
  return {true, {}};
}

// A new temporary file beside `target`, at `name`.
FileDescriptor MakeTemporary(const std::filesystem::path& target, std::string& name) {
  name = target.string();
  name += kTemporaryInfix;
  name.append(kTemporaryUniqueChars, 'X');
  return FileDescriptor(::mkostemp(name.data(), O_CLOEXEC));
}

std::span<const uint8_t> BytesOf(std::string_view text) {
  return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without this test a self-assignment would close the descriptor and then lose it.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    // Leaves one owner, so the number is not closed twice.
    other.fd_ = -1;
  }
  return *this;
}

bool FileDescriptor::Close() {
  if (fd_ < 0) return true;
  const int r = ::close(fd_);
  // Cleared even when close fails: the number may already be reused, and a second close could hit
  // another file. Closing an empty descriptor counts as success.
  fd_ = -1;
  return r == 0;
}

OpenedFile OpenRegularFile(const std::filesystem::path& file, int flags, unsigned mode) {
  OpenedFile out;
  // Without O_NONBLOCK, opening a pipe waits for its other end, for ever if none comes.
  out.fd = FileDescriptor(::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
  if (out.fd.get() < 0) {
    // ENOENT also covers a missing parent folder, so Missing is possible even with O_CREAT.
    out.status = errno == ENOENT ? OpenedFile::Status::Missing : OpenedFile::Status::Failed;
    out.error = ErrnoText("cannot open", file);
    return out;
  }
  struct stat info {};
  // Inspects the opened descriptor, not the path, so the answer is about the very file that will
  // be used even if the name is replaced meanwhile.
  if (::fstat(out.fd.get(), &info) != 0) {
    out.status = OpenedFile::Status::Failed;
    out.error = ErrnoText("cannot inspect", file);
    out.fd.Close();
    return out;
  }
  if (!S_ISREG(info.st_mode)) {
    out.status = OpenedFile::Status::NotAFile;
    out.error = "not a regular file: " + file.string();
    out.fd.Close();
    return out;
  }
  // The flag was needed only for the open itself; callers get a descriptor in ordinary blocking
  // mode.
  const int status = ::fcntl(out.fd.get(), F_GETFL);
  if (status >= 0) ::fcntl(out.fd.get(), F_SETFL, status & ~O_NONBLOCK);
  out.status = OpenedFile::Status::Open;
  return out;
}

// The order is create, write, flush, close, rename. Until the rename the target is untouched, and
// any earlier failure removes the temporary. Without ToDisk both flushes are skipped: other
// processes still see a whole file, but a power loss may undo or damage the write.
FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                    WriteDurability durability) {
  const bool toDisk = durability == WriteDurability::ToDisk;
  std::string name;
  FileDescriptor fd = Allow("create", target) ? MakeTemporary(target, name) : FileDescriptor(-1);
  const std::filesystem::path temporary = name;
  if (fd.get() < 0) return {false, ErrnoText("cannot create a temporary file for", target)};
  // The error text is an argument, so it is built before the close and unlink here can overwrite
  // errno.
  auto fail = [&](std::string error) {
    fd.Close();
    ::unlink(temporary.c_str());
    return FileWriteResult{false, std::move(error)};
  };
  if (FileWriteResult r = WriteAll(fd.get(), bytes, temporary); !r.ok) return fail(r.error);
  // Must precede the rename, or a crash could leave the target's name on data that never reached
  // the disk.
  if (toDisk && (!Allow("flush", temporary) || ::fsync(fd.get()) != 0)) return fail(ErrnoText("cannot flush", temporary));
  // Some file systems report a failed write only at close, so this result is checked before the
  // old file is replaced.
  if (!Allow("close", temporary) || !fd.Close()) return fail(ErrnoText("cannot close", temporary));
  if (!Allow("rename", target) || ::rename(temporary.c_str(), target.c_str()) != 0)
    return fail(ErrnoText("cannot replace", target));
  if (!toDisk) return {true, {}};
  // Make the rename itself durable; a failure here leaves a complete file either way.
  FileDescriptor dir(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0 && Allow("flush folder of", target)) ::fsync(dir.get());
  return {true, {}};
}

FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text,
                                    WriteDurability durability) {
  return WriteFileAtomically(target, BytesOf(text), durability);
}

// For a path the user named, which may be a link or write-protected. A path that leads nowhere is
// simply written as new.
FileWriteResult WriteNamedFile(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) return {false, ErrnoText("cannot inspect", target)};
    return WriteFileAtomically(target, bytes);
  }
  if (!S_ISREG(info.st_mode)) return {false, "not a regular file: " + target.string()};
  // Refuses what the file's own rights refuse, which a rename over it would not.
  if (OpenedFile probe = OpenRegularFile(target, O_WRONLY); probe.status != OpenedFile::Status::Open)
    return {false, probe.error};
  std::error_code ec;
  // A rename over a link would replace the link itself. Writing to the resolved path keeps the
  // link and replaces the file it leads to.
  const std::filesystem::path resolved = std::filesystem::canonical(target, ec);
  return WriteFileAtomically(ec ? target : resolved, bytes);
}

// Tries the folder by making and removing a temporary, leaving the target alone. It says nothing
// about the target's own rights, and its steps are not counted as fault steps.
FileWriteResult CheckWritableBeside(const std::filesystem::path& target) {
  std::string name;
  FileDescriptor fd = MakeTemporary(target, name);
  if (fd.get() < 0) return {false, ErrnoText("cannot create a file beside", target)};
  fd.Close();
  ::unlink(name.c_str());
  return {true, {}};
}

// Adds to the file in place, creating it if needed but not its folder. Unlike a replacement, a
// failure midway leaves the bytes already appended.
FileWriteResult AppendToFile(const std::filesystem::path& target, std::string_view text) {
  OpenedFile file = OpenRegularFile(target, O_WRONLY | O_APPEND | O_CREAT);
  if (file.status != OpenedFile::Status::Open) return {false, file.error};
  if (FileWriteResult r = WriteAll(file.fd.get(), BytesOf(text), target); !r.ok) return r;
  if (!file.fd.Close()) return {false, ErrnoText("cannot close", target)};
  return {true, {}};
}

FileReadResult ReadWholeFile(const std::filesystem::path& file, size_t maxBytes) {
  FileReadResult out;
  OpenedFile opened = OpenRegularFile(file, O_RDONLY);
  switch (opened.status) {
    case OpenedFile::Status::Missing: out.status = FileReadResult::Status::Missing; break;
    case OpenedFile::Status::Failed: out.status = FileReadResult::Status::Failed; break;
    case OpenedFile::Status::NotAFile: out.status = FileReadResult::Status::NotAFile; break;
    case OpenedFile::Status::Open: break;
  }
  if (opened.status != OpenedFile::Status::Open) {
    out.error = std::move(opened.error);
    return out;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[64 * 1024];
  while (true) {
    const ssize_t n = ::read(opened.fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.status = FileReadResult::Status::Failed;
      out.error = ErrnoText("cannot read", file);
      return out;
    }
    if (n == 0) break;
    // Checked before the chunk is stored, so the buffer never holds more than maxBytes; a file of
    // exactly that size is accepted.
    if (bytes.size() + size_t(n) > maxBytes) {
      out.tooLarge = true;
      // An oversized file has status Read with no bytes, so callers need to look at tooLarge as
      // well as the status.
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

// False also when the file does not exist.
bool RemoveFile(const std::filesystem::path& file) { return Allow("remove", file) && ::unlink(file.c_str()) == 0; }

// Makes a hard link, which fails if `link` already exists, so it never overwrites a file.
bool LinkFile(const std::filesystem::path& existing, const std::filesystem::path& link) {
  return Allow("link", link) && ::link(existing.c_str(), link.c_str()) == 0;
}

bool IsTemporaryName(std::string_view name) {
  const size_t infix = name.rfind(kTemporaryInfix);
  // Needs a target name before the infix and exactly six characters after it: "a.txt.tmp-Ab12Cd"
  // has the infix at 5, and 5 + 5 + 6 is its length of 16. Which characters they are is not
  // checked.
  return infix != std::string_view::npos && infix > 0 &&
         name.size() == infix + kTemporaryInfix.size() + kTemporaryUniqueChars;
}

// Goes by name alone, not age, so it belongs at a time when no write is under way in the folder.
// Depth 0 covers only the folder itself, 1 its direct subfolders too. A folder that cannot be read
// contributes 0.
int SweepStaleTemporaries(const std::filesystem::path& folder, int depth) {
  int removed = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::error_code typeError;
    // Links are never followed nor removed: what they lead to is not ours to judge.
    if (it->is_symlink(typeError)) continue;
    if (it->is_directory(typeError)) {
      if (depth > 0) removed += SweepStaleTemporaries(it->path(), depth - 1);
      continue;
    }
    if (!it->is_regular_file(typeError) || !IsTemporaryName(it->path().filename().string())) continue;
    if (std::filesystem::remove(it->path(), typeError)) ++removed;
  }
  return removed;
}

}  // namespace engine

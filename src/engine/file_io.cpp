#include "engine/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// The temporaries of a target are its name with this and six characters of mkstemp's choosing.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr size_t kTemporaryUniqueChars = 6;

std::string ErrnoText(const char* what, const std::filesystem::path& file, int error = errno) {
  return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

FileWriteResult WriteAll(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& file) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {false, ErrnoText("cannot write", file)};
    }
    written += size_t(n);
  }
  return {true, {}};
}

std::span<const uint8_t> BytesOf(std::string_view text) {
  return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool FileDescriptor::Close() {
  if (fd_ < 0) return true;
  const int r = ::close(fd_);
  fd_ = -1;
  return r == 0;
}

OpenedFile OpenRegularFile(const std::filesystem::path& file, int flags, unsigned mode) {
  OpenedFile out;
  // Without O_NONBLOCK, opening a pipe waits for its other end, for ever if none comes.
  out.fd = FileDescriptor(::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
  if (out.fd.get() < 0) {
    out.status = errno == ENOENT ? OpenedFile::Status::Missing : OpenedFile::Status::Failed;
    out.error = ErrnoText("cannot open", file);
    return out;
  }
  struct stat info {};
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
  const int status = ::fcntl(out.fd.get(), F_GETFL);
  if (status >= 0) ::fcntl(out.fd.get(), F_SETFL, status & ~O_NONBLOCK);
  out.status = OpenedFile::Status::Open;
  return out;
}

FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                    WriteDurability durability) {
  const bool toDisk = durability == WriteDurability::ToDisk;
  std::string name = target.string();
  name += kTemporaryInfix;
  name.append(kTemporaryUniqueChars, 'X');
  FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
  const std::filesystem::path temporary = name;
  if (fd.get() < 0) return {false, ErrnoText("cannot create a temporary file for", target)};
  auto fail = [&](std::string error) {
    fd.Close();
    ::unlink(temporary.c_str());
    return FileWriteResult{false, std::move(error)};
  };
  if (FileWriteResult r = WriteAll(fd.get(), bytes, temporary); !r.ok) return fail(r.error);
  if (toDisk && ::fsync(fd.get()) != 0) return fail(ErrnoText("cannot flush", temporary));
  if (!fd.Close()) return fail(ErrnoText("cannot close", temporary));
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(ErrnoText("cannot replace", target));
  if (!toDisk) return {true, {}};
  // Make the rename itself durable; a failure here leaves a complete file either way.
  FileDescriptor dir(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {true, {}};
}

FileWriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view text,
                                    WriteDurability durability) {
  return WriteFileAtomically(target, BytesOf(text), durability);
}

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

int RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + std::string(kTemporaryInfix);
  int removed = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(FolderOf(target), ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kTemporaryUniqueChars || !name.starts_with(prefix)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    if (std::filesystem::remove(it->path(), typeError)) ++removed;
  }
  return removed;
}

}  // namespace engine

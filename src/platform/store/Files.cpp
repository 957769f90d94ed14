/*
 * Reads and writes whole files through two shared paths. Both read methods go through Read, which
 * turns the errno from ReadAll into an empty optional. Both write methods go through
 * WriteAtomically, where the order matters: fill a temporary file, flush it, rename it over the
 * target, then sync the folder. A failure up to and including the rename removes the temporary
 * file and leaves the target as it was.
 */
#include "platform/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/Log.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

FileStatus Fail(Log* log, std::string message) {
  if (log) log->Error(message);
  return FileStatus::Failed(std::move(message));
}

// Reads the whole file into `out` (any contiguous byte container); returns the errno on failure.
template <typename Container>
int ReadAll(const fs::path& path, Container& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first because close may overwrite errno.
    int error = errno;
    ::close(fd);
    return error;
  }
  // Opening a folder read-only succeeds, so it has to be refused explicitly.
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  out.clear();
  // The size is a hint only; the loop reads until end of file either way.
  out.reserve(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the call before any data arrived; nothing is lost by retrying.
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return 0;
}

template <typename Container>
std::optional<Container> Read(const fs::path& path, Log* log) {
  Container out;
  if (int error = ReadAll(path, out); error != 0) {
    if (log) log->Error("cannot read " + path.string() + ": " + ErrnoText(error));
    return std::nullopt;
  }
  return out;
}

FileStatus WriteAtomically(const fs::path& path, const void* data, size_t size, Log* log) {
  const std::string target = path.string();
  // A path such as "saves/" ends in a separator and has no file name to replace.
  if (path.filename().empty()) return Fail(log, "cannot write " + target + ": not a file name");
  fs::path folder = path.parent_path();
  // A bare "save.txt" has no parent part; "." lets the folder sync below open the current one.
  if (folder.empty()) folder = ".";

  // mkstemp picks a fresh name in the same folder, so the final rename stays on one file system.
  std::string temp = target + ".tmp-XXXXXX";
  // Replaces the X characters in place, so `temp` holds the real name afterwards.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(log, "cannot write " + target + ": cannot create a temporary file: " + ErrnoText(errno));

  // For failures while `fd` is still open. The error comes in by value because close and unlink
  // may change errno.
  auto abandon = [&](const std::string& what, int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(log, "cannot write " + target + ": " + what + ": " + ErrnoText(error));
  };

  struct stat existing {};
  // mkstemp creates the file with owner-only access, so the mode is set explicitly. The mask drops
  // the file type bits: 0100640 becomes 0640.
  mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  if (::fchmod(fd, mode) != 0) return abandon("cannot set permissions", errno);

  const char* bytes = static_cast<const char*>(data);
  size_t written = 0;
  // write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at byte 4 with
  // 6 left.
  while (written < size) {
    ssize_t n = ::write(fd, bytes + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("write failed", errno);
    }
    written += static_cast<size_t>(n);
  }
  // Must precede the rename, or a power cut could leave the new name pointing at incomplete
  // contents.
  if (::fsync(fd) != 0) return abandon("fsync failed", errno);
  // Does not use `abandon`, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return Fail(log, "cannot write " + target + ": close failed: " + ErrnoText(error));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return Fail(log, "cannot write " + target + ": rename failed: " + ErrnoText(error));
  }
  // Sync the folder so the new directory entry itself survives a power cut.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new file is already in place, so a failed folder sync is not reported.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return FileStatus::Ok();
}

}  // namespace

bool Files::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<std::string> Files::ReadText(const fs::path& path, Log* log) {
  return Read<std::string>(path, log);
}

std::optional<std::vector<uint8_t>> Files::ReadBinary(const fs::path& path, Log* log) {
  return Read<std::vector<uint8_t>>(path, log);
}

FileStatus Files::WriteText(const fs::path& path, std::string_view text, Log* log) {
  return WriteAtomically(path, text.data(), text.size(), log);
}

FileStatus Files::WriteBinary(const fs::path& path, std::span<const uint8_t> bytes, Log* log) {
  return WriteAtomically(path, bytes.data(), bytes.size(), log);
}

FileStatus Files::CreateDirectory(const fs::path& path, Log* log) {
  std::error_code ec;
  // The return value is false for a folder that already exists, so only `ec` tells failure.
  fs::create_directories(path, ec);
  if (ec) return Fail(log, "cannot create folder " + path.string() + ": " + ec.message());
  if (!fs::is_directory(path, ec))
    return Fail(log, "cannot create folder " + path.string() + ": something else is in the way");
  return FileStatus::Ok();
}

}  // namespace isle

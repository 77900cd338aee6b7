#include "engine/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Writes all of bytes, riding over partial writes and signals.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void LogFailure(const char* action, const std::filesystem::path& path) {
  Log::Error(std::string("Cannot ") + action + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  static int counter = 0;
  std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  std::string tmpBase = (dir / ("." + path.filename().string() + ".tmp")).string();
  std::string tmp;
  int fd = -1;
  // O_EXCL with a fresh name each try: never write into a file someone else is writing.
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    tmp = tmpBase + "." + std::to_string(::getpid()) + "." + std::to_string(++counter);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    LogFailure("create a temporary file for", path);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int savedErrno = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    errno = savedErrno;
    LogFailure("write", path);
    return false;
  }
  // Sync the folder so the rename itself survives a power cut.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) LogFailure("open", path);
    return std::nullopt;
  }
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      LogFailure("read", path);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

bool AppendLine(const std::filesystem::path& path, std::string_view line) {
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    LogFailure("open", path);
    return false;
  }
  // A crash mid-append can leave a last line without its newline: finish it first, so that
  // only the broken line is lost and not the one appended after it.
  std::string text;
  struct stat st {};
  char last = '\n';
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
    text += '\n';
  text.append(line);
  text += '\n';
  bool ok = WriteAll(fd, text);
  if (!ok) LogFailure("append to", path);
  ::close(fd);
  return ok;
}

}  // namespace engine

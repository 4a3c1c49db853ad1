/*
 * Reads files as UTF-8 text and replaces them through a temporary file that is written, flushed
 * and then renamed over the target. The temporary's name carries the writer's process id, which
 * lets a later clean-up tell an abandoned file from one still being written. The asynchronous
 * calls run the same blocking functions on a background thread, so the counters they share are
 * atomic. System call failures are turned into IoError with the text of errno, which has to be
 * read before another call changes it.
 */
#include "engine/io/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <fmt/format.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/tasks/background.h"

namespace engine {
namespace {

std::atomic<int> g_failWrites{0};
// Numbers the temporaries of this process, so that two writes of the same path at once never share
// one.
std::atomic<uint64_t> g_tempCounter{0};

// Appends one code point in one to four bytes, by its size. U+00E9 takes two: 0xC0 | 3 = 0xC3,
// then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string FromUtf16(const std::string& bytes, size_t start, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t i) -> uint32_t {
    auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  // Needs two bytes for a unit, so an odd byte at the end is dropped.
  for (size_t i = start; i + 1 < bytes.size(); i += 2) {
    uint32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // A surrogate pair carries ten bits in each half: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. The extra step of 2 skips the low half.
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, u);
  }
  return out;
}

std::string ErrnoText() {
  return std::strerror(errno);
}

// The temporary file of a write of `path` by process `pid`: the one naming rule for writes and clean-up.
std::string TemporaryName(const std::string& path, long pid, uint64_t number) {
  return fmt::format("{0}.tmp-{1}-{2}", path, pid, number);
}

// The process id in a temporary's name "<file name>.tmp-<pid>-<number>", or 0 when it is not one.
long TemporaryWriter(std::string_view name, std::string_view fileName) {
  // For the file "save", "save.tmp-123-4" gives 123, while "save.tmp-123" has no second dash and
  // gives 0.
  const std::string prefix = std::string(fileName) + ".tmp-";
  if (name.substr(0, prefix.size()) != prefix) return 0;
  std::string_view rest = name.substr(prefix.size());
  size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return 0;
  std::string_view pid = rest.substr(0, dash), number = rest.substr(dash + 1);
  auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Nine digits at most keep the id within the range of std::stol and pid_t, so the conversion
  // below cannot throw.
  if (!digits(pid) || pid.size() > 9 || !digits(number)) return 0;
  return std::stol(std::string(pid));
}

// A write past the file-size limit raises SIGXFSZ, which by default ends the process and leaves an
// empty temporary file behind; ignored, the write fails with EFBIG and takes the ordinary failed-write
// path. Checked at every write, so it holds in every program and in a child that restored the default.
void LetWritesPastTheSizeLimitFail() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
  // Only the default action is changed; a handler the program installed, or a signal already
  // ignored, stays as it is.
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

// Renames without replacing: false with EEXIST when `to` exists. Where the file system cannot rename
// so, a hard link and an unlink do the same.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two errors mean that the flag or the call is not supported. Others, EEXIST among them,
  // go back to the caller in errno.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // link also fails with EEXIST when the new name is taken, so the fallback never replaces a file
  // either.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// Signal 0 delivers nothing and only checks that the process exists; EPERM means it does but
// belongs to another user. The id must be positive, since kill takes 0 and negative values as
// process groups.
bool ProcessRuns(long pid) {
  return pid == static_cast<long>(::getpid()) || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

void Files::CreateDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories also returns false when the folder was already there, so success is judged
  // by the error code and a second look.
  if (ec || !IsDirectory(path))
    throw IoError(fmt::format("Could not create the folder '{0}': {1}", path, ec.message()));
}

// Chooses the decoding by the leading bytes alone. Without a mark the bytes are returned unchanged
// and are not checked to be valid UTF-8.
std::string Files::DecodeText(std::string bytes) {
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
    return bytes.substr(3);
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE)
    return FromUtf16(bytes, 2, false);
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
      static_cast<unsigned char>(bytes[1]) == 0xFF)
    return FromUtf16(bytes, 2, true);
  return bytes;
}

std::string Files::ReadAllText(const std::string& path) {
  if (path.empty()) throw IoError("No path was given to read");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoError(fmt::format("Could not open '{0}' for reading", path));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw IoError(fmt::format("Could not read '{0}'", path));
  return DecodeText(std::move(bytes));
}

void Files::WriteAllBytes(const std::string& path, std::string_view bytes) {
  if (path.empty()) throw IoError("No path was given to write");
  std::string folder = Paths::GetDirectoryName(path);
  if (!folder.empty() && !IsDirectory(folder))
    throw IoError(fmt::format("The folder of '{0}' does not exist", path));
  if (IsDirectory(path)) throw IoError(fmt::format("'{0}' is a folder", path));

  LetWritesPastTheSizeLimitFail();
  // The name extends the full path, so the temporary lies in the target's folder; rename cannot
  // cross file systems.
  std::string temp = TemporaryName(path, static_cast<long>(::getpid()), g_tempCounter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw IoError(fmt::format("Could not write '{0}': {1}", path, ErrnoText()));

  // Drops the temporary and always throws. The reason is passed in as text, so errno is read
  // before close and unlink can change it.
  auto fail = [&](const std::string& why) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw IoError(fmt::format("Could not write '{0}': {1}", path, why));
  };

  size_t limit = bytes.size();
  bool injectFailure = false;
  // The load keeps the counter from being lowered on ordinary writes; the result of fetch_sub
  // decides which of two racing writes takes the last failure.
  if (g_failWrites.load() > 0 && g_failWrites.fetch_sub(1) > 0) {
    injectFailure = true;
    limit = bytes.size() / 2;
  }
  size_t written = 0;
  while (written < limit) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    ssize_t n = ::write(fd, bytes.data() + written, limit - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(ErrnoText());
    }
    written += static_cast<size_t>(n);
  }
  if (injectFailure) fail("the write was interrupted");
  // Flushed before the rename: otherwise a crash could leave the target's name on contents that
  // never reached the disk.
  if (::fsync(fd) != 0) fail(ErrnoText());
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw IoError(fmt::format("Could not write '{0}': {1}", path, ErrnoText()));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string why = ErrnoText();
    ::unlink(temp.c_str());
    throw IoError(fmt::format("Could not write '{0}': {1}", path, why));
  }
  // Make the rename itself durable.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The target is already replaced at this point, so a folder that cannot be opened or flushed
  // does not turn the write into a failure.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

Task<std::string> Files::ReadAllTextAsync(std::string path) {
  // The task owns its path, as the caller's string may be gone by the time the read runs.
  return RunInBackground([path = std::move(path)] { return ReadAllText(path); });
}

Task<void> Files::WriteAllBytesAsync(std::string path, std::string bytes) {
  return RunInBackground([path = std::move(path), bytes = std::move(bytes)] { WriteAllBytes(path, bytes); });
}

std::string Files::MoveAside(const std::string& path, const std::string& aside) {
  constexpr int kMostNames = 10000;
  for (int number = 0; number < kMostNames; ++number) {
    // Tries "save.bad", then "save.bad.1" and so on up to 9999. The rename itself tests whether a
    // name is free, which leaves no gap between a check and the move.
    std::string name = number == 0 ? aside : fmt::format("{0}.{1}", aside, number);
    if (RenameWithoutReplacing(path, name)) return name;
    if (errno == EEXIST) continue;
    std::string why = ErrnoText();
    throw IoError(fmt::format("Could not move '{0}' to '{1}': {2}", path, name, why));
  }
  throw IoError(fmt::format("Could not move '{0}' aside: '{1}' and its {2} numbered names are taken", path,
                            aside, kMostNames - 1));
}

int Files::RemoveStaleTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string fileName = target.filename().string();
  std::filesystem::path folder = target.parent_path();
  // A bare file name has no parent path; its temporaries are in the working directory.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  if (ec) return 0;  // no folder yet: nothing was ever written there
  int removed = 0;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    const long pid = TemporaryWriter(name, fileName);
    std::error_code typeError;
    // Temporaries of running processes, this one included, may belong to a write in progress and
    // are left alone.
    if (pid <= 0 || !it->is_regular_file(typeError) || ProcessRuns(pid)) continue;
    std::error_code removeError;
    // False without an error means the file had already gone, which is neither counted nor logged.
    if (std::filesystem::remove(it->path(), removeError)) {
      ++removed;
    } else if (removeError) {
      Log::Warning("Could not remove the stale temporary file {0}: {1}", it->path().string(),
                   removeError.message());
    }
  }
  // A failed increment ends the loop with its error still in ec, so what was removed before it is
  // still counted.
  if (ec) Log::Warning("Could not look for stale temporary files in {0}: {1}", folder.string(), ec.message());
  return removed;
}

void Files::FailWritesForTesting(int count) {
  g_failWrites = count;
}

}  // namespace engine

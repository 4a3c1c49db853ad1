#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/tasks/task.h"

namespace engine {

// A file operation that could not be carried out; the message names the path.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// File access for the game. Every write replaces its target atomically: the bytes go to a temporary
// file in the same folder, which is flushed to disk and then renamed over the target, so a failed or
// interrupted write leaves the old file whole. A write past the process's file-size limit fails like
// any other instead of ending the program (see WriteAllBytes).
class Files {
 public:
  static bool Exists(const std::string& path);
  static bool IsDirectory(const std::string& path);
  // Creates the folder and any missing parents; throws IoError when it cannot.
  static void CreateDirectory(const std::string& path);

  // The whole file as UTF-8 text. A byte-order mark at the start (UTF-8, or UTF-16 in either byte order,
  // which is converted) is honoured and not part of the text. Throws IoError.
  static std::string ReadAllText(const std::string& path);
  // Writes the bytes as they are (no byte-order mark), replacing the file atomically. Throws IoError;
  // the folder must exist. Past the file-size limit (ulimit -f) the write fails with EFBIG: SIGXFSZ,
  // whose default action would end the program, is ignored from the first write on, unless the
  // program handles it itself.
  static void WriteAllBytes(const std::string& path, std::string_view bytes);
  static void WriteAllText(const std::string& path, std::string_view text) { WriteAllBytes(path, text); }

  // The same off the main thread; the task completes on the main thread.
  static Task<std::string> ReadAllTextAsync(std::string path);
  static Task<void> WriteAllBytesAsync(std::string path, std::string bytes);

  // Moves the file at `path` to `aside`, or to the first of `aside`.1, `aside`.2, … that is free, never
  // replacing a file, even one that appears meanwhile. Returns the name it now has; throws IoError.
  static std::string MoveAside(const std::string& path, const std::string& aside);

  // Decodes file bytes to UTF-8 text by their byte-order mark (none: taken as UTF-8).
  static std::string DecodeText(std::string bytes);

  // Removes the temporary files that writes of `path` left beside it when their process was killed
  // mid-write ("<file name>.tmp-<process id>-<number>", of a process that no longer runs). Neither the
  // file itself nor any other file is touched. Returns how many were removed; failures are logged.
  static int RemoveStaleTemporaries(const std::string& path);

  // For tests: makes the next `count` writes fail after writing half of their bytes to the temporary
  // file, as a crash in the middle of a write would.
  static void FailWritesForTesting(int count);
};

}  // namespace engine

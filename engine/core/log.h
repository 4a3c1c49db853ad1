#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

// One line written to the log, as sinks receive it.
struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  // Instance id of the object the line is about, or 0 when there is none.
  int32_t contextId = 0;
};

// The engine's one logger: information, warnings and errors, as fixed texts or `{0}`-style format
// strings. Lines go to every sink; the console sink is installed by default.
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    if (!IsHeard()) return;
    Write(LogLevel::Info, nullptr, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    if (!IsHeard()) return;
    Write(LogLevel::Warning, nullptr, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    if (!IsHeard()) return;
    Write(LogLevel::Error, nullptr, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Info(const Object& context, fmt::format_string<Args...> format, Args&&... args) {
    if (!IsHeard()) return;
    Write(LogLevel::Info, &context, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(const Object& context, fmt::format_string<Args...> format, Args&&... args) {
    if (!IsHeard()) return;
    Write(LogLevel::Warning, &context, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(const Object& context, fmt::format_string<Args...> format, Args&&... args) {
    if (!IsHeard()) return;
    Write(LogLevel::Error, &context, fmt::format(format, std::forward<Args>(args)...));
  }

  // Logs an exception at error level: its type-independent message, or a note that it was not a
  // standard exception.
  static void Exception(std::exception_ptr error, const Object* context = nullptr);
  static void Exception(const std::exception& error, const Object* context = nullptr);

  static void Write(LogLevel level, const Object* context, std::string message);
  // Whether any sink (the console included) takes lines; when none does, a line is not even formatted.
  static bool IsHeard();

  // Adds a sink; the returned id removes it again.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Turns the console sink (standard error) on or off.
  static void SetConsoleEnabled(bool enabled);
};

// Collects every log line written while it lives; tests read what the code under test logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  // The messages of one level, in order.
  std::vector<std::string> Messages(LogLevel level) const;
  // True when some line of the level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sinkId_ = 0;
};

std::string_view ToString(LogLevel level);

}  // namespace engine

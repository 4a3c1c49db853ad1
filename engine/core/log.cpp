/*
 * Sends each log line to standard error and to the registered sinks, and lets a capture collect
 * lines through a sink of its own. One shared table holds the sinks and the console switch under a
 * mutex, plus an atomic flag that lets callers skip work when nobody listens. Exceptions are
 * turned into error lines and take the same path through Write.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/core/object.h"

namespace engine {
namespace {

struct SinkTable {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool console = true;
  // Kept equal to "console or any sink", for a check without the lock.
  std::atomic<bool> heard{true};
  // Call with the mutex held after each change to the console switch or the sinks, or lines may be
  // dropped or formatted for nobody.
  void UpdateHeard() { heard.store(console || !sinks.empty(), std::memory_order_relaxed); }
};

// Built on first use, so code that logs during static initialisation finds a ready table.
SinkTable& Table() {
  static SinkTable table;
  return table;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, const Object* context, std::string message) {
  // Repeated here for callers that reach Write directly, such as Exception.
  if (!IsHeard()) return;
  LogEntry entry{level, std::move(message), context ? context->GetInstanceID() : 0};
  std::vector<Sink> sinks;
  bool console = false;
  {
    std::lock_guard lock(Table().mutex);
    sinks.reserve(Table().sinks.size());
    // Sinks are copied and called after the lock is released; a sink that logs or changes the
    // sinks would otherwise lock the same mutex twice.
    for (auto& [id, sink] : Table().sinks) sinks.push_back(sink);
    console = Table().console;
  }
  // Passing data() to %s works because ToString returns views of string literals, which end in a
  // null character.
  if (console) std::fprintf(stderr, "[%s] %s\n", ToString(level).data(), entry.message.c_str());
  for (auto& sink : sinks) sink(entry);
}

bool Log::IsHeard() {
  return Table().heard.load(std::memory_order_relaxed);
}

void Log::Exception(std::exception_ptr error, const Object* context) {
  // Rethrowing a null exception_ptr is undefined behaviour.
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Exception(e, context);
  } catch (...) {
    Write(LogLevel::Error, context, "Exception: (not a standard exception)");
  }
}

void Log::Exception(const std::exception& error, const Object* context) {
  Write(LogLevel::Error, context, fmt::format("Exception: {0}", error.what()));
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(Table().mutex);
  // Ids start at 1 and are not reused after removal, so an old id cannot remove a newer sink.
  int id = Table().nextId++;
  Table().sinks.emplace_back(id, std::move(sink));
  Table().UpdateHeard();
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(Table().mutex);
  std::erase_if(Table().sinks, [id](const auto& entry) { return entry.first == id; });
  Table().UpdateHeard();
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(Table().mutex);
  Table().console = enabled;
  Table().UpdateHeard();
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must stay in place until its destructor
  // removes the sink.
  sinkId_ = Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sinkId_);
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& entry : entries_)
    if (entry.level == level) out.push_back(entry.message);
  return out;
}

// A case-sensitive substring match.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& entry : entries_)
    if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (const auto& entry : entries_) n += entry.level == level ? 1 : 0;
  return n;
}

}  // namespace engine

#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/task.h"
#include "kit/services/result.h"

namespace Tessmor::Brackenkit {

// Stores one record as a JSON text file (UTF-8, no byte-order mark) and reads it back. A record takes
// part through `to_json` / `from_json` for engine::Json found by argument-dependent lookup; its
// `from_json` fills an already constructed record, so fields without a key keep their initial values,
// and it ignores keys that match no field. The path is the `paths` parts joined by engine::Paths.
// Writes replace the file atomically: a failed write leaves the previous file whole. Nothing is
// logged or caught: failures complete the task (or are thrown by the synchronous forms).
class ReadWriteHelper {
 public:
  // Serializes `data` now and writes it in the background; completes with true once it is written,
  // and with the failure otherwise (never with false).
  template <class T, class... P>
  engine::Task<bool> WriteAsync(const T& data, engine::JsonFormatting formatting, const P&... paths) const {
    std::string path;
    std::string bytes;
    try {
      path = JoinPaths(paths...);
      bytes = Serialize(data, formatting);
    } catch (...) {
      return engine::Task<bool>::FromException(std::current_exception());
    }
    return WriteBytes(std::move(path), std::move(bytes));
  }
  template <class T, class... P>
  engine::Task<bool> WriteAsync(const T& data, const P&... paths) const {
    return WriteAsync(data, engine::JsonFormatting::None, paths...);
  }

  // The same, synchronously; failures are thrown.
  template <class T, class... P>
  void WriteSync(const T& data, engine::JsonFormatting formatting, const P&... paths) const {
    engine::Files::WriteAllBytes(JoinPaths(paths...), Serialize(data, formatting));
  }

  // A step routine: starts WriteAsync and waits, checking once per frame, until it has finished,
  // succeeded or not. Run it with engine::StartRoutine.
  template <class T, class... P>
  engine::Task<void> Write(const T& data, engine::JsonFormatting formatting, P... paths) const {
    engine::Task<bool> write = WriteAsync(data, formatting, paths...);
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    auto written = [write] { return write.IsDone(); };
    co_await engine::WaitUntil(written);
  }

  // Reads and deserializes the file in the background. A missing file completes at once with an empty
  // value and creates nothing; a read or parse failure, or text that does not fit T, fails the task.
  template <class T, class... P>
  engine::Task<std::optional<T>> ReadAsync(const P&... paths) const {
    std::string path;
    try {
      path = JoinPaths(paths...);
    } catch (...) {
      return engine::Task<std::optional<T>>::FromException(std::current_exception());
    }
    if (!engine::Files::Exists(path)) return engine::Task<std::optional<T>>::FromResult(std::optional<T>());
    return ParseWhenRead<T>(engine::Files::ReadAllTextAsync(std::move(path)));
  }

  // The same, synchronously; failures are thrown.
  template <class T, class... P>
  std::optional<T> ReadSync(const P&... paths) const {
    std::string path = JoinPaths(paths...);
    if (!engine::Files::Exists(path)) return std::nullopt;
    return Deserialize<T>(engine::Files::ReadAllText(path));
  }

  // A step routine: starts ReadAsync, waits, checking once per frame, until it has finished, then
  // stores its value in `result.value`. A failed read ends the routine with that failure and leaves
  // `result.value` as it was. `result` must outlive the routine.
  template <class T, class... P>
  engine::Task<void> Read(Result<T>& result, P... paths) const {
    engine::Task<std::optional<T>> read = ReadAsync<T>(paths...);
    auto finished = [read] { return read.IsDone(); };  // named: see Write
    co_await engine::WaitUntil(finished);
    result.value = read.Result();
  }

  // The JSON text of a record in the chosen layout.
  template <class T>
  static std::string Serialize(const T& data, engine::JsonFormatting formatting) {
    return engine::ToJsonText(engine::Json(data), formatting);
  }

  // A new record filled from JSON text; the text `null` gives an empty value.
  template <class T>
  static std::optional<T> Deserialize(const std::string& text) {
    engine::Json json = engine::ParseJson(text);
    if (json.is_null()) return std::nullopt;
    T value{};
    json.get_to(value);
    return value;
  }

 private:
  template <class... P>
  static std::string JoinPaths(const P&... paths) {
    static_assert(sizeof...(P) > 0, "a path needs at least one part");
    return Join(std::vector<std::string>{PathPart(paths)...});
  }
  static std::string PathPart(const std::string& part) { return part; }
  static std::string PathPart(std::string_view part) { return std::string(part); }
  // A missing (null) part is a failure.
  static std::string PathPart(const char* part);
  static std::string Join(const std::vector<std::string>& parts);

  static engine::Task<bool> WriteBytes(std::string path, std::string bytes);

  template <class T>
  static engine::Task<std::optional<T>> ParseWhenRead(engine::Task<std::string> read) {
    std::string text = co_await read;
    co_return Deserialize<T>(text);
  }
};

}  // namespace Tessmor::Brackenkit

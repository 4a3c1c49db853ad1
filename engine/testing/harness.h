#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine::testing {

// The engine for a test: a fresh application stepped frame by frame with a fixed delta, its log
// captured, and (optionally) a temporary folder standing in for the per-user and data folders.
class Harness {
 public:
  struct Options {
    double delta = 1.0 / 60.0;
    uint32_t seed = 12345;
    // Point the persistent data folder at a fresh temporary folder for the test.
    bool temporaryDataFolder = true;
    // Echo log lines to the console as well as capturing them.
    bool consoleLog = false;
  };

  Harness();
  explicit Harness(Options options);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Application& App() { return *app_; }
  const LogCapture& Logs() const { return *logs_; }
  LogCapture& Logs() { return *logs_; }
  double Delta() const { return options_.delta; }
  void SetDelta(double delta) { options_.delta = delta; }

  // Runs one frame with the fixed delta (or the given one).
  void Step() { app_->Step(options_.delta); }
  void Step(double delta) { app_->Step(delta); }
  void StepFrames(int frames);
  // Runs frames until at least `seconds` of game time have passed.
  void RunFor(double seconds);
  // Runs frames until the condition holds; false when `maxFrames` ran out first. Between frames it
  // gives background work a moment to finish.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000);

  // The temporary folder of this test (empty when not asked for).
  const std::filesystem::path& TempFolder() const { return temp_; }

 private:
  Options options_;
  std::filesystem::path temp_;
  std::unique_ptr<LogCapture> logs_;
  std::unique_ptr<Application> app_;
};

// How many files in `folder` are temporaries of writes that never finished (a write replaces its file
// through "<file name>.tmp-…" beside it).
int UnfinishedWritesIn(const std::filesystem::path& folder);

}  // namespace engine::testing

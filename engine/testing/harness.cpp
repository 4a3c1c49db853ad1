/*
 * Runs an application for tests, one frame at a time, on the calling thread. The constructor sets
 * up logging, paths and the random seed before the application exists, and the destructor undoes
 * this after the application is gone. The stepping helpers all advance through Step, so posted
 * work and game time move only there.
 */
#include "engine/testing/harness.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <unistd.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "engine/tasks/background.h"

namespace engine::testing {
namespace {

std::filesystem::path MakeTempFolder() {
  // Together with the process id, keeps folders apart between harnesses and between test processes
  // running at once.
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path() /
              ("glimmerfold-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base;
}

}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(options) {
  Log::SetConsoleEnabled(options_.consoleLog);
  logs_ = std::make_unique<LogCapture>();
  if (options_.temporaryDataFolder) {
    temp_ = MakeTempFolder();
    Paths::SetPersistentDataPath((temp_ / "persistent").string());
  }
  Random::InitState(options_.seed);
  app_ = std::make_unique<Application>();
}

Harness::~Harness() {
  app_.reset();
  if (options_.temporaryDataFolder) {
    Paths::ResetPersistentDataPath();
    // With an error code, a failed removal doesn't throw out of the destructor, which would
    // terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(temp_, ignored);
  }
  logs_.reset();
  Log::SetConsoleEnabled(true);
}

void Harness::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Harness::RunFor(double seconds) {
  // The tolerance absorbs rounding: sixty steps of 1/60 may sum to just under 1.0, which would
  // otherwise cost a 61st frame.
  double end = Time::Now() + seconds - 1e-9;
  while (Time::Now() < end) Step();
}

bool Harness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    // Background work finishes in wall-clock time, not in frames: while a job runs and has posted
    // nothing back yet, wait for it (bounded) instead of spending the frame budget, so a loaded
    // machine doesn't turn a slow disk into a failed test.
    auto* workers = app_->FindSystem<BackgroundWorkers>();
    // Renewed on each pass, so the limit applies per frame, not to the whole call.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Outstanding() drops only when a posted completion runs on this thread, so a nonempty queue
    // must end the wait and let Step() proceed.
    while (workers && workers->Outstanding() > 0 && app_->PostedCount() == 0 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    Step();
  }
  // Catches a condition met by the last frame; with `maxFrames` 0 this is the sole check.
  return condition();
}

int UnfinishedWritesIn(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    count += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace engine::testing

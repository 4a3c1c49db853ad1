#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/application.h"
#include "engine/tasks/task.h"

namespace engine {

// A few worker threads for work that must not block the frame loop (file transfer). Results come back
// through the application's main-thread queue.
class BackgroundWorkers final : public Subsystem {
 public:
  BackgroundWorkers();
  ~BackgroundWorkers() override;
  void OnShutdown() override;

  void Enqueue(std::function<void()> job);
  // Jobs queued or running, and completions not yet taken back on the main thread.
  int Outstanding() const;
  void CompletionTaken();

 private:
  void Work();
  void Stop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  int outstanding_ = 0;
  bool stopping_ = false;
};

// Runs `work` on a worker thread; the task completes on the main thread, in a later task phase.
template <class F, class R = std::invoke_result_t<F>>
Task<R> RunInBackground(F work) {
  Application& app = Application::Current();
  TaskCompletionSource<R> done;
  auto task = done.GetTask();
  auto& workers = app.System<BackgroundWorkers>();
  workers.Enqueue([work = std::move(work), done, &app, &workers]() mutable {
    std::function<void()> finish;
    try {
      if constexpr (std::is_void_v<R>) {
        work();
        finish = [done] { done.SetResult(); };
      } else {
        finish = [done, result = work()]() mutable { done.SetResult(std::move(result)); };
      }
    } catch (...) {
      finish = [done, error = std::current_exception()] { done.SetException(error); };
    }
    app.Post([finish = std::move(finish), &workers] {
      workers.CompletionTaken();
      finish();
    });
  });
  return task;
}

}  // namespace engine

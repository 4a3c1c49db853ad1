/*
 * Runs queued jobs on two threads that start with the first Enqueue. mutex_ guards the queue, the
 * count and the stop flag, and Stop lets the workers empty the queue before it joins them.
 */
#include "engine/tasks/background.h"

namespace engine {
namespace {
constexpr int kWorkerCount = 2;
}

BackgroundWorkers::BackgroundWorkers() = default;

BackgroundWorkers::~BackgroundWorkers() {
  Stop();
}

void BackgroundWorkers::OnShutdown() {
  Stop();
}

void BackgroundWorkers::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_)
    if (thread.joinable()) thread.join();
  threads_.clear();
}

void BackgroundWorkers::Enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    ++outstanding_;
    if (threads_.empty())
      for (int i = 0; i < kWorkerCount; ++i) threads_.emplace_back([this] { Work(); });
  }
  wake_.notify_one();
}

int BackgroundWorkers::Outstanding() const {
  std::lock_guard lock(mutex_);
  return outstanding_;
}

void BackgroundWorkers::CompletionTaken() {
  std::lock_guard lock(mutex_);
  // Lowered when the completion is taken, not when the job returns, so Outstanding() also covers
  // results still on their way to the main thread.
  --outstanding_;
}

void BackgroundWorkers::Work() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs unlocked, so other threads can queue or take jobs meanwhile.
    job();
  }
}

}  // namespace engine

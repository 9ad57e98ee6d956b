/*
 * Runs delayed tasks on one thread from a map ordered by due time. Post inserts a task and wakes
 * Run, which sleeps until the front entry is due, runs it and looks again. The mutex guards
 * `tasks`, `stop` and `thread`; the first Post starts the thread.
 */
#include "platform/services/worker_thread.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace services {

using SteadyTime = std::chrono::steady_clock::time_point;

struct WorkerThread::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::multimap<SteadyTime, std::function<void()>> tasks;
  bool stop = false;
  std::thread thread;

  // The thread owns a share of the state, so a worker that outlives its
  // owner (destroyed from one of its own tasks) still finds it.
  static void Run(std::shared_ptr<State> self) {
    std::unique_lock<std::mutex> lock(self->mutex);
    for (;;) {
      if (self->stop) return;
      if (self->tasks.empty()) {
        self->wake.wait(lock);
        continue;
      }
      auto first = self->tasks.begin();
      if (first->first > std::chrono::steady_clock::now()) {
        // A task posted meanwhile may be due sooner, so after each wake the loop reads the front
        // again.
        self->wake.wait_until(lock, first->first);
        continue;
      }
      std::function<void()> task = std::move(first->second);
      self->tasks.erase(first);
      // Unlocked so that the task can call Post or destroy the worker without a deadlock.
      lock.unlock();
      task();
      // Releases the captures while still unlocked, as their destructors may run code too.
      task = nullptr;
      lock.lock();
    }
  }
};

WorkerThread::WorkerThread() : state_(std::make_shared<State>()) {}

WorkerThread::~WorkerThread() {
  std::thread thread;
  // Filled under the lock but destroyed after it is released, for the same reason.
  std::multimap<SteadyTime, std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stop = true;
    dropped.swap(state_->tasks);
    thread = std::move(state_->thread);
  }
  state_->wake.notify_all();
  if (!thread.joinable()) return;
  // A thread cannot join itself; once detached, it finishes its task, sees `stop` and returns.
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();
  } else {
    thread.join();
  }
}

void WorkerThread::Post(double delaySeconds, std::function<void()> task) {
  // A negative or NaN delay fails the comparison and counts as zero.
  auto due = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                    std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->stop) return;
    state_->tasks.emplace(due, std::move(task));
    if (!state_->thread.joinable()) state_->thread = std::thread(&State::Run, state_);
  }
  state_->wake.notify_all();
}

}  // namespace services

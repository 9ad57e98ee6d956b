/*
 * Runs queued extractions one at a time on a single thread and posts each result back to the
 * engine. The mutex guards the queue and `stop`; Extract adds a job and wakes Run, which takes it
 * and unpacks without holding the lock. The destructor sets both flags, wakes the thread and waits
 * for it.
 */
#include "platform/zip/zip_worker.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/engine.h"

namespace engine {

struct ZipWorker::State {
  struct Job {
    std::filesystem::path archive, target;
    ZipExtractOptions options;
    std::function<void(const ZipExtractResult&)> done;
  };
  Engine* engine = nullptr;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool stop = false;
  std::atomic<bool> cancel{false};
  std::thread thread;

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return stop || !jobs.empty(); });
        if (stop) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      // Replaces any flag the caller set, so that the destructor can stop this extraction.
      job.options.cancel = &cancel;
      ZipExtractResult result = ExtractZip(job.archive, job.target, job.options);
      // Held through Post: the destructor needs the same mutex to set `stop`, so it cannot finish
      // between the check and the post.
      std::lock_guard<std::mutex> lock(mutex);
      if (stop) return;
      engine->Post([done = std::move(job.done), result = std::move(result)] {
        if (done) done(result);
      });
    }
  }
};

ZipWorker::ZipWorker(Engine& engine) : state_(std::make_shared<State>()) {
  state_->engine = &engine;
  state_->thread = std::thread([state = state_] { state->Run(); });
}

ZipWorker::~ZipWorker() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stop = true;
    state_->cancel = true;
    state_->jobs.clear();
  }
  state_->wake.notify_all();
  // The lock is released by now; joining while holding it would deadlock with Run, which takes it
  // before it can see `stop`.
  if (state_->thread.joinable()) state_->thread.join();
}

ZipWorker& ZipWorker::Current() { return Engine::Get().Extension<ZipWorker>(); }

// `options.mayWrite` is called on the worker thread, unlike `done`.
void ZipWorker::Extract(std::filesystem::path archive, std::filesystem::path target, ZipExtractOptions options,
                        std::function<void(const ZipExtractResult& result)> done) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->jobs.push_back(State::Job{std::move(archive), std::move(target), std::move(options), std::move(done)});
  }
  state_->wake.notify_one();
}

}  // namespace engine

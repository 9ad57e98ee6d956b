/*
 * Checks the background thread that services post delayed tasks to: the order in which tasks run,
 * what happens to waiting tasks when the worker goes, and a task that deletes its own worker. The
 * tests wait on promises with a time limit, so a lost task shows as a failure instead of a hang.
 */
#include "platform/services/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(WorkerThreadTest, RunsTasksByDueTimeThenPostingOrderOnAnotherThread) {
  std::mutex m;
  std::vector<int> order;
  std::thread::id ran;
  std::promise<void> done;
  {
    services::WorkerThread worker;
    // Posted first but due last, so it must run after the two tasks due at once, which keep their
    // posting order. It also fulfils the promise, so all three entries exist when the wait ends.
    worker.Post(0.05, [&] {
      std::lock_guard<std::mutex> lock(m);
      order.push_back(3);
      done.set_value();
    });
    worker.Post(0, [&] {
      std::lock_guard<std::mutex> lock(m);
      order.push_back(1);
      ran = std::this_thread::get_id();
    });
    worker.Post(0, [&] {
      std::lock_guard<std::mutex> lock(m);
      order.push_back(2);
    });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_NE(ran, std::this_thread::get_id());
}

TEST(WorkerThreadTest, DestructionDropsTasksThatHaveNotStarted) {
  std::atomic<int> runs{0};
  {
    services::WorkerThread worker;
    // The task is due in 30 seconds and the worker is destroyed at once, so the count must stay at
    // 0.
    worker.Post(30, [&] { ++runs; });
  }
  EXPECT_EQ(runs.load(), 0);
}

TEST(WorkerThreadTest, ATaskMayDestroyItsOwnWorker) {
  std::promise<void> done;
  auto* worker = new services::WorkerThread;
  worker->Post(0, [&] {
    // The task keeps running after this line and reaches the promise through its own captures, so
    // the worker must keep the running task alive beyond its own destruction.
    delete worker;
    done.set_value();
  });
  EXPECT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

}  // namespace

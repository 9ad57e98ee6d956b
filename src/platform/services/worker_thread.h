#pragma once

#include <functional>
#include <memory>

namespace services {

// One background thread that runs posted tasks after a delay of real time,
// in time order (posting order for equal times). The stand-ins of outside
// services complete their asynchronous work on it, as the real services
// complete on their own threads. Destroying it discards the tasks that have
// not started and waits for the running one (unless called from that task).
class WorkerThread {
 public:
  WorkerThread();
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void Post(double delaySeconds, std::function<void()> task);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace services

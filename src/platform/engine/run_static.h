#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace engine {

// Engine::Epoch(), without the engine's header: it changes with every engine
// made.
uint64_t RunEpoch();

// Static state that belongs to one run of the engine: it takes its initial
// value again on first use after a new engine was made. The game has one run
// per process; tests get a fresh value in every test without reset code.
template <class T>
class RunStatic {
 public:
  explicit RunStatic(std::function<T()> init) : init_(std::move(init)) {}
  RunStatic() : init_([] { return T{}; }) {}

  T& get() {
    uint64_t epoch = RunEpoch();
    if (!value_ || epoch_ != epoch) {
      value_.emplace(init_());
      epoch_ = epoch;
    }
    return *value_;
  }
  T& operator*() { return get(); }
  T* operator->() { return &get(); }
  RunStatic& operator=(T v) {
    get() = std::move(v);
    return *this;
  }

 private:
  std::function<T()> init_;
  std::optional<T> value_;
  uint64_t epoch_ = 0;
};

}  // namespace engine

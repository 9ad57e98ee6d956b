#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "platform/services/fake_services.h"

namespace testing_support {

// A fresh headless engine per test, on a virtual clock, with the log captured
// an empty preference store in memory and fresh in-process fakes as the
// outside services.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : driver_(std::make_unique<engine::HeadlessDriver>()), fakes_(services::InstallFakeServices()) {
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
  }
  // The engine goes first, while the test's own members still exist: its
  // components may use them while they are torn down.
  void TearDown() override { driver_.reset(); }

  engine::HeadlessDriver& driver() { return *driver_; }
  // Ends the engine early (tests of what happens at shutdown).
  void ShutDown() { driver_.reset(); }
  // Ends the engine and starts a fresh one at time 0 (table tests whose rows
  // each need a new run).
  void Restart() {
    driver_.reset();
    driver_ = std::make_unique<engine::HeadlessDriver>();
  }
  engine::Engine& eng() { return driver_->engine(); }
  engine::LogCapture& log() { return log_; }
  services::FakeServices& fakes() { return fakes_; }

  void Step(double seconds = -1) { driver_->Step(seconds); }
  void RunFor(double seconds) { driver_->RunFor(seconds); }
  void RunFrames(int n) { driver_->RunFrames(n); }

 private:
  engine::LogCapture log_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
  services::FakeServices fakes_;
};

}  // namespace testing_support

/*
 * Turns the engine's calls on a component into text entries, so a test can check call order across
 * components by comparing one vector. The journal is not owned and has to outlive every recorder
 * that can still be called, OnDestroy included.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine_tests {

// Writes "<tag>.<Step>" for every lifecycle step into a shared journal.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    // Later updates are only counted, so expected journals do not depend on how many frames ran.
    if (updates == 1) Note("Update");
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* step) { journal_->push_back(tag_ + "." + step); }
  std::vector<std::string>* journal_;
  std::string tag_;
};

}  // namespace engine_tests

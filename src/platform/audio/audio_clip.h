#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound by name. Without sound data a clip still has its length: it plays
// silently for that long (headless runs, content without sound).
struct AudioClip {
  std::string name;
  double length = 0;             // seconds
  int frequency = 0;             // sample frames per second; 0 without sound data
  int channels = 0;              // 1 or 2; 0 without sound data
  std::vector<int16_t> samples;  // interleaved frames

  bool hasData() const { return frequency > 0 && channels > 0 && !samples.empty(); }
  size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

}  // namespace engine

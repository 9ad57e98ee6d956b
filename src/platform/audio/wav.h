#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

// Reads a RIFF/WAVE file of uncompressed PCM (8 or 16 bits, mono or stereo,
// 8000 to 192000 frames a second) into a clip named `name`. Anything else
// gives nothing, with the reason in `error`.
std::optional<AudioClip> DecodeWav(std::span<const uint8_t> bytes, const std::string& name,
                                   std::string* error = nullptr);

// The 16-bit PCM WAVE file of interleaved samples.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int frequency, int channels);

}  // namespace engine

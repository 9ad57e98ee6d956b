/*
 * Converts between WAVE bytes and 16-bit interleaved samples. Decoding walks the chunks in file
 * order, takes the layout from the format chunk, skips unknown chunks and returns at the first
 * data chunk. Encoding writes a fixed header followed by the samples. Both go through
 * little-endian helpers that work byte by byte, so neither the host's byte order nor alignment
 * matters.
 */
#include "platform/audio/wav.h"

#include <cstring>

namespace engine {

namespace {

// The top byte is widened to unsigned first; shifted as an int, a value of 128 or more would reach
// the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

std::optional<AudioClip> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const uint8_t> bytes, const std::string& name, std::string* error) {
  const uint8_t* b = bytes.data();
  const size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");
  bool haveFormat = false;
  uint16_t channels = 0, bits = 0;
  uint32_t frequency = 0;
  size_t at = 12;
  // Fewer than 8 bytes left cannot hold a chunk header and end the walk without an error of their
  // own.
  while (at + 8 <= n) {
    const uint8_t* chunk = b + at;
    const uint32_t size = U32(chunk + 4);
    const size_t body = at + 8;
    // Compared by subtraction, which cannot wrap because the loop condition keeps body within n.
    if (size > n - body) return Fail(error, "a chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below end at byte 16; a longer format chunk is accepted and its extra
      // bytes are ignored.
      if (size < 16) return Fail(error, "the format chunk is too short");
      if (U16(b + body) != 1) return Fail(error, "not uncompressed PCM");
      channels = U16(b + body + 2);
      frequency = U32(b + body + 4);
      bits = U16(b + body + 14);
      if (channels < 1 || channels > 2) return Fail(error, "only mono or stereo");
      if (bits != 8 && bits != 16) return Fail(error, "only 8 or 16 bits a sample");
      if (frequency < 8000 || frequency > 192000) return Fail(error, "a sample rate out of range");
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The frame size comes from the format, and its checks on channels and bits also keep the
      // division below from being by zero.
      if (!haveFormat) return Fail(error, "the data comes before the format");
      const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
      // Rounds down, dropping an incomplete last frame: 7 bytes of 16-bit stereo give one frame of
      // 4. An empty chunk gives a clip of length 0 for which hasData is false.
      const size_t frames = size / frameBytes;
      AudioClip clip;
      clip.name = name;
      clip.frequency = static_cast<int>(frequency);
      clip.channels = channels;
      clip.samples.resize(frames * channels);
      const uint8_t* d = b + body;
      for (size_t i = 0; i < clip.samples.size(); ++i) {
        // 8-bit samples are unsigned around 128 and are scaled to the 16-bit range: 0 becomes
        // -32768, 128 becomes 0 and 255 becomes 32512.
        clip.samples[i] = bits == 16 ? static_cast<int16_t>(U16(d + 2 * i))
                                     : static_cast<int16_t>((static_cast<int>(d[i]) - 128) * 256);
      }
      clip.length = static_cast<double>(frames) / frequency;
      return clip;
    }
    // The padding byte is not counted in the size: a 5-byte chunk at 12 has its body at 20, and
    // the next chunk starts at 26.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

// Writes the arguments unchecked; 3 channels, for example, give a file that DecodeWav refuses.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int frequency, int channels) {
  std::vector<uint8_t> out;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk, 8 for the
  // data header, plus the samples. Two mono samples give 40 in a file of 48 bytes.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, static_cast<uint32_t>(frequency));
  Put32(out, static_cast<uint32_t>(frequency * channels * 2));
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine

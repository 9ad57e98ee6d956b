/*
 * Encodes short clips in memory, changes single header bytes and checks what DecodeWav accepts,
 * converts or refuses with a reason.
 */
#include "platform/audio/wav.h"

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"

namespace {

using testing_support::Bytes;

TEST(Wav, SixteenBitRoundTrip) {
  // Eight interleaved samples in two channels are four frames, so the length is 4 / 8000 s. The
  // values include both ends of the 16-bit range.
  const std::vector<int16_t> samples{0, 1000, -1000, 32767, -32768, 5, -5, 0};
  auto clip = engine::DecodeWav(engine::EncodeWav(samples, 8000, 2), "Car");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Car");
  EXPECT_EQ(clip->frequency, 8000);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->samples, samples);
  EXPECT_DOUBLE_EQ(clip->length, 4.0 / 8000);
}

TEST(Wav, EightBitSamplesAreCentred) {
  std::vector<uint8_t> wav = engine::EncodeWav({}, 8000, 1);
  // Rewrite the header as 8-bit mono with three samples.
  wav[34] = 8;
  // One byte per frame, to match 8-bit mono; byte 40 below is the low byte of the data size.
  wav[32] = 1;
  const uint8_t data[] = {128, 255, 0};
  wav[40] = 3;
  wav.insert(wav.end(), std::begin(data), std::end(data));
  auto clip = engine::DecodeWav(wav, "x");
  ASSERT_TRUE(clip);
  // Eight-bit samples are unsigned around 128, so each becomes (value - 128) * 256: 255 gives
  // 32512 and 0 gives -32768.
  EXPECT_EQ(clip->samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

TEST(Wav, RefusesWhatItCannotPlay) {
  const std::vector<uint8_t> good = engine::EncodeWav({1, 2, 3, 4}, 8000, 1);
  // Copies the good file and changes one byte, so each case differs from a playable clip in a
  // single header field.
  auto with = [&](size_t at, uint8_t value) {
    auto b = good;
    b[at] = value;
    return b;
  };
  // Byte 43 is the top byte of the data size, which then claims far more than the file holds. The
  // first 36 bytes end just before the data chunk.
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"not RIFF", Bytes("RIFX....WAVEfmt ")},
      {"too short", Bytes("RIFF")},
      {"compressed", with(20, 2)},
      {"three channels", with(22, 3)},
      {"sample rate out of range", with(26, 0xFF)},  // 8000 + 0xFF0000
      {"24 bits", with(34, 24)},
      {"chunk past the end", with(43, 0x7F)},
      {"no data", std::vector<uint8_t>(good.begin(), good.begin() + 36)},
  };
  for (const auto& [name, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(engine::DecodeWav(bytes, "x", &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

}  // namespace

/*
 * Builds a complete 16-bit PCM WAV image in memory, a 44-byte header and then the samples, and
 * hands it over in one write. The helpers append integers low byte first whatever the host's byte
 * order, as the format requires.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace isle {
namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(std::span<const float> samples, int channels, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamping does not remove NaN, which lround cannot convert, so non-finite samples become
    // silence.
    float c = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
  }
  return out;
}

FileStatus WriteWav(const std::filesystem::path& path, std::span<const float> samples, int channels,
                    int sampleRate) {
  std::vector<uint8_t> bytes = EncodeWav(samples, channels, sampleRate);
  return Files::WriteBinary(path, bytes);
}

}  // namespace isle

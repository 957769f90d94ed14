// A 16-bit PCM WAV encoder for listening to synthesised sounds and mixes while debugging.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/store/Files.h"

namespace isle {

/// The bytes of a WAV file holding `samples` (interleaved when channels > 1), clamped to
/// [-1, 1] and quantised to 16 bits.
std::vector<uint8_t> EncodeWav(std::span<const float> samples, int channels, int sampleRate);

/// Writes EncodeWav's bytes to `path` atomically.
FileStatus WriteWav(const std::filesystem::path& path, std::span<const float> samples, int channels,
                    int sampleRate);

}  // namespace isle

// Writing a captured frame as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace isle {

/// Writes `rgba` (width x height RGBA8 pixels, top row first) as an opaque RGB PNG; false with
/// a one-line `error` when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace isle

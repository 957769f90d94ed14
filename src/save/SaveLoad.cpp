/*
 * Does the file work beneath the record templates: creating files, passing text or bytes to Files,
 * and packing a string behind its length. The save templates call TryCreateFile first and ignore
 * its result, since false can simply mean that the file exists; the write that follows decides
 * success. Loads test for existence first, so an absent file yields nothing without an error line.
 */
#include "save/SaveLoad.h"

#include <filesystem>
#include <fstream>

#include "platform/store/Files.h"

namespace isle {

bool SaveLoad::TryCreateFile(Log& log, const std::string& path) {
  std::error_code ec;
  std::filesystem::path p(path);
  // A bare file name has no parent path and skips the folder step.
  if (p.has_parent_path() && !std::filesystem::exists(p.parent_path(), ec)) {
    if (FileStatus s = Files::CreateDirectory(p.parent_path()); !s) {
      log.Error(s.message);
      return false;
    }
  }
  if (std::filesystem::exists(p, ec)) return false;
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    log.Error("cannot create " + path);
    return false;
  }
  return true;
}

bool SaveLoad::WriteText(Log& log, const std::string& path, const std::string& text) {
  FileStatus s = Files::WriteText(path, text, &log);
  return static_cast<bool>(s);
}

std::optional<std::string> SaveLoad::ReadText(Log& log, const std::string& path) {
  if (!Files::Exists(path)) return std::nullopt;
  return Files::ReadText(path, &log);
}

bool SaveLoad::WriteBytes(Log& log, const std::string& path, const std::vector<uint8_t>& bytes) {
  FileStatus s = Files::WriteBinary(path, bytes, &log);
  return static_cast<bool>(s);
}

std::optional<std::vector<uint8_t>> SaveLoad::ReadBytes(Log& log, const std::string& path) {
  if (!Files::Exists(path)) return std::nullopt;
  return Files::ReadBinary(path, &log);
}

std::vector<uint8_t> SaveLoad::EncodeLengthPrefixed(std::string_view text) {
  std::vector<uint8_t> out;
  uint64_t n = text.size();
  // The loop body runs at least once, so empty text still gets a length byte of 0. A length of 300
  // becomes AC 02: the low seven bits, 2C, with the continuation bit set, then 2.
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    out.push_back(b);
  } while (n);
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

std::optional<std::string> SaveLoad::DecodeLengthPrefixed(std::span<const uint8_t> bytes) {
  uint64_t n = 0;
  size_t i = 0;
  for (int shift = 0;; shift += 7) {
    // A 32-bit length takes at most five bytes.
    if (i >= bytes.size() || shift > 28) return std::nullopt;
    uint8_t b = bytes[i++];
    n |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  // Here i is at most the buffer size, so the subtraction cannot wrap. Bytes beyond the announced
  // length are ignored.
  if (n > bytes.size() - i) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(bytes.data() + i), static_cast<size_t>(n));
}

}  // namespace isle

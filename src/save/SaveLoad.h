// Keeping records as JSON text in one of three places: the preference store (what the level
// save uses), a text file, or a binary file holding one length-prefixed string.
//
// Loads return nothing when the key or file is absent, and nothing (with a diagnostic line)
// when the stored text cannot be read as the record; a record is never applied halfway.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "platform/store/PreferenceStore.h"

namespace isle {

class SaveLoad {
 public:
  SaveLoad() = delete;

  /// Stores the pretty-printed JSON of the record under `path` (committed by the next save).
  template <class T>
  static void SaveToPreferences(PreferenceStore& store, std::string_view path, const T& dataObject) {
    store.SetString(path, ToJson(dataObject, true));
  }
  template <class T>
  static std::optional<T> LoadFromPreferences(PreferenceStore& store, Log& log, std::string_view path) {
    if (!store.HasKey(path)) return std::nullopt;
    return Parse<T>(store.GetString(path), std::string(path), log);
  }
  static void ClearPreferences(PreferenceStore& store, std::string_view path) {
    if (store.HasKey(path)) store.DeleteKey(path);
  }

  /// Writes the pretty-printed JSON as the whole file (the folder is created when missing).
  template <class T>
  static bool SaveToTextFile(Log& log, const std::string& path, const T& dataObject) {
    TryCreateFile(log, path);
    return WriteText(log, path, ToJson(dataObject, true));
  }
  template <class T>
  static std::optional<T> LoadFromTextFile(Log& log, const std::string& path) {
    std::optional<std::string> text = ReadText(log, path);
    if (!text) return std::nullopt;
    return Parse<T>(*text, path, log);
  }

  /// Writes the compact JSON as one length-prefixed string: the byte length of its UTF-8 form
  /// as a 7-bit variable-length integer (low bits first, high bit = more bytes follow), then
  /// the bytes.
  template <class T>
  static bool SaveToBinaryFile(Log& log, const std::string& path, const T& dataObject) {
    TryCreateFile(log, path);
    return WriteBytes(log, path, EncodeLengthPrefixed(ToJson(dataObject, false)));
  }
  template <class T>
  static std::optional<T> LoadFromBinaryFile(Log& log, const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = ReadBytes(log, path);
    if (!bytes) return std::nullopt;
    std::optional<std::string> text = DecodeLengthPrefixed(*bytes);
    if (!text) {
      log.Error(path + " : the length-prefixed text is cut short or malformed.");
      return std::nullopt;
    }
    return Parse<T>(*text, path, log);
  }

  /// Creates the file's folder when missing; false when the file exists already; otherwise
  /// creates an empty file and returns true. Failures write their message as a diagnostic line
  /// and return false.
  static bool TryCreateFile(Log& log, const std::string& path);

  static std::vector<uint8_t> EncodeLengthPrefixed(std::string_view text);
  /// The string of a length-prefixed buffer, or nothing when the buffer is too short or the
  /// length does not fit.
  static std::optional<std::string> DecodeLengthPrefixed(std::span<const uint8_t> bytes);

 private:
  template <class T>
  static std::optional<T> Parse(const std::string& text, const std::string& source, Log& log) {
    JsonReadContext ctx(ReadMode::Lenient, source);
    ctx.log = &log;
    return FromJson<T>(text, ctx);
  }
  static bool WriteText(Log& log, const std::string& path, const std::string& text);
  static std::optional<std::string> ReadText(Log& log, const std::string& path);
  static bool WriteBytes(Log& log, const std::string& path, const std::vector<uint8_t>& bytes);
  static std::optional<std::vector<uint8_t>> ReadBytes(Log& log, const std::string& path);
};

}  // namespace isle

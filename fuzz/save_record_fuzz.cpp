// Reads arbitrary text as the level save record, the way the level save reads what it finds in
// the preference store (lenient: unknown members are skipped). A text that reads as a record is
// written back the way the level save writes it, and that text must read again into the same
// record and write out to the same text: a save never changes by being loaded and saved again.
//
// A crash, a leak, undefined behaviour, or a record that does not survive the round trip is a
// finding (the last ends the run with both texts on standard error).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/JsonRecord.h"
#include "save/level/GameLevelSave.h"
#include "save/level/GameLevelSaveData.h"

namespace {

std::optional<isle::GameLevelSaveData> ReadRecord(std::string_view text, isle::JsonReadContext& ctx) {
  return isle::FromJson<isle::GameLevelSaveData>(text, ctx);
}

[[noreturn]] void RoundTripFailed(const char* what, const std::string& first, const std::string& second) {
  std::fprintf(stderr, "save record round trip: %s\n--- written\n%s\n--- then\n%s\n", what, first.c_str(),
               second.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  isle::JsonReadContext ctx(isle::ReadMode::Lenient, isle::GameLevelSave::kSaveKey);
  std::optional<isle::GameLevelSaveData> record = ReadRecord(text, ctx);
  if (!record) return 0;

  const std::string written = isle::ToJson(*record, true);
  isle::JsonReadContext again(isle::ReadMode::Lenient, isle::GameLevelSave::kSaveKey);
  std::optional<isle::GameLevelSaveData> reread = ReadRecord(written, again);
  if (!reread)
    RoundTripFailed("the written record cannot be read", written, again.errors.empty() ? "" : again.errors.front());
  const std::string rewritten = isle::ToJson(*reread, true);
  if (rewritten != written) RoundTripFailed("the record reads back as a different text", written, rewritten);
  if (!(*reread == *record)) RoundTripFailed("the record reads back as a different record", written, rewritten);
  return 0;
}

// Whole records to and from JSON text: the entry points for save records, catalogs and any
// other file that is one record (or a vector or map of records). Scene files are read by the
// scene loader on top of ReadRecord (Record.h), which it drives per component.
//
// Nothing is applied halfway: every read goes into a copy, which replaces the target only when
// the whole read succeeded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data/Json.h"
#include "platform/data/JsonCodec.h"
#include "platform/data/Record.h"

namespace isle {

/// The JSON value of `value` (a record or any type with a JsonCodec).
template <class T>
Json ToJsonValue(const T& value, JsonWriteContext& ctx) {
  return JsonCodec<T>::Write(value, ctx);
}

template <class T>
Json ToJsonValue(const T& value) {
  JsonWriteContext ctx;
  return JsonCodec<T>::Write(value, ctx);
}

/// `value` as JSON text; `pretty` gives 4-space indentation and line breaks, otherwise there is
/// no whitespace at all. Warnings (non-finite numbers, bad UTF-8) go to `ctx`.
template <class T>
std::string ToJson(const T& value, bool pretty, JsonWriteContext& ctx) {
  return DumpJson(JsonCodec<T>::Write(value, ctx), pretty, &ctx);
}

/// As above, for callers that have no use for the warnings.
template <class T>
std::string ToJson(const T& value, bool pretty = false) {
  JsonWriteContext ctx;
  return ToJson(value, pretty, ctx);
}

/// Reads `json` over a copy of `target` (members missing from `json` keep target's values) and
/// moves the copy into `target` only when there was no error. Returns false after recording
/// every problem in `ctx`; `target` is then untouched.
template <class T>
bool ReadInto(const Json& json, T& target, JsonReadContext& ctx) {
  T copy = target;
  if (!JsonCodec<T>::Read(json, copy, ctx)) return false;
  target = std::move(copy);
  return true;
}

/// Parses `text` and reads it into a new, default-constructed T. Empty after any error (parse
/// errors carry the parser's line and column), every one recorded in `ctx`.
template <class T>
std::optional<T> FromJson(std::string_view text, JsonReadContext& ctx) {
  std::optional<Json> json = ParseJson(text, ctx);
  if (!json) return std::nullopt;
  std::optional<T> out(std::in_place);
  if (!JsonCodec<T>::Read(*json, *out, ctx)) return std::nullopt;
  return out;
}

}  // namespace isle

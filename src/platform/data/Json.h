// The JSON document type of all our data files, and the contexts that carry diagnostics while a
// document is read into records or written from them.
//
// Every message a read produces has the form `<source>: <path>: <what>`, where <path> is a JSON
// pointer (`/objects/2/components/1/fields/speed`) of the value in question, so a designer can go
// straight to the offending line. Messages about the whole text (parse errors) have no path.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace isle {

class Log;

/// Objects keep their members in insertion order, so a record writes its fields in declaration
/// order and a file read and written again keeps the order a designer gave it.
using Json = nlohmann::ordered_json;

/// How forgiving a read is.
enum class ReadMode {
  /// Scene and template files: an unknown member is an error, as is a wrong type, and an object
  /// that names the same member twice.
  Strict,
  /// Save records: unknown members are ignored (a newer or older game wrote them; duplicates keep
  /// the last value); a wrong type is still an error.
  Lenient,
};

/// A stack of JSON pointer segments naming the value being read or written.
class JsonPath {
 public:
  void PushKey(std::string_view key);
  void PushIndex(std::size_t index);
  /// Removes the last segment; a pop without a push is a programming error.
  void Pop();
  /// The current location as a JSON pointer (`~` and `/` in keys escaped as `~0` and `~1`);
  /// the empty string at the root.
  const std::string& Pointer() const { return pointer_; }
  /// The pointer for messages: as `Pointer()`, but the root reads `(root)`.
  std::string Display() const;
  std::size_t Depth() const { return marks_.size(); }

 private:
  std::string pointer_;
  std::vector<std::size_t> marks_;  // pointer_ length before each push
};

/// Arrays and objects may sit at most this many levels inside each other in one text (the
/// outermost counting as the first). Our files use about 15; the bound keeps a hostile text of
/// nothing but brackets from growing the reader's stack of open values without end.
inline constexpr std::size_t kMaxJsonDepth = 128;

/// What a read reports when its cancel check asked it to stop.
inline constexpr std::string_view kReadStoppedMessage = "loading stopped: the game is quitting";

/// Diagnostics and options of one read. Errors accumulate (a read goes on after an error so that
/// one pass reports every problem of a file); a read that added any error applies nothing.
struct JsonReadContext {
  ReadMode mode = ReadMode::Strict;
  /// The file name or store key of the text, first word of every message.
  std::string source;
  /// Every error of this context, formatted `<source>: <path>: <what>`, up to `maxErrors`.
  std::vector<std::string> errors;
  /// Errors past this many are counted in `omitted` and not kept (nor logged), so that a file of
  /// a million bad members cannot make a list of messages many times its own size.
  std::size_t maxErrors = 100;
  std::size_t omitted = 0;
  /// When set, every error is also written to this log as an error line. Not owned.
  Log* log = nullptr;
  /// Slot for custom codecs (see JsonCodec.h): for example the scene loader points it at its
  /// id-to-object resolver so that a reference codec can turn ids into handles. Not owned; the
  /// built-in codecs never touch it.
  void* user = nullptr;
  /// Location of the value being read. Codecs push a segment before reading a member or element.
  JsonPath path;
  /// The deepest nesting ParseJson accepts; deeper text is an error at the first value too deep.
  std::size_t maxDepth = kMaxJsonDepth;
  /// When set, ParseJson asks it every few thousand values; on true the parse ends with
  /// kReadStoppedMessage as its error (a quit signal during a long load).
  std::function<bool()> cancelled;

  JsonReadContext() = default;
  explicit JsonReadContext(ReadMode m, std::string src = {}) : mode(m), source(std::move(src)) {}

  bool Strict() const { return mode == ReadMode::Strict; }
  /// Records `what` at the current path.
  void Error(std::string_view what);
  /// Records "expected <expected>, found <kind of found>" at the current path.
  void TypeError(std::string_view expected, const Json& found);
  /// Records an error about the text as a whole (no path), such as a parse error.
  void SourceError(std::string_view what);
};

/// Diagnostics and options of one write. Writing never fails; values JSON cannot hold are written
/// as null and reported here.
struct JsonWriteContext {
  std::string source;
  /// Each formatted `<source>: <path>: <what>` (or without the source when it is empty).
  std::vector<std::string> warnings;
  /// When set, every warning is also written to this log as a warning line. Not owned.
  Log* log = nullptr;
  /// Slot for custom codecs, as in JsonReadContext (for example an object-to-id table).
  void* user = nullptr;
  JsonPath path;

  void Warning(std::string_view what);
};

/// Pushes one path segment for the lifetime of the scope.
class JsonPathScope {
 public:
  JsonPathScope(JsonPath& path, std::string_view key) : path_(path) { path_.PushKey(key); }
  JsonPathScope(JsonPath& path, std::size_t index) : path_(path) { path_.PushIndex(index); }
  ~JsonPathScope() { path_.Pop(); }
  JsonPathScope(const JsonPathScope&) = delete;
  JsonPathScope& operator=(const JsonPathScope&) = delete;

 private:
  JsonPath& path_;
};

/// "null", "a boolean", "a number", "a string", "an array" or "an object".
std::string_view JsonKindName(const Json& value);

/// Parses `text`. Unparsable text is reported in `ctx` with the parser's line and column and gives
/// an empty result, as do nesting deeper than `ctx.maxDepth` and a stop asked by `ctx.cancelled`.
/// In Strict mode an object naming a member twice is an error too; in Lenient mode the last value
/// of such a member wins, in the place of the first. Time and memory are linear in the text's
/// size, whatever the number of members of one object.
std::optional<Json> ParseJson(std::string_view text, JsonReadContext& ctx);

/// Writes `value` as text: `pretty` gives 4-space indentation and line breaks, otherwise there is
/// no whitespace at all. Strings that are not valid UTF-8 are written with U+FFFD in place of the
/// bad bytes and reported in `ctx` when given.
std::string DumpJson(const Json& value, bool pretty, JsonWriteContext* ctx = nullptr);

}  // namespace isle

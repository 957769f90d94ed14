#include "platform/data/Json.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "platform/core/Log.h"

namespace isle {

namespace {

std::string Format(std::string_view source, std::string_view path, std::string_view what) {
  std::string out;
  out.reserve(source.size() + path.size() + what.size() + 4);
  if (!source.empty()) {
    out += source;
    out += ": ";
  }
  if (!path.empty()) {
    out += path;
    out += ": ";
  }
  out += what;
  return out;
}

void AppendEscaped(std::string& out, std::string_view key) {
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
}

// Tracks where the parser is while it reads, so that a member named twice in one object can be
// reported with its JSON pointer. The parser gives no text position to its callback.
class DuplicateMemberFinder {
 public:
  explicit DuplicateMemberFinder(JsonReadContext& ctx) : ctx_(ctx) {}

  bool operator()(int /*depth*/, nlohmann::detail::parse_event_t event, Json& parsed) {
    using Event = nlohmann::detail::parse_event_t;
    switch (event) {
      case Event::object_start:
        frames_.emplace_back().array = false;
        break;
      case Event::array_start:
        frames_.emplace_back().array = true;
        break;
      case Event::key: {
        Frame& top = frames_.back();
        top.key = parsed.get<std::string>();
        if (!top.seen.insert(top.key).second) {
          JsonPath path;
          for (const Frame& f : frames_) {
            if (f.array)
              path.PushIndex(f.index);
            else
              path.PushKey(f.key);
          }
          ctx_.SourceError(Format({}, path.Display(), "member \"" + top.key + "\" appears more than once"));
        }
        break;
      }
      case Event::object_end:
      case Event::array_end:
        frames_.pop_back();
        ElementDone();
        break;
      case Event::value:
        ElementDone();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool array = false;
    std::size_t index = 0;  // current element of an array
    std::string key;        // current member of an object
    std::unordered_set<std::string> seen;
  };

  void ElementDone() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }

  JsonReadContext& ctx_;
  std::vector<Frame> frames_;
};

}  // namespace

void JsonPath::PushKey(std::string_view key) {
  marks_.push_back(pointer_.size());
  pointer_ += '/';
  AppendEscaped(pointer_, key);
}

void JsonPath::PushIndex(std::size_t index) {
  marks_.push_back(pointer_.size());
  pointer_ += '/';
  pointer_ += std::to_string(index);
}

void JsonPath::Pop() {
  assert(!marks_.empty() && "JsonPath::Pop without a matching push: pair every Push with a Pop");
  if (marks_.empty()) return;
  pointer_.resize(marks_.back());
  marks_.pop_back();
}

std::string JsonPath::Display() const { return pointer_.empty() ? std::string("(root)") : pointer_; }

void JsonReadContext::Error(std::string_view what) {
  errors.push_back(Format(source, path.Display(), what));
  if (log) log->Error(errors.back());
}

void JsonReadContext::TypeError(std::string_view expected, const Json& found) {
  std::string what = "expected ";
  what += expected;
  what += ", found ";
  what += JsonKindName(found);
  Error(what);
}

void JsonReadContext::SourceError(std::string_view what) {
  errors.push_back(Format(source, {}, what));
  if (log) log->Error(errors.back());
}

void JsonWriteContext::Warning(std::string_view what) {
  warnings.push_back(Format(source, path.Display(), what));
  if (log) log->Warning(warnings.back());
}

std::string_view JsonKindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::binary:
      return "binary data";
    case Json::value_t::discarded:
      break;
  }
  return "nothing";
}

std::optional<Json> ParseJson(std::string_view text, JsonReadContext& ctx) {
  const std::size_t errorsBefore = ctx.errors.size();
  try {
    Json value;
    if (ctx.Strict()) {
      DuplicateMemberFinder finder(ctx);
      value = Json::parse(text.begin(), text.end(), std::ref(finder));
    } else {
      value = Json::parse(text.begin(), text.end());
    }
    if (ctx.errors.size() != errorsBefore) return std::nullopt;
    return value;
  } catch (const Json::exception& e) {
    // what() reads "[json.exception.parse_error.101] parse error at line 3, column 7: ...".
    std::string_view what = e.what();
    if (std::size_t close = what.find("] "); what.starts_with("[json.exception.") && close != what.npos)
      what.remove_prefix(close + 2);
    ctx.SourceError(what);
    return std::nullopt;
  }
}

namespace {

// Writes JSON text in the layout of nlohmann's dump (compact, or 4-space indentation with ": "
// after keys), but prints floating-point numbers with std::to_chars, which gives the shortest
// decimal that reads back as the same double. nlohmann's own printer is exact but not always
// shortest (2.00383f came out as 2.0038299999999998), and the float rule of our files is the
// shortest form.
class Writer {
 public:
  Writer(bool pretty, JsonWriteContext* ctx) : pretty_(pretty), ctx_(ctx) {}

  void Value(const Json& v, int depth) {
    switch (v.type()) {
      case Json::value_t::object:
        Object(v, depth);
        break;
      case Json::value_t::array:
        Array(v, depth);
        break;
      case Json::value_t::string:
        String(v);
        break;
      case Json::value_t::number_float:
        Float(v.get<double>());
        break;
      case Json::value_t::number_integer:
        Integer(v.get<std::int64_t>());
        break;
      case Json::value_t::number_unsigned:
        Integer(v.get<std::uint64_t>());
        break;
      case Json::value_t::boolean:
        out_ += v.get<bool>() ? "true" : "false";
        break;
      case Json::value_t::null:
      case Json::value_t::discarded:
        out_ += "null";
        break;
      case Json::value_t::binary:
        out_ += v.dump();
        break;
    }
  }

  std::string Take() { return std::move(out_); }

 private:
  void Object(const Json& v, int depth) {
    if (v.empty()) {
      out_ += "{}";
      return;
    }
    out_ += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!first) out_ += ',';
      first = false;
      Break(depth + 1);
      String(Json(it.key()));
      out_ += pretty_ ? ": " : ":";
      Value(it.value(), depth + 1);
    }
    Break(depth);
    out_ += '}';
  }

  void Array(const Json& v, int depth) {
    if (v.empty()) {
      out_ += "[]";
      return;
    }
    out_ += '[';
    bool first = true;
    for (const Json& e : v) {
      if (!first) out_ += ',';
      first = false;
      Break(depth + 1);
      Value(e, depth + 1);
    }
    Break(depth);
    out_ += ']';
  }

  void Break(int depth) {
    if (!pretty_) return;
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth) * 4, ' ');
  }

  // Escaping and UTF-8 checking are nlohmann's.
  void String(const Json& v) {
    try {
      out_ += v.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception&) {
      if (ctx_ && !warnedUtf8_)
        ctx_->Warning("text that is not valid UTF-8 was written with U+FFFD in place of the bad bytes");
      warnedUtf8_ = true;
      out_ += v.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
  }

  void Float(double d) {
    if (!std::isfinite(d)) {
      out_ += "null";
      return;
    }
    char buf[40];
    auto end = std::to_chars(buf, buf + sizeof buf, d).ptr;
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    out_ += text;
    // Keep the number a floating-point one when read again (and -0 negative).
    if (text.find_first_of(".e") == std::string_view::npos) out_ += ".0";
  }

  template <class I>
  void Integer(I i) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, i).ptr;
    out_.append(buf, end);
  }

  std::string out_;
  bool pretty_;
  JsonWriteContext* ctx_;
  bool warnedUtf8_ = false;
};

}  // namespace

std::string DumpJson(const Json& value, bool pretty, JsonWriteContext* ctx) {
  Writer writer(pretty, ctx);
  writer.Value(value, 0);
  return writer.Take();
}

}  // namespace isle

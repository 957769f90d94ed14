#include "platform/data/Json.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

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

// Builds the document from the parser's events. nlohmann's own builders are not used for two
// reasons of cost: its callback builder (the way to see every member as it is read) scans the
// enclosing container after each value it closes, and the ordered object type looks up every
// new member by a linear scan; both make a load quadratic in the count of values. This builder
// appends, finds members named twice through a hash index once an object grows past a few
// members, bounds the nesting and polls the cancel check, so time and memory stay linear.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(JsonReadContext& ctx) : ctx_(ctx) {}

  Json Take() { return std::move(root_); }
  /// True once any error was reported (errors past the context's cap are not kept in it).
  bool failed() const { return failed_; }

  // The parser's events (nlohmann's SAX interface).
  bool null() { return Place(Json(nullptr)) != nullptr; }
  bool boolean(bool v) { return Place(Json(v)) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Place(Json(v)) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Place(Json(v)) != nullptr; }
  bool number_float(Json::number_float_t v, const std::string&) { return Place(Json(v)) != nullptr; }
  bool string(std::string& v) { return Place(Json(std::move(v))) != nullptr; }
  bool binary(Json::binary_t& v) { return Place(Json::binary(v)) != nullptr; }
  bool start_object(std::size_t) { return Open(Json::object(), false); }
  bool start_array(std::size_t) { return Open(Json::array(), true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& key) {
    Frame& top = frames_.back();
    Members& members = MembersOf(top);
    top.replace = Find(top, members, key);
    if (top.replace != kNone && ctx_.Strict()) {
      JsonPath path = PathThrough(frames_.size() - 1);
      path.PushKey(key);
      failed_ = true;
      ctx_.SourceError(Format({}, path.Display(), "member \"" + key + "\" appears more than once"));
    }
    top.key = std::move(key);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // what() reads "[json.exception.parse_error.101] parse error at line 3, column 7: ...".
    std::string_view what = e.what();
    if (std::size_t close = what.find("] "); what.starts_with("[json.exception.") && close != what.npos)
      what.remove_prefix(close + 2);
    failed_ = true;
    ctx_.SourceError(what);
    return false;
  }

 private:
  using Members = Json::object_t::Container;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // Objects with fewer members are searched by a scan, which is faster than hashing at that size.
  static constexpr std::size_t kIndexFrom = 16;
  // Values between two calls of the cancel check.
  static constexpr std::size_t kCancelInterval = 4096;

  struct Frame {
    Json* value = nullptr;
    bool array = false;
    std::size_t current = kNone;  // element or member being filled (the last placed)
    std::size_t replace = kNone;  // member that the pending key names again
    std::string key;              // the pending key
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
  };

  static Members& MembersOf(Frame& f) { return *f.value->get_ptr<Json::object_t*>(); }

  static std::size_t Find(Frame& f, Members& members, const std::string& key) {
    if (!f.index) {
      for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].first == key) return i;
      return kNone;
    }
    auto it = f.index->find(key);
    return it == f.index->end() ? kNone : it->second;
  }

  // Puts a finished or newly opened value at the current place; null when the read must stop.
  Json* Place(Json&& value) {
    if (++values_ % kCancelInterval == 0 && ctx_.cancelled && ctx_.cancelled()) {
      failed_ = true;
      ctx_.SourceError(kReadStoppedMessage);
      return nullptr;
    }
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& top = frames_.back();
    if (top.array) {
      auto& elements = *top.value->get_ptr<Json::array_t*>();
      elements.push_back(std::move(value));
      top.current = elements.size() - 1;
      return &elements.back();
    }
    Members& members = MembersOf(top);
    if (top.replace != kNone) {
      top.current = top.replace;
      members[top.replace].second = std::move(value);
      return &members[top.replace].second;
    }
    if (top.index) {
      top.index->emplace(top.key, members.size());
    } else if (members.size() + 1 >= kIndexFrom) {
      top.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
      top.index->reserve(members.size() * 2);
      for (std::size_t i = 0; i < members.size(); ++i) top.index->emplace(members[i].first, i);
      top.index->emplace(top.key, members.size());
    }
    members.emplace_back(std::move(top.key), std::move(value));
    top.current = members.size() - 1;
    return &members.back().second;
  }

  bool Open(Json&& container, bool array) {
    Json* slot = Place(std::move(container));
    if (!slot) return false;
    if (frames_.size() >= ctx_.maxDepth) {
      failed_ = true;
      ctx_.SourceError(Format({}, PathThrough(frames_.size()).Display(),
                              "arrays and objects nested more than " + std::to_string(ctx_.maxDepth) +
                                  " levels deep"));
      return false;
    }
    Frame& f = frames_.emplace_back();
    f.value = slot;
    f.array = array;
    return true;
  }

  bool Close() {
    frames_.pop_back();
    return true;
  }

  // The pointer of the value last placed in the `count`-th open array or object, through the
  // values being filled in those around it.
  JsonPath PathThrough(std::size_t count) {
    JsonPath path;
    for (std::size_t i = 0; i < count; ++i) {
      Frame& f = frames_[i];
      if (f.current == kNone) break;
      if (f.array)
        path.PushIndex(f.current);
      else
        path.PushKey(MembersOf(f)[f.current].first);
    }
    return path;
  }

  JsonReadContext& ctx_;
  Json root_;
  std::vector<Frame> frames_;
  std::size_t values_ = 0;
  bool failed_ = false;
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
  if (errors.size() >= maxErrors) {
    ++omitted;
    return;
  }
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
  if (errors.size() >= maxErrors) {
    ++omitted;
    return;
  }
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
  try {
    DocumentBuilder builder(ctx);
    bool complete = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!complete || builder.failed()) {
      if (!builder.failed()) ctx.SourceError("the text cannot be read");
      return std::nullopt;
    }
    return builder.Take();
  } catch (const Json::exception& e) {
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

// Conversion of single field values to and from JSON.
//
// `JsonCodec<M>` knows how one C++ type is stored:
//   bool            true / false only
//   integers        JSON integers only (2.5 and 1e3 are refused) within the type's range
//   float, double   numbers; see "Floats" below
//   std::string     strings only
//   enums           their integer value, within the range of the underlying type
//   std::vector<E>  arrays; the read replaces the whole vector, each element starting from E{}
//   std::optional<E> null for empty; otherwise as E (starting from the held value, or E{})
//   std::map<std::string, E>  objects; the read replaces the whole map, each value from E{}
//   records         objects (see Record.h), including Vec2 {x,y}, Vec3 {x,y,z},
//                   Quat {x,y,z,w} and Color {r,g,b,a}
//
// Floats. A float is written as the shortest decimal that reads back as the same float (0.1f is
// written 0.1, not 0.10000000149011612) and reads back bit for bit, -0 included. JSON has no NaN
// or infinity: a non-finite value is written as null with a warning in the write context, and
// null (like any non-number) is a type error when read into a float or double, so a bad value is
// never carried silently into the game. A number beyond the float range is refused on read.
//
// Custom codecs. Specialise `JsonCodec` for your type before any record using it is described:
//
//   template <> struct JsonCodec<ObjectRef> {
//     static Json Write(const ObjectRef& v, JsonWriteContext& ctx);
//     static bool Read(const Json& j, ObjectRef& v, JsonReadContext& ctx);
//   };
//
// Read returns false after recording at least one error through ctx (ctx.Error / ctx.TypeError,
// which add the current path). Write never fails. `ctx.user` carries whatever the caller set up,
// for example the scene loader's id resolver; a codec that needs it must check for null and
// report an error rather than crash.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/data/Json.h"

namespace isle {

template <class M>
inline constexpr bool kAlwaysFalse = false;

template <class M, class = void>
struct JsonCodec {
  static_assert(kAlwaysFalse<M>,
                "no JsonCodec for this field type: give the type a static Describe(FieldList<T>&), "
                "specialise RecordDescription<T> (Record.h) or specialise JsonCodec<T>");
};

namespace json_detail {

// Non-template workers, so that every integer type shares one implementation and message format.
bool ReadSigned(const Json& j, std::int64_t min, std::int64_t max, std::int64_t& out, JsonReadContext& ctx);
bool ReadUnsigned(const Json& j, std::uint64_t max, std::uint64_t& out, JsonReadContext& ctx);
Json WriteFloat(float value, JsonWriteContext& ctx);
bool ReadFloat(const Json& j, float& out, JsonReadContext& ctx);
Json WriteDouble(double value, JsonWriteContext& ctx);
bool ReadDouble(const Json& j, double& out, JsonReadContext& ctx);

template <class I>
Json WriteInteger(I value) {
  if constexpr (std::is_signed_v<I>)
    return Json(static_cast<std::int64_t>(value));
  else
    return Json(static_cast<std::uint64_t>(value));
}

template <class I>
bool ReadInteger(const Json& j, I& out, JsonReadContext& ctx) {
  if constexpr (std::is_signed_v<I>) {
    std::int64_t v = 0;
    if (!ReadSigned(j, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), v, ctx)) return false;
    out = static_cast<I>(v);
  } else {
    std::uint64_t v = 0;
    if (!ReadUnsigned(j, std::numeric_limits<I>::max(), v, ctx)) return false;
    out = static_cast<I>(v);
  }
  return true;
}

}  // namespace json_detail

template <>
struct JsonCodec<bool> {
  static Json Write(bool v, JsonWriteContext&) { return Json(v); }
  static bool Read(const Json& j, bool& v, JsonReadContext& ctx) {
    if (!j.is_boolean()) {
      ctx.TypeError("a boolean", j);
      return false;
    }
    v = j.get<bool>();
    return true;
  }
};

template <class M>
struct JsonCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static Json Write(M v, JsonWriteContext&) { return json_detail::WriteInteger(v); }
  static bool Read(const Json& j, M& v, JsonReadContext& ctx) { return json_detail::ReadInteger(j, v, ctx); }
};

template <>
struct JsonCodec<float> {
  static Json Write(float v, JsonWriteContext& ctx) { return json_detail::WriteFloat(v, ctx); }
  static bool Read(const Json& j, float& v, JsonReadContext& ctx) { return json_detail::ReadFloat(j, v, ctx); }
};

template <>
struct JsonCodec<double> {
  static Json Write(double v, JsonWriteContext& ctx) { return json_detail::WriteDouble(v, ctx); }
  static bool Read(const Json& j, double& v, JsonReadContext& ctx) { return json_detail::ReadDouble(j, v, ctx); }
};

template <>
struct JsonCodec<std::string> {
  static Json Write(const std::string& v, JsonWriteContext&) { return Json(v); }
  static bool Read(const Json& j, std::string& v, JsonReadContext& ctx) {
    if (!j.is_string()) {
      ctx.TypeError("a string", j);
      return false;
    }
    v = j.get_ref<const std::string&>();
    return true;
  }
};

/// Enumerations are stored as their integer value, checked against the underlying type's range
/// only (a value between the named ones is kept as is, as the C++ enum can hold it).
template <class M>
struct JsonCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
  using Underlying = std::underlying_type_t<M>;
  static Json Write(M v, JsonWriteContext&) { return json_detail::WriteInteger(static_cast<Underlying>(v)); }
  static bool Read(const Json& j, M& v, JsonReadContext& ctx) {
    Underlying u{};
    if (!json_detail::ReadInteger(j, u, ctx)) return false;
    v = static_cast<M>(u);
    return true;
  }
};

template <class E, class A>
struct JsonCodec<std::vector<E, A>, void> {
  static Json Write(const std::vector<E, A>& v, JsonWriteContext& ctx) {
    Json out = Json::array();
    std::size_t i = 0;
    for (const auto& e : v) {
      JsonPathScope at(ctx.path, i++);
      out.push_back(JsonCodec<E>::Write(e, ctx));
    }
    return out;
  }
  static bool Read(const Json& j, std::vector<E, A>& v, JsonReadContext& ctx) {
    if (!j.is_array()) {
      ctx.TypeError("an array", j);
      return false;
    }
    std::vector<E, A> out;
    out.reserve(j.size());
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      JsonPathScope at(ctx.path, i);
      E e{};
      if (!JsonCodec<E>::Read(j[i], e, ctx)) ok = false;
      out.push_back(std::move(e));
    }
    if (ok) v = std::move(out);
    return ok;
  }
};

template <class E>
struct JsonCodec<std::optional<E>, void> {
  static Json Write(const std::optional<E>& v, JsonWriteContext& ctx) {
    return v ? JsonCodec<E>::Write(*v, ctx) : Json(nullptr);
  }
  static bool Read(const Json& j, std::optional<E>& v, JsonReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    E e = v ? *v : E{};
    if (!JsonCodec<E>::Read(j, e, ctx)) return false;
    v = std::move(e);
    return true;
  }
};

template <class E, class C, class A>
struct JsonCodec<std::map<std::string, E, C, A>, void> {
  using Map = std::map<std::string, E, C, A>;
  static Json Write(const Map& v, JsonWriteContext& ctx) {
    Json out = Json::object();
    for (const auto& [key, e] : v) {
      JsonPathScope at(ctx.path, key);
      out[key] = JsonCodec<E>::Write(e, ctx);
    }
    return out;
  }
  static bool Read(const Json& j, Map& v, JsonReadContext& ctx) {
    if (!j.is_object()) {
      ctx.TypeError("an object", j);
      return false;
    }
    Map out;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      JsonPathScope at(ctx.path, it.key());
      E e{};
      if (!JsonCodec<E>::Read(it.value(), e, ctx)) ok = false;
      out.insert_or_assign(it.key(), std::move(e));
    }
    if (ok) v = std::move(out);
    return ok;
  }
};

}  // namespace isle

// Field reflection: each component and record type declares its serialised fields once, and the
// same declaration reads and writes level data and save records, drives validation and feeds a
// debug inspector.
//
//   struct BuildingSaveData {
//     std::string name;
//     int state = 0;        // defaults are the member initialisers
//     float progress = 0;
//     static void Describe(FieldList<BuildingSaveData>& f) {
//       f.Add("name", &BuildingSaveData::name).Add("state", &BuildingSaveData::state)
//           .Add("progress", &BuildingSaveData::progress);
//     }
//   };
//
// A derived type lists its base's fields first by calling the base's Describe with its own list:
//
//   struct MineSaveData : BuildingSaveData {
//     int ore = 0;
//     static void Describe(FieldList<MineSaveData>& f) {
//       BuildingSaveData::Describe(f);
//       f.Add("ore", &MineSaveData::ore);
//     }
//   };
//
// A type that cannot hold a Describe (maths types, types of other libraries) gets one by
// specialising `RecordDescription<T>`. A record is written as a JSON object with its fields in
// declaration order and read member by member: missing members keep the value the object already
// has, unknown members are an error in Strict mode and skipped in Lenient mode.
//
// Describe runs once per type, the first time `RecordInfoOf<T>()` is asked for; the result is
// immutable and shared. Field names within one record must be unique.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/data/JsonCodec.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace isle {

/// One serialised field, type-erased. `object` always points at the record the RecordInfo was
/// built for (not at a base subobject). Neither function pushes the field's own name onto the
/// context path; ReadRecord and WriteRecord do.
struct FieldInfo {
  std::string name;
  /// Reads `value` into the field; false after recording an error. On failure the field may hold
  /// part of the value (callers that must not apply anything read into a copy).
  std::function<bool(const Json& value, void* object, JsonReadContext& ctx)> read;
  std::function<Json(const void* object, JsonWriteContext& ctx)> write;
};

/// The fields of one record type, in declaration order (base fields first).
struct RecordInfo {
  std::vector<FieldInfo> fields;

  /// The field called `name`, or null.
  const FieldInfo* Find(std::string_view name) const;
  /// "name, state, progress" (for messages), or "(none)".
  std::string NameList() const;
};

template <class T>
class FieldList;

/// Specialise for types that cannot declare `static void Describe(FieldList<T>&)` themselves.
/// The specialisation must be visible before the type is first used as a field.
template <class T>
struct RecordDescription {};

/// True for types with a field declaration (own Describe, inherited Describe, or a
/// RecordDescription specialisation).
template <class T>
concept DescribedRecord = requires(FieldList<T>& f) { RecordDescription<T>::Describe(f); } ||
                          requires(FieldList<T>& f) { T::Describe(f); };

namespace record_detail {

// Storage shared by a record's list and the base-class views handed to base Describe functions.
struct Builder {
  std::vector<FieldInfo> fields;
  std::vector<std::shared_ptr<void>> views;
};

template <class T>
void Describe(FieldList<T>& list) {
  if constexpr (requires { RecordDescription<T>::Describe(list); })
    RecordDescription<T>::Describe(list);
  else
    T::Describe(list);
}

}  // namespace record_detail

/// The list a Describe function adds its fields to. Created only while a RecordInfo is built.
template <class T>
class FieldList {
 public:
  /// Declares the field `name` stored in `member` of T or of one of T's bases. The member's type
  /// needs a JsonCodec. Names must be unique within the record.
  template <class M, class C>
    requires(std::is_same_v<C, T> || std::is_base_of_v<C, T>)
  FieldList& Add(std::string_view name, M C::*member) {
    static_assert(!std::is_function_v<M>, "FieldList::Add takes a data member, not a member function");
    static_assert(!std::is_const_v<M>, "a serialised field cannot be const: it must be assignable when read");
    assert(FindName(name) == nullptr && "a record declares the same field name twice: rename one of them");
    Cast cast = cast_;
    builder_->fields.push_back(FieldInfo{
        std::string(name),
        [cast, member](const Json& value, void* object, JsonReadContext& ctx) {
          C& target = *cast(object);
          return JsonCodec<M>::Read(value, target.*member, ctx);
        },
        [cast, member](const void* object, JsonWriteContext& ctx) {
          const C& source = *cast(const_cast<void*>(object));
          return JsonCodec<M>::Write(source.*member, ctx);
        }});
    return *this;
  }

  /// Lets `Base::Describe(FieldList<Base>&)` be called with a derived type's list: the base's
  /// fields are added to this list, reached through the derived object.
  template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
  operator FieldList<B>&() {
    Cast toDerived = cast_;
    auto view = std::shared_ptr<FieldList<B>>(
        new FieldList<B>(builder_, [toDerived](void* object) -> B* { return toDerived(object); }));
    builder_->views.push_back(view);
    return *view;
  }

 private:
  template <class>
  friend class FieldList;
  template <class U>
  friend RecordInfo BuildRecordInfo();

  // From the record being described (what FieldInfo functions receive) to T.
  using Cast = std::function<T*(void*)>;

  FieldList(record_detail::Builder* builder, Cast cast) : builder_(builder), cast_(std::move(cast)) {}

  const FieldInfo* FindName(std::string_view name) const {
    for (const FieldInfo& f : builder_->fields)
      if (f.name == name) return &f;
    return nullptr;
  }

  record_detail::Builder* builder_;
  Cast cast_;
};

/// Builds the field table of T by running its Describe. Prefer RecordInfoOf<T>().
template <class T>
RecordInfo BuildRecordInfo();

template <class T>
RecordInfo BuildRecordInfo() {
  record_detail::Builder builder;
  FieldList<T> list(&builder, [](void* object) { return static_cast<T*>(object); });
  record_detail::Describe(list);
  return RecordInfo{std::move(builder.fields)};
}

/// The field table of T, built once on first use and immutable afterwards.
template <class T>
const RecordInfo& RecordInfoOf() {
  static const RecordInfo info = BuildRecordInfo<T>();
  return info;
}

/// Reads the members of `value` (an object) into the record at `object`, which must be of the
/// type `info` describes. Missing members keep their value; unknown members are errors in Strict
/// mode. Every problem is recorded; returns false if there was any. Reads in place: on failure
/// some fields may already hold new values (read into a fresh or copied object to avoid that).
bool ReadRecord(const RecordInfo& info, const Json& value, void* object, JsonReadContext& ctx);

/// Writes every field of the record at `object` into a JSON object, in declaration order.
Json WriteRecord(const RecordInfo& info, const void* object, JsonWriteContext& ctx);

template <DescribedRecord M>
struct JsonCodec<M, void> {
  static Json Write(const M& v, JsonWriteContext& ctx) { return WriteRecord(RecordInfoOf<M>(), &v, ctx); }
  static bool Read(const Json& j, M& v, JsonReadContext& ctx) { return ReadRecord(RecordInfoOf<M>(), j, &v, ctx); }
};

template <>
struct RecordDescription<Vec2> {
  static void Describe(FieldList<Vec2>& f) { f.Add("x", &Vec2::x).Add("y", &Vec2::y); }
};
template <>
struct RecordDescription<Vec3> {
  static void Describe(FieldList<Vec3>& f) { f.Add("x", &Vec3::x).Add("y", &Vec3::y).Add("z", &Vec3::z); }
};
template <>
struct RecordDescription<Quat> {
  static void Describe(FieldList<Quat>& f) {
    f.Add("x", &Quat::x).Add("y", &Quat::y).Add("z", &Quat::z).Add("w", &Quat::w);
  }
};
template <>
struct RecordDescription<Color> {
  static void Describe(FieldList<Color>& f) {
    f.Add("r", &Color::r).Add("g", &Color::g).Add("b", &Color::b).Add("a", &Color::a);
  }
};

}  // namespace isle

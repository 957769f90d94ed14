// The valid ranges of a save record's fields, checked after the record has been read.
//
// A record read from the store can be well-formed JSON of the right types and still hold values
// the game cannot use: a negative counter or amount, a requirement that can never be met, a state
// or kind with no name. Each record type states its ranges once, in a member
//
//   void CheckRanges(RangeCheck& check) {
//     check.AtLeast("amount", amount, 0);
//     check.Named("name", name);
//   }
//
// and nested records and lists are walked with `check.Member` / `check.Each`, so every report
// carries the record's path. A value outside its range is reported and replaced by the nearest
// valid one; where no value is sound (a kind the game does not know) the record is marked
// unusable, and the caller keeps it aside instead of applying it.
//
// Reports read `<source>: <path>: <what>`, as the errors of a JSON read do.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/data/Enum.h"
#include "platform/data/Json.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace isle {

/// The largest coordinate a saved world position may hold (units): far beyond any level, and
/// well inside what the collision world handles.
inline constexpr float kSavedPositionLimit = 100000.0f;

class RangeCheck {
 public:
  explicit RangeCheck(std::string source) : source_(std::move(source)) {}

  /// `value` within [min, max]; outside (or NaN), the nearest bound takes its place.
  template <class T>
    requires std::is_arithmetic_v<T>
  void Clamp(std::string_view field, T& value, T min, T max) {
    if (value >= min && value <= max) return;
    T nearest = value > max ? max : min;
    Report(field, Text(value) + " is outside " + Text(min) + ".." + Text(max) + "; using " + Text(nearest));
    value = nearest;
  }

  /// `value` at least `min` (no upper bound but the type's).
  template <class T>
    requires std::is_arithmetic_v<T>
  void AtLeast(std::string_view field, T& value, T min) {
    if (value >= min) return;
    Report(field, Text(value) + " is below " + Text(min) + "; using " + Text(min));
    value = min;
  }

  /// Each coordinate of a world position within [-limit, limit] (units).
  void Within(std::string_view field, Vec3& value, float limit) {
    JsonPathScope at(path_, field);
    Clamp("x", value.x, -limit, limit);
    Clamp("y", value.y, -limit, limit);
    Clamp("z", value.z, -limit, limit);
  }

  /// A rotation: a quaternion of length zero becomes the identity, one whose length is off by
  /// more than a rounding error is normalised.
  void Rotation(std::string_view field, Quat& value) {
    const float length = std::sqrt(value.x * value.x + value.y * value.y + value.z * value.z + value.w * value.w);
    if (std::abs(length - 1.0f) <= 1e-3f) return;
    if (!(length > 1e-6f) || !std::isfinite(length)) {
      Report(field, "a rotation of length " + Text(length) + "; using no rotation");
      value = Quat{0, 0, 0, 1};
      return;
    }
    Report(field, "a rotation of length " + Text(length) + "; using it normalised");
    value = Quat{value.x / length, value.y / length, value.z / length, value.w / length};
  }

  /// An enumeration whose named values are ordered steps (a state): a value without a name is
  /// replaced by the named value nearest to it.
  template <DescribedEnum E>
  void NearestNamed(std::string_view field, E& value) {
    if (EnumIsNamed(value)) return;
    using U = std::underlying_type_t<E>;
    const auto raw = static_cast<std::int64_t>(static_cast<U>(value));
    E nearest = EnumValues<E>().front();
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (E candidate : EnumValues<E>()) {
      std::int64_t distance = raw - static_cast<std::int64_t>(static_cast<U>(candidate));
      if (distance < 0) distance = -distance;
      if (distance < best) {
        best = distance;
        nearest = candidate;
      }
    }
    Report(field, std::to_string(raw) + " names no value; using " + std::string(EnumName(nearest)));
    value = nearest;
  }

  /// An enumeration whose values are kinds (no order among them): a value without a name is
  /// replaced by `fallback` where any kind will do.
  template <DescribedEnum E>
  void NamedOr(std::string_view field, E& value, E fallback) {
    if (EnumIsNamed(value)) return;
    Report(field, std::to_string(static_cast<std::int64_t>(value)) + " names no value; using " +
                      std::string(EnumName(fallback)));
    value = fallback;
  }

  /// An enumeration of kinds for which no substitute is sound: a value without a name makes the
  /// whole record unusable.
  template <DescribedEnum E>
  void Named(std::string_view field, const E& value) {
    if (EnumIsNamed(value)) return;
    Unusable(field, std::to_string(static_cast<std::int64_t>(value)) + " names no value");
  }

  /// Marks the record unusable, with the reason.
  void Unusable(std::string_view field, std::string_view why) {
    usable_ = false;
    Report(field, std::string(why) + "; the record cannot be used");
  }

  /// Checks a nested record (one with CheckRanges) under `name`.
  template <class R>
  void Member(std::string_view name, R& record) {
    JsonPathScope at(path_, name);
    record.CheckRanges(*this);
  }

  /// Checks every element of a list of records under `name`.
  template <class R>
  void Each(std::string_view name, std::vector<R>& records) {
    JsonPathScope at(path_, name);
    for (std::size_t i = 0; i < records.size(); ++i) {
      JsonPathScope element(path_, i);
      records[i].CheckRanges(*this);
    }
  }

  /// False once a field had no sound value.
  bool usable() const { return usable_; }
  /// Every value that was replaced or refused, in the order they were met.
  const std::vector<std::string>& reports() const { return reports_; }

 private:
  template <class T>
  static std::string Text(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(value)) return "NaN";
      std::string s = std::to_string(value);
      while (s.size() > 1 && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    } else {
      return std::to_string(value);
    }
  }

  void Report(std::string_view field, const std::string& what) {
    JsonPathScope at(path_, field);
    reports_.push_back(source_ + ": " + path_.Display() + ": " + what);
  }

  std::string source_;
  JsonPath path_;
  std::vector<std::string> reports_;
  bool usable_ = true;
};

}  // namespace isle

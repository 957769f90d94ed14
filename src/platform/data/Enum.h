// Enumeration descriptions: lets code list an enumeration's values and names (for counts and
// iteration, diagnostic messages and data files) without a hand-written table per type.
//
// Describe an enumeration right after its definition, in the same namespace:
//
//   enum class ResourceType { Oak = 0, Palm = 1, Pine = 2, GoldCoin = 1000, Nothing = 1001 };
//   ISLE_ENUM(ResourceType, Oak, Palm, Pine, GoldCoin, Nothing)
//
// For an enumeration declared inside a class, use ISLE_ENUM_MEMBER inside that class instead.
// The macro lists names only; the values come from the enumeration itself, so they may be
// non-contiguous and listed in any order. Every name of the list must be an enumerator of the
// type, and no two names may share one value (that stops the build with a message naming the
// problem).
//
// The macro declares a constexpr function `isle_describe_enum(E*)` next to the type; the
// accessors below find it by argument-dependent lookup, so enumerations of any namespace work.
// Everything here is constexpr, allocates nothing and keeps no mutable state: one immutable
// description per type lives in static storage.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace isle {

namespace enum_detail {

/// Values ascending by value, with their names at the same index. Built only by ISLE_ENUM.
template <class E, std::size_t N>
struct Description {
  std::array<E, N> values{};
  std::array<std::string_view, N> names{};
};

// Calling these in a constant expression is what reports a malformed ISLE_ENUM list: they are
// deliberately not constexpr, so the compiler names them in its error.
void ISLE_ENUM_lists_two_names_with_the_same_value();
void ISLE_ENUM_name_list_does_not_match_the_values();

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

/// Builds the description from the enumerators in declaration-list order and the same list as
/// one stringised, comma-separated text. Sorts by value (insertion sort: N is small and this
/// runs at compile time).
template <class E, std::size_t N>
constexpr Description<E, N> Make(std::string_view list, const std::array<E, N>& listed) {
  Description<E, N> d;
  std::size_t count = 0;
  while (true) {
    std::size_t comma = list.find(',');
    std::string_view name = Trim(list.substr(0, comma));
    if (count >= N || name.empty()) ISLE_ENUM_name_list_does_not_match_the_values();
    d.values[count] = listed[count];
    d.names[count] = name;
    ++count;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  if (count != N) ISLE_ENUM_name_list_does_not_match_the_values();

  using U = std::underlying_type_t<E>;
  for (std::size_t i = 1; i < N; ++i) {
    E v = d.values[i];
    std::string_view n = d.names[i];
    std::size_t j = i;
    while (j > 0 && static_cast<U>(d.values[j - 1]) > static_cast<U>(v)) {
      d.values[j] = d.values[j - 1];
      d.names[j] = d.names[j - 1];
      --j;
    }
    d.values[j] = v;
    d.names[j] = n;
  }
  for (std::size_t i = 1; i < N; ++i) {
    if (d.values[i - 1] == d.values[i]) ISLE_ENUM_lists_two_names_with_the_same_value();
  }
  return d;
}

template <class E>
constexpr bool kDescribed = requires { isle_describe_enum(static_cast<E*>(nullptr)); };

template <class E>
inline constexpr auto kDescription = isle_describe_enum(static_cast<E*>(nullptr));

}  // namespace enum_detail

/// True for an enumeration type described with ISLE_ENUM or ISLE_ENUM_MEMBER.
template <class E>
inline constexpr bool HasEnumDescription = std::is_enum_v<E> && enum_detail::kDescribed<E>;

template <class E>
concept DescribedEnum = HasEnumDescription<E>;

/// Every described value, ascending by value (not by declaration order).
template <DescribedEnum E>
constexpr std::span<const E> EnumValues() {
  return enum_detail::kDescription<E>.values;
}

/// Names in the order of EnumValues().
template <DescribedEnum E>
constexpr std::span<const std::string_view> EnumNames() {
  return enum_detail::kDescription<E>.names;
}

/// Number of described values.
template <DescribedEnum E>
constexpr std::size_t EnumCount() {
  return enum_detail::kDescription<E>.values.size();
}

/// The enumerator's name; "" for a value the description does not name (for example an
/// integer read from data that matches no enumerator).
template <DescribedEnum E>
constexpr std::string_view EnumName(E value) {
  const auto& d = enum_detail::kDescription<E>;
  for (std::size_t i = 0; i < d.values.size(); ++i) {
    if (d.values[i] == value) return d.names[i];
  }
  return {};
}

/// True when `value` is one of the described values.
template <DescribedEnum E>
constexpr bool EnumIsNamed(E value) {
  return !EnumName(value).empty();
}

/// The value with exactly this name (case-sensitive), or nothing.
template <DescribedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  const auto& d = enum_detail::kDescription<E>;
  for (std::size_t i = 0; i < d.names.size(); ++i) {
    if (d.names[i] == name) return d.values[i];
  }
  return std::nullopt;
}

}  // namespace isle

// `using enum` makes the listed names refer to E's enumerators inside the generated function;
// the same list, stringised, gives their names.
#define ISLE_ENUM_DESCRIBE_BODY_(E, ...)                                          \
  {                                                                              \
    using enum E;                                                                \
    return ::isle::enum_detail::Make<E>(#__VA_ARGS__, std::to_array<E>({__VA_ARGS__})); \
  }

/// Describes enumeration E (declared at namespace scope); use right after its definition, in the
/// same namespace. The arguments after E are its enumerator names.
#define ISLE_ENUM(E, ...) \
  [[maybe_unused]] constexpr auto isle_describe_enum(E*) ISLE_ENUM_DESCRIBE_BODY_(E, __VA_ARGS__)

/// Describes enumeration E declared inside a class; use inside that class after E's definition.
#define ISLE_ENUM_MEMBER(E, ...) \
  friend constexpr auto isle_describe_enum(E*) ISLE_ENUM_DESCRIBE_BODY_(E, __VA_ARGS__)

/*
 * Checks the enum descriptions: listing values and names in value order, turning a value into its
 * name and a name back into a value. The enums at the top differ in gaps, order, sign, underlying
 * type and scope, and each is described by a macro next to its declaration. Some facts are
 * asserted at compile time, the rest at run time through two helpers that copy the described
 * values and names into vectors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Enum.h"

// Enumerations of several shapes, described in their own namespaces so that lookup of the
// description by argument-dependent lookup is exercised.
namespace enum_test_a {

// The jump from 2 to 1000 means a value cannot double as an index into the list.
enum class ResourceType { Oak = 0, Palm = 1, Pine = 2, GoldCoin = 1000, Nothing = 1001 };
ISLE_ENUM(ResourceType, Oak, Palm, Pine, GoldCoin, Nothing)

// Declaration order, list order and value order all differ; one value is negative.
enum class Shuffled : short { High = 40, Low = -5, Middle = 7 };
ISLE_ENUM(Shuffled, Middle, High, Low)

enum class Undescribed { A, B };

}  // namespace enum_test_a

namespace enum_test_b::inner {

enum Plain { kFirst = 3, kSecond = 1 };  // unscoped
ISLE_ENUM(Plain, kFirst, kSecond)

enum class Single : unsigned char { Only = 200 };
ISLE_ENUM(Single, Only)

struct Holder {
  enum class Mode { Off = 2, On = 1 };
  // An enum nested in a class takes the member form of the macro, written inside that class.
  ISLE_ENUM_MEMBER(Mode, Off, On)
};

}  // namespace enum_test_b::inner

namespace isle {
namespace {

using enum_test_a::ResourceType;
using enum_test_a::Shuffled;
using enum_test_b::inner::Holder;
using enum_test_b::inner::Plain;
using enum_test_b::inner::Single;

// Copies into a vector so that the result can be compared with a literal list in one check.
template <class E>
std::vector<E> ValuesOf() {
  auto span = EnumValues<E>();
  return {span.begin(), span.end()};
}

template <class E>
std::vector<std::string> NamesOf() {
  std::vector<std::string> out;
  // Names are looked up value by value rather than taken from EnumNames, so this also tests the
  // value-to-name direction.
  for (E v : EnumValues<E>()) out.emplace_back(EnumName(v));
  return out;
}

// The description is usable at compile time.
static_assert(HasEnumDescription<ResourceType>);
static_assert(HasEnumDescription<Holder::Mode>);
// A type without a description must answer false instead of failing to compile, and the same goes
// for a type that is no enum.
static_assert(!HasEnumDescription<enum_test_a::Undescribed>);
static_assert(!HasEnumDescription<int>);
static_assert(EnumCount<ResourceType>() == 5);
static_assert(EnumName(ResourceType::GoldCoin) == "GoldCoin");
static_assert(EnumFromName<Shuffled>("Low") == Shuffled::Low);
// Low is listed last but has the smallest value, -5, so the sorting must already be done at
// compile time.
static_assert(EnumValues<Shuffled>()[0] == Shuffled::Low);

TEST(EnumDescription, ListsNonContiguousValuesAscending) {
  EXPECT_EQ(ValuesOf<ResourceType>(),
            (std::vector<ResourceType>{ResourceType::Oak, ResourceType::Palm, ResourceType::Pine,
                                       ResourceType::GoldCoin, ResourceType::Nothing}));
  EXPECT_EQ(NamesOf<ResourceType>(),
            (std::vector<std::string>{"Oak", "Palm", "Pine", "GoldCoin", "Nothing"}));
}

TEST(EnumDescription, SortsByValueWhateverTheDeclarationOrder) {
  EXPECT_EQ(ValuesOf<Shuffled>(),
            (std::vector<Shuffled>{Shuffled::Low, Shuffled::Middle, Shuffled::High}));
  EXPECT_EQ(NamesOf<Shuffled>(), (std::vector<std::string>{"Low", "Middle", "High"}));
  EXPECT_EQ(NamesOf<Plain>(), (std::vector<std::string>{"kSecond", "kFirst"}));
  EXPECT_EQ(NamesOf<Holder::Mode>(), (std::vector<std::string>{"On", "Off"}));
}

TEST(EnumDescription, NamesMatchTheirValuesAtEveryIndex) {
  auto values = EnumValues<Shuffled>();
  auto names = EnumNames<Shuffled>();
  ASSERT_EQ(values.size(), names.size());
  // Both lists must share one order, because callers may pair them by index.
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(EnumFromName<Shuffled>(names[i]), values[i]) << names[i];
  }
}

TEST(EnumDescription, UnnamedValueHasEmptyName) {
  // 3 falls in the gap after Pine (2), and -1 lies below the smallest value. Both yield an empty
  // name rather than a neighbour's.
  EXPECT_EQ(EnumName(static_cast<ResourceType>(3)), "");
  EXPECT_EQ(EnumName(static_cast<ResourceType>(-1)), "");
  EXPECT_FALSE(EnumIsNamed(static_cast<ResourceType>(999)));
  EXPECT_TRUE(EnumIsNamed(ResourceType::Nothing));
}

TEST(EnumDescription, FromNameFindsExactNamesOnly) {
  struct Case {
    std::string_view name;
    std::optional<ResourceType> expected;
  };
  // Matching is case-sensitive, takes no prefix and trims no spaces. The empty string finds
  // nothing, even though unnamed values have an empty name.
  const Case cases[] = {
      {"Oak", ResourceType::Oak},
      {"GoldCoin", ResourceType::GoldCoin},
      {"Nothing", ResourceType::Nothing},
      {"goldcoin", std::nullopt},
      {"Gold", std::nullopt},
      {"GoldCoin ", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnumFromName<ResourceType>(c.name), c.expected) << '"' << c.name << '"';
  }
}

TEST(EnumDescription, HandlesSingleValueAndSmallUnderlyingTypes) {
  EXPECT_EQ(EnumCount<Single>(), 1u);
  // Only is 200, which fits an unsigned char but not a signed one, so the value must keep its
  // underlying type.
  EXPECT_EQ(EnumName(Single::Only), "Only");
  EXPECT_EQ(EnumFromName<Single>("Only"), Single::Only);
  EXPECT_EQ(EnumCount<Plain>(), 2u);
  EXPECT_EQ(EnumName(enum_test_b::inner::kFirst), "kFirst");
}

}  // namespace
}  // namespace isle

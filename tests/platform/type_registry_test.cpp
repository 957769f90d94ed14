/*
 * Checks that a component type can be found by name, by C++ type and from an instance, and that a
 * second registration of a name or type changes nothing. Each check works on a local registry, so
 * no registration carries over between tests or table rows. The duplicate table supplies the
 * second call, and the lookups after it are the same in both build modes.
 */
#include <gtest/gtest.h>

#include "platform/core/TypeRegistry.h"

namespace isle {
namespace {

struct Crate : Component {
  int planks = 4;
  static void Describe(FieldList<Crate>& f) { f.Add("planks", &Crate::planks); }
};

struct Barrel : Component {};

TEST(TypeRegistry, FindsARegisteredTypeByNameByTypeAndByInstance) {
  TypeRegistry types;
  EXPECT_TRUE(types.Register<Crate>("Crate"));
  EXPECT_TRUE(types.Register<Barrel>("Barrel"));
  const ComponentType* crate = types.Find("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->type, std::type_index(typeid(Crate)));
  EXPECT_EQ(types.Find(typeid(Crate)), crate);
  EXPECT_EQ(crate->fields->NameList(), "planks");
  auto made = crate->create();
  EXPECT_NE(dynamic_cast<Crate*>(made.get()), nullptr);
  EXPECT_EQ(types.TypeOf(*made), crate);
  EXPECT_EQ(types.Find("Chest"), nullptr);
  // Sorted by name, not by order of registration: Crate was registered first.
  EXPECT_EQ(types.NameList(), "Barrel, Crate");
}

// A name or a type registered a second time: the first registration stays as it was and the
// second is refused (release builds) or stops at an assert naming the type (debug builds).
struct Duplicate {
  const char* what;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  bool (*second)(TypeRegistry&);
};

const Duplicate kDuplicates[] = {
    {"the same type under the same name", [](TypeRegistry& t) { return t.Register<Crate>("Crate"); }},
    {"another type under a taken name", [](TypeRegistry& t) { return t.Register<Barrel>("Crate"); }},
    {"a registered type under a new name", [](TypeRegistry& t) { return t.Register<Crate>("Box"); }},
};

TEST(TypeRegistry, RegisteringANameOrATypeTwiceIsRefusedAndKeepsTheFirst) {
  for (const Duplicate& d : kDuplicates) {
    SCOPED_TRACE(d.what);
    TypeRegistry types;
    ASSERT_TRUE(types.Register<Crate>("Crate"));
    const ComponentType* first = types.Find("Crate");
#ifdef NDEBUG
    EXPECT_FALSE(d.second(types));
#else
    // A death test runs its statement in a child process, so the registry here is untouched and
    // the checks below hold in debug builds too.
    EXPECT_DEATH(d.second(types), "component type \"[A-Za-z]+\" registered twice .*register each type once");
#endif
    EXPECT_EQ(types.Find("Crate"), first);
    EXPECT_EQ(first->type, std::type_index(typeid(Crate)));
    EXPECT_EQ(types.Find(typeid(Crate)), first);
    EXPECT_EQ(types.Find(typeid(Barrel)), nullptr);
    EXPECT_EQ(types.Find("Box"), nullptr);
    EXPECT_EQ(types.NameList(), "Crate");
  }
}

}  // namespace
}  // namespace isle

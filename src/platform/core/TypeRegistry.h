// The table of component types that data files may name: type name, factory, declared fields
// and which per-frame calls the type overrides. Immutable metadata, filled once when a game is
// set up (each subsystem registers its own types).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/data/Record.h"

namespace isle {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  /// Declared fields (empty for types without a Describe).
  const RecordInfo* fields = nullptr;
  uint32_t calls = 0;
};

class TypeRegistry {
 public:
  /// Registers T under `name` (the name data files use) and returns true. T may declare
  /// `static void Describe(FieldList<T>&)`.
  ///
  /// Each name and each type is registered once, by the registration file of the folder that
  /// holds the type. Registering a name (or a type) a second time is a programming error: debug
  /// builds print which type it was and stop at an assert; release builds refuse it, keep the
  /// first registration unchanged and return false.
  template <class T>
  bool Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    if (const ComponentType* first = Find(name)) return RefuseDuplicate(name, *first);
    if (const ComponentType* first = Find(typeid(T))) return RefuseDuplicate(name, *first);
    auto t = std::make_unique<ComponentType>();
    t->name = std::string(name);
    t->type = typeid(T);
    t->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (DescribedRecord<T>) {
      t->fields = &RecordInfoOf<T>();
    } else {
      t->fields = &Empty();
    }
    t->calls = detail::CallsOf<T>();
    byType_[t->type] = t.get();
    byName_[t->name] = t.get();
    types_.push_back(std::move(t));
    return true;
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* TypeOf(const Component& component) const { return Find(typeid(component)); }
  /// "A, B, C" for messages.
  std::string NameList() const;

 private:
  static const RecordInfo& Empty();
  /// The second registration of `name` whose name or type `first` already holds: reports it
  /// (see Register) and returns false.
  static bool RefuseDuplicate(std::string_view name, const ComponentType& first);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, const ComponentType*> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace isle

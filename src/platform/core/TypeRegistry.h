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
  /// Registers T under `name` (the name data files use). T may declare
  /// `static void Describe(FieldList<T>&)`; registering a name twice keeps the first.
  template <class T>
  void Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    if (byName_.count(std::string(name))) return;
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
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* TypeOf(const Component& component) const { return Find(typeid(component)); }
  /// "A, B, C" for messages.
  std::string NameList() const;

 private:
  static const RecordInfo& Empty();
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, const ComponentType*> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace isle

// Component lookup by a numeric type id instead of a `dynamic_cast` per component and call.
//
// Every C++ type that is looked up (`GetComponent<T>` and friends) gets a small id the first
// time it is used (`LookupIdOf<T>`). Every component, when it is added to an object, is given
// the record of its own most-derived type (`ComponentKind`), one record per type per game. The
// record remembers, per looked-up id, whether a component of that type is a T; the answer is
// learned once from `dynamic_cast` on the first component of that type it is asked about, so
// it holds for every type — registered or not, with any chain of bases — and nothing has to be
// declared per class. After that a lookup is an array index and a compare.
//
// The ids only index these records: which type got which id (the order in which code first
// looked types up) changes no answer. The records live in the `Game` (see Game.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace isle {

namespace detail {
inline uint32_t NextLookupId() {
  static std::atomic<uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

/// The lookup id of T: the same for the life of the program, dense from 0.
template <class T>
uint32_t LookupIdOf() {
  static const uint32_t id = detail::NextLookupId();
  return id;
}

/// What one most-derived component type is, learned per looked-up id.
struct ComponentKind {
  enum Answer : uint8_t {
    kUnknown = 0,
    kNot,    // not a T
    kIs,     // a T, and the component's `Component` part is the T's own (static_cast is exact)
    kCross,  // a T reached by a cross cast (a second `Component` base); dynamic_cast each time
  };
  std::vector<uint8_t> answers;  // by lookup id
};

/// The component as a T, or null when it is not one.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (!std::is_base_of_v<Component, T> || std::is_same_v<T, Component>) {
    if constexpr (std::is_same_v<T, Component>) return c;
    return dynamic_cast<T*>(c);
  } else {
    ComponentKind* kind = c->kind_;
    if (!kind) return dynamic_cast<T*>(c);  // not added to an object through AddComponent
    const uint32_t id = LookupIdOf<T>();
    if (id >= kind->answers.size()) kind->answers.resize(id + 1, ComponentKind::kUnknown);
    switch (kind->answers[id]) {
      case ComponentKind::kNot:
        return nullptr;
      case ComponentKind::kIs:
        return static_cast<T*>(c);
      case ComponentKind::kCross:
        return dynamic_cast<T*>(c);
      default:
        break;
    }
    T* t = dynamic_cast<T*>(c);
    if (!t)
      kind->answers[id] = ComponentKind::kNot;
    else if (static_cast<Component*>(t) == c)
      kind->answers[id] = ComponentKind::kIs;
    else
      kind->answers[id] = ComponentKind::kCross;
    return t;
  }
}

/// The per-game records of component types, one per most-derived type seen.
class ComponentKinds {
 public:
  /// The record of `component`'s most-derived type (made on first sight).
  ComponentKind& KindOf(const Component& component) {
    std::unique_ptr<ComponentKind>& slot = kinds_[std::type_index(typeid(component))];
    if (!slot) slot = std::make_unique<ComponentKind>();
    return *slot;
  }

 private:
  std::unordered_map<std::type_index, std::unique_ptr<ComponentKind>> kinds_;
};

}  // namespace isle

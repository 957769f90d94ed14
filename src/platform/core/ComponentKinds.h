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
// looked types up) changes no answer. The records live in the `Game` (see Game.h); the lookup
// itself (`ComponentAs`) is in GameObject.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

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

/// The per-game records of component types, one per most-derived type seen.
class ComponentKinds {
 public:
  /// The record of a most-derived component type (made on first sight).
  ComponentKind& KindOf(std::type_index type) {
    std::unique_ptr<ComponentKind>& slot = kinds_[type];
    if (!slot) slot = std::make_unique<ComponentKind>();
    return *slot;
  }

 private:
  std::unordered_map<std::type_index, std::unique_ptr<ComponentKind>> kinds_;
};

}  // namespace isle

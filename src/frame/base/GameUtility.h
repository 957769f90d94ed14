// Hierarchy walks and enumeration helpers shared by many subsystems.
//
// Every walk visits the target's own object first, then each child's subtree in child order
// (depth-first, pre-order), inactive objects included; the level save relies on this order.
#pragma once

#include <span>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/data/Enum.h"

namespace isle {

class GameUtility {
 public:
  GameUtility() = delete;

  /// The target's object, then every descendant, depth-first in child order.
  static std::vector<GameObject*> FindAllChildren(Transform& targetTransform);

  /// The first component of type T met in that order, or null.
  template <class T>
  static T* FindComponent(Transform& targetTransform) {
    for (GameObject* o : FindAllChildren(targetTransform))
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  /// In that order, the first component of type T of each object that has one.
  template <class T>
  static std::vector<T*> FindAllComponents(Transform& targetTransform) {
    std::vector<T*> out;
    for (GameObject* o : FindAllChildren(targetTransform))
      if (T* t = o->GetComponent<T>()) out.push_back(t);
    return out;
  }

  /// The number of named values of the enumeration E.
  template <DescribedEnum E>
  static int EnumGetLength() {
    return static_cast<int>(EnumCount<E>());
  }

  /// The named values of E in ascending order of value.
  template <DescribedEnum E>
  static std::vector<E> EnumGetValues() {
    auto values = EnumValues<E>();
    return std::vector<E>(values.begin(), values.end());
  }
};

}  // namespace isle

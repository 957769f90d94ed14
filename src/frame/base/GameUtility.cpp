/*
 * Flattens a transform tree into a list, using an explicit stack instead of recursion.
 */
#include "frame/base/GameUtility.h"

namespace isle {

std::vector<GameObject*> GameUtility::FindAllChildren(Transform& targetTransform) {
  std::vector<GameObject*> out;
  std::vector<Transform*> stack{&targetTransform};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Skipping a dead object also skips its whole subtree.
    if (!t->gameObject().IsAlive()) continue;
    out.push_back(&t->gameObject());
    const auto& children = t->children();
    // Pushed in reverse, so the first child is popped first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

}  // namespace isle

/*
 * Switches off every animator found in the subtree, then a sequence switches them back on in the
 * order found. With `startDelay` 1, `delay` 0.5 and three animators, they start at 1, 1.5 and 2 s.
 */
#include "frame/level/OffsetAnimation.h"

#include "platform/core/GameObject.h"

namespace isle {

void OffsetAnimation::Start() {
  for (Animator* a : gameObject().GetComponentsInChildren<Animator>(true)) {
    controllers_.emplace_back(a);
    a->SetEnabled(false);
    // The sequence belongs to this component: its own object must stay active.
    if (&a->gameObject() != &gameObject()) a->gameObject().SetActive(false);
  }
  StartSequence(StartInTurn());
}

Sequence OffsetAnimation::StartInTurn() {
  co_await WaitSeconds(startDelay);
  for (size_t i = 0; i < controllers_.size(); ++i) {
    // An animator may be destroyed during the waits; its turn then passes, but its delay still
    // counts.
    if (Animator* a = controllers_[i].get()) {
      a->gameObject().SetActive(true);
      a->SetEnabled(true);
    }
    if (i + 1 < controllers_.size()) co_await WaitSeconds(delay);
  }
}

}  // namespace isle

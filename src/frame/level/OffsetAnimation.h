// Decorative animations of a subtree started one after another rather than all at once.
#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

/// Starts the animators of its subtree one after another: after `startDelay` seconds the
/// first, then one every `delay` seconds.
class OffsetAnimation : public Component {
 public:
  float delay = 0;
  float startDelay = 0;

  static void Describe(FieldList<OffsetAnimation>& f) {
    f.Add("delay", &OffsetAnimation::delay).Add("startDelay", &OffsetAnimation::startDelay);
  }

  void Start() override;

 private:
  Sequence StartInTurn();
  std::vector<Handle<Animator>> controllers_;
};

}  // namespace isle

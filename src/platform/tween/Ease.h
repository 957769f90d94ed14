// Easing curves for tweens: each maps the linear progress t in [0, 1] to an eased progress with
// Ease(0) = 0 and Ease(1) = 1. Back and elastic curves leave [0, 1] on the way (overshoot);
// bounce stays inside. Pure functions, no state, no allocation.
#pragma once

#include "platform/data/Enum.h"

namespace isle {

enum class Ease {
  Linear = 0,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
ISLE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
          InOutCubic, InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InBack, OutBack,
          InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce)

/// The eased progress for linear progress `t` (clamped to [0, 1] first).
float EaseValue(Ease ease, float t);

}  // namespace isle

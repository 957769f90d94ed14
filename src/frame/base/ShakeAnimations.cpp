/*
 * Starts three tweens on one transform from a single reused settings object, all with the same
 * duration and delay.
 */
#include "frame/base/ShakeAnimations.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace isle {

void ShakeAnimations::Shake(GameObject& obj, float duration, float streight, float delay) {
  Tweens::Shake shake;
  shake.duration = duration;
  shake.vibrato = 10;
  shake.randomness = 90;
  shake.fadeOut = true;
  shake.snapping = false;
  shake.strength = {streight, streight, streight};
  Tweens::ShakePosition(game(), obj.transform(), shake).SetDelay(delay);
  Tweens::ShakeRotation(game(), obj.transform(), shake).SetDelay(delay);
  // Changed only after the position and rotation calls, which take the caller's strength; scale
  // gets 0.1 whatever was passed.
  shake.strength = {0.1f, 0.1f, 0.1f};
  Tweens::ShakeScale(game(), obj.transform(), shake).SetDelay(delay);
}

}  // namespace isle

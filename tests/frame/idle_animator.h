// An animator controller for the level props' tests: a float "Speed" and the states "Default",
// "RotateForward", "RotateBackward" (looping) and "Shoot".
#pragma once

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/data/JsonRecord.h"

namespace isle {

inline std::shared_ptr<const AnimatorControllerData> Idle() {
  JsonReadContext ctx(ReadMode::Strict, "idle.json");
  return std::make_shared<const AnimatorControllerData>(*FromJson<AnimatorControllerData>(
      R"({"parameters": [{"name": "Speed", "type": 2}], "layers": [{"defaultState": "Default", "states": [
          {"name": "Default"}, {"name": "RotateForward", "loop": true}, {"name": "RotateBackward", "loop": true},
          {"name": "Shoot"}]}]})",
      ctx));
}

}  // namespace isle

// Touch gesture trackers any part of the game can query: `Swipe` records the path of a single
// finger, `Zoom` how much a two-finger pinch widened or narrowed since the last frame. One
// instance of each in the level samples the touches once per frame; the values are class-wide
// (per game).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Enum.h"
#include "platform/math/Vector.h"

namespace isle {

enum class SwipePhase { Nothing = 0, Began = 1, Moved = 2, Ended = 3 };
ISLE_ENUM(SwipePhase, Nothing, Began, Moved, Ended)

class Swipe : public Component {
 public:
  struct State {
    isle::SwipePhase swipePhase = isle::SwipePhase::Nothing;
    /// Screen positions, pixels.
    std::vector<Vec2> points;
    /// Seconds the finger has been moving.
    float time = 0;
  };

  static isle::SwipePhase SwipePhase(Game& game);
  static std::vector<Vec2> Points(Game& game);
  static float Time(Game& game);
  static float Distance(Game& game);
  static float DistanceLastFrame(Game& game);
  static Vec2 Vector(Game& game);
  static Vec2 VectorLastFrame(Game& game);
  static bool IsVertical(Game& game);
  static bool IsHorizontal(Game& game);

  void Update() override;
};

class Zoom : public Component {
 public:
  /// The pinch width of the last frame, pixels (0 when no pinch).
  float previousDistance = 0;

  /// The pinch change of the last frame, pixels.
  static float Distance(Game& game);

  void Update() override;
};

}  // namespace isle

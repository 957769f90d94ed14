// Walks the player to a place by pushing the stick, as a person looking at the screen would:
// it plans a way around obstacles on the level's navigation mesh, points the stick at the next
// corner of that way, and lets go when it has arrived. It moves nothing itself; the player's
// movement module does the walking from the stick.
#pragma once

#include <vector>

#include "platform/math/Vector.h"

namespace isle {

class Game;
class VirtualThumb;

class StickWalker {
 public:
  enum class Status { Idle, Walking, Arrived, Stuck };

  StickWalker(Game& game, VirtualThumb& thumb);

  /// Walk until the player stands within `arriveRadius` (metres, ground plane) of `goal`.
  void WalkTo(Vec3 goal, float arriveRadius);
  /// Lifts the thumb and forgets the goal.
  void Stop();
  /// One frame, before the game plays it: pushes the stick (or lifts it when arrived).
  Status Step(Vec3 playerPosition, float deltaSeconds);
  Status status() const { return status_; }
  /// Whether the last walk was given up, held up on its way to within `tolerance` of `goal`:
  /// the caller then leaves that goal instead of walking at it again (which would start over).
  bool StuckGoingTo(Vec3 goal, float tolerance) const;
  const Vec3& goal() const { return goal_; }

 private:
  void Plan(Vec3 from);

  Game& game_;
  VirtualThumb& thumb_;
  Status status_ = Status::Idle;
  Vec3 goal_{};
  float arriveRadius_ = 1;
  std::vector<Vec3> corners_;
  size_t next_ = 0;
  float replanTimer_ = 0;
  // Progress watch: where the player stood when the watch began, and for how long.
  Vec3 watchFrom_{};
  float watchTime_ = 0;
  int replans_ = 0;
};

}  // namespace isle

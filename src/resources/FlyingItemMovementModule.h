// Moves its object along a straight path to a target with a height curve added on top, either
// in a fixed time or at a fixed, accelerating speed. Used by every pickable item for its hop out
// of the source and its flight to the receiver.
//
// The module only sets its object's world position; it never rotates. Frames of game time drive
// it (nothing moves while the time scale is 0).
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "frame/base/FlyingItemStats.h"

namespace isle {

enum class FlyingItemTargetType { Transform = 0, Position = 1 };
ISLE_ENUM(FlyingItemTargetType, Transform, Position)

class FlyingItemMovementModule : public Component {
 public:
  FlyingItemTargetType targetType = FlyingItemTargetType::Position;
  /// The followed object (targetType Transform). When it is destroyed mid-flight the item
  /// finishes at the object's last known position.
  Handle<GameObject> targetTransform;
  /// The fixed point (targetType Position), or the followed object's last known position.
  Vec3 targetPosition{};

  /// Invoked when a move reaches its target (not on StopMove). Cleared on destruction.
  CallbackList<> OnFinish;

  bool InProgress() const { return inProgress; }
  const FlyingItemStats& Stats() const { return stats; }
  float CurrentSpeed() const { return currentSpeed; }
  float CurrentProgress() const { return currentProgress; }
  /// The point on the straight path, without the height (FixedSpeed moves).
  Vec3 CurrentPosition() const { return currentPosition; }

  /// Keeps a private copy of the settings for the following moves.
  void SetStats(const FlyingItemStats& newStats) { stats = newStats.GetCopy(); }
  /// Follows `target` (its position is re-read every frame). An empty target logs and does
  /// nothing.
  void Move(GameObject* target);
  /// Flies to a fixed point.
  void Move(Vec3 target);
  /// Stops where the object is; OnFinish is not invoked.
  void StopMove() { inProgress = false; }

  void Update() override;
  void OnDestroy() override { OnFinish.Clear(); }

  static void Describe(FieldList<FlyingItemMovementModule>& f) {
    f.Add("targetType", &FlyingItemMovementModule::targetType)
        .Add("targetTransform", &FlyingItemMovementModule::targetTransform)
        .Add("targetPosition", &FlyingItemMovementModule::targetPosition)
        .Add("stats", &FlyingItemMovementModule::stats);
  }

 private:
  void StartMove();
  void Finish();
  float Height(float progress) const { return stats.flyHeightCurve.Evaluate(progress) * stats.flyHeightMultiplier; }

  bool inProgress = false;
  FlyingItemStats stats;
  Vec3 startPosition{};
  float startDistance = 0;
  // Seconds since the move started; summed in double so that a flight of 1 s made of 60 frames
  // of 1/60 s ends in the 60th frame, not one later from rounding.
  double currentTime = 0;
  float currentSpeed = 0;
  Vec3 currentPosition{};
  Vec3 currentDirection{};
  float currentProgress = 0;
  bool lostTargetReported = false;
};

/// A development helper for trying motion settings in a scene: setting `move` applies `stats`
/// to the movement module of the same object and starts a move to `target` (following it when
/// `toTransform` is set, else to where it is now), then clears `move`.
class TestFlyingItem : public Component {
 public:
  bool move = false;
  bool toTransform = true;
  Handle<GameObject> target;
  FlyingItemStats stats;

  void Update() override;

  static void Describe(FieldList<TestFlyingItem>& f) {
    f.Add("move", &TestFlyingItem::move)
        .Add("toTransform", &TestFlyingItem::toTransform)
        .Add("target", &TestFlyingItem::target)
        .Add("stats", &TestFlyingItem::stats);
  }
};

}  // namespace isle

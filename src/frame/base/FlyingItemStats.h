// Motion settings of items that pop out of their source and fly to a receiver.
#pragma once

#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/services/Curve.h"

namespace isle {

enum class FlyingItemReachType { FixedTime = 0, FixedSpeed = 1 };
ISLE_ENUM(FlyingItemReachType, FixedTime, FixedSpeed)

struct FlyingItemStats {
  FlyingItemReachType reachType = FlyingItemReachType::FixedTime;
  /// Duration of a FixedTime flight, seconds.
  float flyReachTime = 1;
  /// Start speed of a FixedSpeed flight, units per second.
  float flyReachSpeed = 5;
  /// Speed gained per second in a FixedSpeed flight, units per second squared.
  float flyReachAcceleration = 10;
  /// Scale of the height curve.
  float flyHeightMultiplier = 0;
  /// Height added above the straight path, over progress 0..1 (level data).
  AnimationCurve flyHeightCurve;

  /// A new record with the same values and its own copy of the curve.
  FlyingItemStats GetCopy() const { return *this; }

  static void Describe(FieldList<FlyingItemStats>& f) {
    f.Add("reachType", &FlyingItemStats::reachType)
        .Add("flyReachTime", &FlyingItemStats::flyReachTime)
        .Add("flyReachSpeed", &FlyingItemStats::flyReachSpeed)
        .Add("flyReachAcceleration", &FlyingItemStats::flyReachAcceleration)
        .Add("flyHeightMultiplier", &FlyingItemStats::flyHeightMultiplier)
        .Add("flyHeightCurve", &FlyingItemStats::flyHeightCurve);
  }
};

struct PickableItemDropStats {
  /// How far from its source a dropped item lands, metres.
  float dropRadius = 2.5f;
  /// The first hop, out of the source.
  FlyingItemStats dropStats;
  /// The flight to the receiver.
  FlyingItemStats flyStats;
  /// Spin of the item while it lies and flies, degrees per second.
  float rotationSpeed = 60;

  static void Describe(FieldList<PickableItemDropStats>& f) {
    f.Add("dropRadius", &PickableItemDropStats::dropRadius)
        .Add("dropStats", &PickableItemDropStats::dropStats)
        .Add("flyStats", &PickableItemDropStats::flyStats)
        .Add("rotationSpeed", &PickableItemDropStats::rotationSpeed);
  }
};

}  // namespace isle

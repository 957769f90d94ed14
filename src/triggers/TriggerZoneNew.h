// A zone that raises level-configured listener lists for bodies of chosen tags entering,
// staying in and leaving it.
//
// Layout as for `TriggerZone`: this and a `Rigidbody` on the zone's object (so the zone hears
// the events of its volume), the volume on "TriggerZoneCore/Trigger". A collider is accepted
// when it belongs to a rigid body whose object's tag is one of `TagFilterArray` (an empty
// filter accepts nothing). Accepted colliders are listed in `collidersInside` on entry; each
// frame every listed collider that is gone or whose bounds no longer meet the volume's bounds
// is dropped with one `OnExit`, so a body destroyed inside still leaves. `OnStay` is raised
// once per frame while someone is inside (not once per collider).
//
// The listener lists are `LevelEvent`s (frame/LevelEvent.h): calls of named methods on target
// components, typically trigger uses (see TriggerBase.h).
#pragma once

#include <string>
#include <vector>

#include "frame/base/LevelEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class Collider;

class TriggerZoneNew : public Component {
 public:
  Handle<GameObject> triggerZoneCoreObject;
  Handle<GameObject> modelObject;
  Handle<GameObject> triggerObject;
  /// The collider on `triggerObject`.
  Handle<Collider> trigger;
  LevelEvent OnEnter;
  LevelEvent OnStay;
  LevelEvent OnExit;
  std::vector<std::string> TagFilterArray;
  std::vector<Handle<Collider>> collidersInside;
  bool isActive = false;

  /// Someone accepted was inside at the last frame's check.
  bool IsActive() const { return isActive; }

  void Awake() override;
  /// The bounds check and the stay notice (see the header comment).
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Belongs to a rigid body whose tag is in the filter.
  bool CheckCollider(const Collider& other) const;
  /// The axis-aligned bounds of `other` and of `trigger` meet; false without a trigger.
  bool CheckIntersect(const Collider& other) const;

  static void Describe(FieldList<TriggerZoneNew>& f) {
    f.Add("OnEnter", &TriggerZoneNew::OnEnter)
        .Add("OnStay", &TriggerZoneNew::OnStay)
        .Add("OnExit", &TriggerZoneNew::OnExit)
        .Add("TagFilterArray", &TriggerZoneNew::TagFilterArray);
  }
};

}  // namespace isle

/*
 * Keeps a list of accepted colliders and raises events as it changes. Physics callbacks add and
 * remove entries, while Update checks the list against the volume's bounds each frame and drops
 * what no longer fits. Awake must have found the volume first, because without it every listed
 * collider counts as outside.
 */
#include "triggers/TriggerZoneNew.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/physics/Collider.h"
#include "triggers/TriggerZone.h"

namespace isle {

void TriggerZoneNew::Awake() {
  FindZoneParts(*this, triggerZoneCoreObject, modelObject, triggerObject);
  trigger = triggerObject ? triggerObject->GetComponent<Collider>() : nullptr;
  if (triggerObject && !trigger) game().log().Warning(name() + " has no collider on its Trigger.");
}

bool TriggerZoneNew::CheckCollider(const Collider& other) const {
  const Rigidbody* body = other.attachedRigidbody();
  if (!body) return false;
  // The tag is read from the body's object, not the collider's, so a collider on an untagged child
  // still counts.
  const std::string& tag = body->gameObject().tag();
  return std::find(TagFilterArray.begin(), TagFilterArray.end(), tag) != TagFilterArray.end();
}

bool TriggerZoneNew::CheckIntersect(const Collider& other) const {
  const Collider* volume = trigger.get();
  return volume && other.bounds().Intersects(volume->bounds());
}

void TriggerZoneNew::OnTriggerEnter(Collider& other) {
  if (!CheckCollider(other)) return;
  // One entry per collider, so a single erase on exit removes it fully.
  if (std::find(collidersInside.begin(), collidersInside.end(), &other) == collidersInside.end())
    collidersInside.emplace_back(&other);
  OnEnter.Invoke(game().log(), name());
}

void TriggerZoneNew::OnTriggerExit(Collider& other) {
  if (!CheckCollider(other)) return;
  auto it = std::find(collidersInside.begin(), collidersInside.end(), &other);
  if (it != collidersInside.end()) collidersInside.erase(it);
  OnExit.Invoke(game().log(), name());
}

void TriggerZoneNew::Update() {
  for (size_t i = 0; i < collidersInside.size();) {
    const Collider* c = collidersInside[i].get();
    if (c && CheckIntersect(*c)) {
      ++i;
      continue;
    }
    // The index stays put after an erase: dropping B from [A, B, C] at 1 leaves C at 1, checked
    // next.
    collidersInside.erase(collidersInside.begin() + static_cast<std::ptrdiff_t>(i));
    OnExit.Invoke(game().log(), name());
  }
  if (collidersInside.empty()) {
    isActive = false;
  } else {
    // Raised before the flag is set, so on the first frame listeners still see `isActive` false.
    OnStay.Invoke(game().log(), name());
    isActive = true;
  }
}

void TriggerZoneNew::OnDestroy() {
  // Addresses, because a list of the events themselves would hold copies.
  for (LevelEvent* e : {&OnEnter, &OnStay, &OnExit}) {
    e->calls.clear();
    e->RemoveAllListeners();
  }
}

}  // namespace isle

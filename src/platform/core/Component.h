// The base of every behaviour attached to a game object.
//
// Lifecycle, in the order the runtime guarantees:
//
//  1. Creation (`Awake`): once, when the component is part of a scene and its object is active
//     in the hierarchy for the first time — at once when it is added to (or instantiated into)
//     a live scene, or when a loaded scene is activated. A scene load runs the creation step of
//     every component of the load before any start-of-play step. Components of an inactive
//     object wait until it is activated. Within one object, components go in their order; a
//     parent's components before its children's.
//  2. `OnEnable`: right after creation, and again each time the component becomes enabled and
//     its object active in the hierarchy.
//  3. Start of play (`Start`): once, at the beginning of the first frame in which the component
//     is enabled and active, before that frame's physics steps and per-frame calls. Components
//     created during a pass therefore join at the next frame.
//  4. Each frame, in this order: `FixedUpdate` for each fixed step that fell due (then the
//     physics step and its trigger and contact events), `Update`, timed sequences, `LateUpdate`.
//     Only enabled components of active objects are called; a component gets a per-frame call
//     only if it overrides it (no cost for those that do not).
//  5. `OnDisable`: when the component is disabled, its object deactivated, or before it is
//     destroyed (if it was enabled).
//  6. Destruction: `Destroy` makes every handle to the component (or object and its subtree)
//     read empty at once, ends its timed sequences and stops all further calls; `OnDisable` and
//     `OnDestroy` run and the memory is released at one fixed point at the end of the frame.
//  7. App notifications: `OnApplicationPause(true)` when the app goes to the background,
//     `OnApplicationFocus(false/true)` when focus is lost or gained, `OnApplicationQuit` once on
//     the quit path; delivered to every enabled component of an active object.
//
// Re-entrancy: a callback may create, destroy, activate, deactivate or re-parent objects; work
// that would change what is being walked is queued and applied at the documented points.
// Timed sequences (see Sequence.h) belong to the component that started them and end when it is
// destroyed or its object deactivated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace isle {

class Game;
class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentKind;

/// Which optional per-frame calls a component type overrides (computed when it is added).
enum ComponentCalls : uint32_t {
  kCallsUpdate = 1u << 0,
  kCallsLateUpdate = 1u << 1,
  kCallsFixedUpdate = 1u << 2,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Game& game() const;
  /// Name of the owning object (diagnostic lines begin with it).
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, alive, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  /// Starts a timed sequence owned by this component; it runs at once until its first wait.
  /// Returns an id for `StopSequence`. A component that is not active and enabled does not
  /// start sequences (logged), as the sequence would be ended at once.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Lifecycle (see the header comment for the order).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // App notifications.
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  /// A named event of the state an animator on this object plays (see Animator.h).
  virtual void OnAnimationEvent(std::string_view name) {}

  // Physics events, dispatched after the physics step to every component of both objects.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}

 private:
  friend class GameObject;
  friend class Game;
  template <class T>
  friend T* ComponentAs(Component* c);

  GameObject* gameObject_ = nullptr;
  /// The record of this component's most-derived type (see ComponentKinds.h); set when added.
  ComponentKind* kind_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool destroyQueued_ = false;
  uint32_t calls_ = 0;
};

}  // namespace isle

// One running game: the objects of the current scene (and the persistent ones), the frame
// loop, the clocks, timed sequences, single instances and class-wide state, and the services
// the game reaches (log, preference store, random numbers, device clock, physics ...).
//
// Nothing of this lives in globals: a test builds a `Game`, plays frames and throws it away.
//
// Frame order (`Frame`): clocks advance; pending start-of-play steps; for each due fixed step,
// `FixedUpdate` then every system's `FixedStep` (physics and its events); `Update`; systems'
// `AfterUpdate`; timed sequences; `LateUpdate`; systems' `AfterLateUpdate`; queued destruction
// is carried out; a requested scene load is carried out or advanced.
//
// Steady frame: once a level has settled (its opening sequences done, its lists grown to the
// scene's size), a frame in which nothing is created, destroyed, loaded or first shown makes no
// heap allocation — the runtime, its systems and every component's per-frame work reuse the
// storage they already hold, and lookups (components by kind, the main camera, attached
// bodies) are answered from caches that only hierarchy changes refresh. An idle frame of Map_1
// is held to this by a test (tests/steady_frame) that counts every allocation.
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/Random.h"
#include "platform/store/PreferenceStore.h"

namespace isle {

class Camera;
class SceneManager;
class TypeRegistry;

/// A service that takes part in the frame loop (physics, navigation, tweens, UI ...).
class GameSystem {
 public:
  virtual ~GameSystem() = default;
  /// After every component's FixedUpdate of one fixed step.
  virtual void FixedStep(Game& game) {}
  /// After the per-frame calls, before timed sequences.
  virtual void AfterUpdate(Game& game) {}
  /// After the late-frame calls.
  virtual void AfterLateUpdate(Game& game) {}
};

class Game {
 public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- services ------------------------------------------------------------------------
  Log& log() { return log_; }
  const Time& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(float seconds) { time_.fixedDeltaTime = seconds; }
  Random& random() { return *random_; }
  TypeRegistry& types() { return *types_; }
  SceneManager& scenes() { return *scenes_; }
  /// The device clock; a system clock unless one was injected.
  DeviceClock& clock() { return *clock_; }
  void SetClock(std::shared_ptr<DeviceClock> clock);
  /// The preference store; an in-memory store until the app opens the real one.
  PreferenceStore& prefs() { return *prefs_; }
  void SetPrefs(std::unique_ptr<PreferenceStore> prefs);

  /// Adds a system to the frame loop (kept for the life of the game, called in order added).
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (T* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // ---- class-wide state ------------------------------------------------------------------
  /// The registered single instance of T (empty when none, or when it was destroyed).
  template <class T>
  T* Instance() const {
    auto it = instances_.find(typeid(T));
    if (it == instances_.end()) return nullptr;
    return static_cast<T*>(it->second.get());
  }
  /// The single-instance rule: registers `self` when the slot is empty or refers to a destroyed
  /// object and returns true; otherwise destroys `self`'s object and returns false.
  template <class T>
  bool RegisterInstance(T& self) {
    Handle<Component>& slot = instances_[typeid(T)];
    if (!slot) {
      slot = Handle<Component>(&self);
      return true;
    }
    Destroy(self.gameObject());
    return false;
  }
  /// Class-wide values of T, default-constructed on first use, living as long as the game.
  template <class T>
  T& Statics() {
    auto& slot = statics_[typeid(T)];
    if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(slot.get());
  }

  // ---- objects ---------------------------------------------------------------------------
  /// A new active object in the current scene (a root unless `parent` is given).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// A new template object: never part of play, only the source of copies.
  GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
  /// Copies an object with its subtree and components (fields copied through their declared
  /// fields; references inside the copied subtree point at the copies). The copy is a live
  /// object of the current scene, whatever the original was.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  /// Copies the object holding `original` and returns the copy's matching component. Every
  /// component type of the copied objects must be registered with `types()`.
  template <class T>
  T& Instantiate(const T& original, Transform* parent = nullptr) {
    GameObject& copy = Instantiate(original.gameObject(), parent);
    Component* match = MatchingComponent(original, copy);
    assert(match && "Instantiate: the component's type is not registered (see game_registration.cpp)");
    return *static_cast<T*>(match);
  }

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Keeps the object's root alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  const std::vector<GameObject*>& roots() const { return roots_; }
  /// The first active root object named `name` (or a path "root/child/...").
  GameObject* Find(std::string_view path) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
  }
  /// The same into `out` (cleared first; its storage is reused).
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    for (GameObject* r : roots_) r->AppendComponentsInChildren(out, includeInactive);
  }
  /// Objects with the tag, active ones only, in hierarchy order.
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  size_t ObjectCount() const { return objects_.size(); }

  // ---- frame loop ------------------------------------------------------------------------
  /// Plays one frame of `unscaledDelta` seconds. `realDelta` (defaults to the same) advances
  /// the real-time clock; the app passes wall time, headless runs the fixed step.
  void Frame(double unscaledDelta, double realDelta = -1);
  /// App notifications (see Component.h).
  void SendPause(bool paused);
  void SendFocus(bool focused);
  void SendQuit();
  bool quitting() const { return quitting_; }

  // ---- transform stamps ----------------------------------------------------------------
  /// The newest transform stamp handed out; unchanged means no transform moved since (caches
  /// such as the physics mirror compare it).
  uint64_t CurrentTransformVersion() const { return transformVersion_; }

  // ---- hierarchy stamp -----------------------------------------------------------------
  /// Changes whenever an object is created, brought into the scene or destroyed, a component
  /// is added, destroyed, enabled or disabled, a parent, a sibling or root order, a tag or an
  /// active state changes. Unchanged means every hierarchy search (by tag, up the parents, by
  /// component) still gives the same answer: the caches of the main camera, of a collider's
  /// rigid body and of a UI rect's text compare it.
  uint64_t HierarchyVersion() const { return hierarchyVersion_; }

  // ---- kind stamps ---------------------------------------------------------------------
  /// Changes whenever the living components that are a T, or their scene-walk order, may
  /// have changed: a T added or destroyed; an object whose subtree holds a T brought into the
  /// scene, destroyed, released, reparented or reordered; and every change the hierarchy stamp
  /// takes without naming an object. Unlike the hierarchy stamp it stays put while objects
  /// without a T come and go (the floating texts, effects and pickups of a fight) and when
  /// active states, enabled flags or tags change (lists kept on it hold inactive and disabled
  /// components too, as `FindObjectsOfType<T>(true)` does). The first call for a T starts
  /// following it; each following change costs a look at the changed object's components
  /// (its subtree's for a subtree change) per followed kind.
  template <class T>
  uint64_t KindVersion() const {
    const uint32_t id = LookupIdOf<T>();
    if (id >= kindWatchIndex_.size()) kindWatchIndex_.resize(id + 1, -1);
    int& index = kindWatchIndex_[id];
    if (index < 0) {
      index = static_cast<int>(kindWatches_.size());
      kindWatches_.push_back(KindWatch{[](Component* c) { return ComponentAs<T>(c) != nullptr; }, 0});
    }
    return unscopedVersion_ + kindWatches_[static_cast<size_t>(index)].version;
  }

 private:
  // The object model and the scene loader keep the game's books through the internal calls
  // below; game code reaches the same through the public calls above (CreateObject, SetActive,
  // Destroy, a scene load, Component::StartSequence ...). `GameTestAccess` is defined only by
  // the runtime's own tests.
  friend class Camera;
  friend class Component;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class SceneJob;
  friend class GameTestAccess;

  // ---- internal: only the runtime's own classes (the friends above) call these ----------
  uint64_t NextTransformVersion() { return ++transformVersion_; }
  /// A change that names no object: every stamp moves.
  void MarkHierarchyChanged() {
    ++hierarchyVersion_;
    ++unscopedVersion_;
  }
  /// An active state, an enabled flag, a tag or an empty object's arrival changed: the
  /// hierarchy stamp moves, kind stamps stay.
  void MarkStateChanged() { ++hierarchyVersion_; }
  /// `c` was added or destroyed.
  void MarkComponentChanged(Component& c);
  /// The components of `o` itself came or went (its subtree is named object by object).
  void MarkObjectChanged(GameObject& o);
  /// `o` and everything under it came, went or moved in the walk order.
  void MarkSubtreeChanged(GameObject& o);
  int RootIndex(const GameObject& object) const;
  void SetRootIndex(GameObject& object, int index);
  void AddRoot(GameObject& object);
  void RemoveRoot(GameObject& object);
  SequenceId AddSequence(Component& owner, Sequence sequence);
  void StopSequence(Component& owner, SequenceId id);
  void StopSequences(Component& owner);
  void RegisterComponent(Component& component);
  void QueueStart(Component& component);
  /// Makes a built (staged) subtree part of the scene and runs its creation steps.
  void ActivateStaged(GameObject& root);
  /// A new object that is not yet part of the scene; `ActivateStaged` brings it in.
  GameObject& CreateStaged(std::string name, Transform* parent = nullptr);
  /// Destroys every non-persistent root (scene change) at once, with their callbacks.
  void UnloadSceneObjects();
  void FlushDestroyed();
  /// Copies `original`'s subtree as staged objects (or templates) under `parent`.
  GameObject& CopySubtree(const GameObject& original, Transform* parent, bool asTemplate);
  Component* MatchingComponent(const Component& original, GameObject& copy) const;
  int64_t NextInstanceId() { return ++instanceIds_; }
  ComponentKinds& componentKinds() { return componentKinds_; }

  struct SequenceSlot {
    Sequence sequence;
    Component* owner;
    SequenceId id;
    bool cancelled = false;
  };

  GameObject& NewObject(std::string name, Transform* parent, bool inScene, bool isTemplate);
  void MarkSubtreeDestroyed(GameObject& object);
  void RunStarts();
  void RunSequences();
  void CompactSequences();
  bool SequenceReady(Sequence::Handle h);
  void StampWait(Sequence::Handle root);
  void ReleaseObject(GameObject& object);

  Log log_;
  Time time_;
  double fixedAccumulator_ = 0;
  std::unique_ptr<Random> random_;
  std::unique_ptr<TypeRegistry> types_;
  std::unique_ptr<SceneManager> scenes_;
  std::shared_ptr<DeviceClock> clock_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::vector<std::unique_ptr<GameSystem>> systems_;

  struct KindWatch {
    bool (*is)(Component*);
    uint64_t version;
  };
  // Following a kind changes no answer of the game's, so a const game may start it.
  mutable std::vector<KindWatch> kindWatches_;
  mutable std::vector<int> kindWatchIndex_;  // by lookup id; -1 while the kind is not followed
  uint64_t unscopedVersion_ = 0;
  std::vector<bool> kindsMoved_;       // scratch of MarkSubtreeChanged, kept to allocate once
  std::vector<GameObject*> kindWalk_;  // the same
  std::unordered_map<std::type_index, Handle<Component>> instances_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> statics_;

  ComponentKinds componentKinds_;  // outlives the objects and their components
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<const GameObject*, size_t> objectIndex_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> updates_, lateUpdates_, fixedUpdates_;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<GameObject*> destroyedObjects_;
  std::vector<Component*> destroyedComponents_;
  std::vector<std::unique_ptr<SequenceSlot>> sequences_;
  std::vector<std::unique_ptr<SequenceSlot>> doneSequences_;  // compaction's kept scratch list
  bool compactingSequences_ = false;
  SequenceId nextSequenceId_ = 0;
  bool sequencesDirty_ = false;
  uint64_t transformVersion_ = 0;
  uint64_t hierarchyVersion_ = 1;
  // Every camera of the scene in walk order, valid while the cameras' kind stamp is
  // `camerasVersion_` (see Camera::Main).
  mutable std::vector<Camera*> cameras_;
  mutable uint64_t camerasVersion_ = ~uint64_t{0};
  int64_t instanceIds_ = 0;
  bool quitting_ = false;
};

}  // namespace isle

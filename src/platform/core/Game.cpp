/*
 * Drives one game from object creation to release, on lists that the methods here keep in step.
 * New objects enter the owning list and, when they are parentless and in the scene, the root list;
 * their components join per-frame call lists and a start queue that each frame drains before
 * updating. Destruction takes two stages: a destroy call marks things dead and queues them, and a
 * later flush runs the callbacks and frees the memory, so raw pointers stay readable within the
 * frame. Timed sequences follow the same pattern, with cancelling and freeing kept apart. Changes
 * to the hierarchy also bump version stamps that caches compare.
 */
#include "platform/core/Game.h"

#include <algorithm>
#include <string>

#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/Random.h"
#include "platform/store/PreferenceStore.h"

namespace isle {

// The scene manager is built last because it takes the game itself, and by then the other services
// exist. The random generator starts from the fixed value 1, and preferences stay in memory until
// SetPrefs replaces them.
Game::Game()
    : random_(std::make_unique<Random>(1)),
      types_(std::make_unique<TypeRegistry>()),
      clock_(std::make_shared<SystemDeviceClock>()) {
  prefs_ = PreferenceStore::InMemory(log_);
  scenes_ = std::make_unique<SceneManager>(*this);
}

// Everything is marked destroyed before anything is freed, so an object's destructor meets the
// others already dead. No OnDisable or OnDestroy runs on this path; those calls come from
// FlushDestroyed.
Game::~Game() {
  // Sequences first: their frames may refer to components.
  sequences_.clear();
  scenes_.reset();
  for (auto& o : objects_) {
    for (auto& c : o->components_) c->MarkDestroyed();
    o->MarkDestroyed();
  }
  roots_.clear();
  objects_.clear();
}

// The pointer must not be null, since clock() dereferences it without a check.
void Game::SetClock(std::shared_ptr<DeviceClock> clock) { clock_ = std::move(clock); }

// The previous store is deleted here without a Save call from this method, so references obtained
// earlier from prefs() end with it.
void Game::SetPrefs(std::unique_ptr<PreferenceStore> prefs) { prefs_ = std::move(prefs); }

// ---- objects -----------------------------------------------------------------------------

GameObject& Game::NewObject(std::string name, Transform* parent, bool inScene, bool isTemplate) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  o.instanceId_ = NextInstanceId();
  o.isTemplate_ = isTemplate;
  o.inScene_ = inScene;
  // Recorded before the push, so the current size is exactly the slot the object is about to take.
  // ReleaseObject relies on this index to find the slot without a search.
  objectIndex_[&o] = objects_.size();
  objects_.push_back(std::move(owned));
  MarkStateChanged();  // an empty object: no kind list changes
  // A parentless object that is staged or a template goes into neither a child list nor the roots.
  // It is then held by objects_ alone, and searches that start from the roots do not reach it.
  if (parent) {
    o.transform_.parent_ = parent;
    parent->children_.push_back(&o.transform_);
  } else if (inScene) {
    roots_.push_back(&o);
  }
  o.RefreshActive(true);
  return o;
}

// The new object takes its standing from the parent: under a template it becomes a template, under
// a staged object it stays out of the scene until the subtree is activated, and with no parent it
// is a scene root.
GameObject& Game::CreateObject(std::string name, Transform* parent) {
  bool inScene = !parent || parent->gameObject().inScene_;
  bool isTemplate = parent && parent->gameObject().isTemplate_;
  return NewObject(std::move(name), parent, inScene && !isTemplate, isTemplate);
}

GameObject& Game::CreateTemplate(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false, true);
}

GameObject& Game::CreateStaged(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false, false);
}

void Game::ActivateStaged(GameObject& root) {
  // Mark the whole subtree as part of the scene first, so that creation steps see a complete
  // scene, then run them parent first.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->inScene_ = true;
    for (Transform* c : o->transform_.children()) stack.push_back(&c->gameObject());
  }
  MarkSubtreeChanged(root);
  // AddRoot ignores an object whose inScene_ is still false, so this has to follow the marking
  // loop.
  if (!root.transform_.parent_) AddRoot(root);
  root.RefreshActive(true);
}

// One component may join several lists, and list order is call order. Nothing checks for
// duplicates, so a second registration would have the component called twice per frame.
void Game::RegisterComponent(Component& c) {
  if (c.calls_ & kCallsUpdate) updates_.push_back(&c);
  if (c.calls_ & kCallsLateUpdate) lateUpdates_.push_back(&c);
  if (c.calls_ & kCallsFixedUpdate) fixedUpdates_.push_back(&c);
}

// A component waits in the queue at most once, and one that has started is not queued again. The
// queue holds handles, so an entry whose component dies before its turn is skipped by RunStarts.
void Game::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.emplace_back(&c);
}

int Game::RootIndex(const GameObject& object) const {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Game::SetRootIndex(GameObject& object, int index) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (it == roots_.end()) return;
  roots_.erase(it);
  MarkSubtreeChanged(object);
  // The upper bound is the size after removal, which makes the last valid position an append. With
  // roots A, B, C, moving A to index 5 clamps to 2 and gives B, C, A; a negative index moves the
  // object to the front.
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, &object);
}

// Adding a root twice has no effect, and the stamps move just when the list really changes.
void Game::AddRoot(GameObject& object) {
  if (object.isTemplate_ || !object.inScene_) return;
  if (std::find(roots_.begin(), roots_.end(), &object) == roots_.end()) {
    roots_.push_back(&object);
    MarkSubtreeChanged(object);
  }
}

void Game::RemoveRoot(GameObject& object) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (it == roots_.end()) return;
  roots_.erase(it);
  MarkSubtreeChanged(object);
}

GameObject* Game::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    // Roots may share a name. When the rest of the path is not found under one of them, the search
    // goes on with the next instead of giving up.
    if (!r->IsAlive() || !r->activeInHierarchy() || r->name() != first) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> Game::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  // Roots and children are pushed in reverse because the stack hands back the last entry first.
  // For roots A (with children A1, A2) and B, the visits run A, A1, A2, B.
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skipping an inactive object also skips its whole subtree, as its children are not pushed.
    if (!o->activeInHierarchy()) continue;
    if (o->CompareTag(tag)) out.push_back(o);
    const auto& ch = o->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return out;
}

// The component must still exist, because each followed kind inspects it. Callers therefore stamp
// before they erase it.
void Game::MarkComponentChanged(Component& c) {
  ++hierarchyVersion_;
  for (KindWatch& w : kindWatches_)
    if (w.is(&c)) ++w.version;
}

void Game::MarkObjectChanged(GameObject& o) {
  ++hierarchyVersion_;
  for (KindWatch& w : kindWatches_)
    for (const auto& c : o.components_)
      if (w.is(c.get())) {
        ++w.version;
        // One step of the version is enough to invalidate a cache, so further components of the
        // same kind on this object are not looked at.
        break;
      }
}

void Game::MarkSubtreeChanged(GameObject& o) {
  ++hierarchyVersion_;
  if (kindWatches_.empty()) return;
  // Each followed kind moves once at most; the walk ends as soon as every one has.
  size_t left = kindWatches_.size();
  // The two scratch members keep their storage between calls, so a walk allocates nothing once
  // they have grown. They are shared, so this method must not be entered again while a walk is
  // running.
  std::vector<bool>& moved = kindsMoved_;
  moved.assign(kindWatches_.size(), false);
  std::vector<GameObject*>& stack = kindWalk_;
  stack.assign(1, &o);
  while (!stack.empty() && left > 0) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (const auto& c : g->components_)
      for (size_t i = 0; i < kindWatches_.size(); ++i)
        if (!moved[i] && kindWatches_[i].is(c.get())) {
          moved[i] = true;
          ++kindWatches_[i].version;
          --left;
        }
    for (Transform* child : g->transform_.children()) stack.push_back(&child->gameObject());
  }
}

void Game::DontDestroyOnLoad(GameObject& object) {
  // UnloadSceneObjects tests this flag on roots alone, so it is set on the topmost object. If that
  // root is later placed under another object, the new root's flag decides instead.
  object.transform().root().gameObject().persistent_ = true;
}

void Game::MarkSubtreeDestroyed(GameObject& o) {
  if (!o.IsAlive()) return;
  MarkObjectChanged(o);  // the children below name themselves
  for (auto& c : o.components_) {
    // A component destroyed on its own earlier is already dead and in its own queue, so it is
    // passed over here.
    if (!c->IsAlive()) continue;
    StopSequences(*c);
    c->MarkDestroyed();
  }
  o.MarkDestroyed();
  // The flag is written directly and no OnDisable runs now. FlushDestroyed makes that call later
  // for components whose enableCalled_ is set.
  o.activeInHierarchy_ = false;
  for (Transform* child : o.transform_.children()) MarkSubtreeDestroyed(child->gameObject());
}

void Game::Destroy(GameObject& object) {
  if (!object.IsAlive()) return;
  // Callbacks are owed only to components whose creation step ran (tracked per component).
  MarkSubtreeDestroyed(object);
  // Just the top of the subtree is queued; the flush reaches the descendants through the child
  // lists. The alive check above keeps an object from being queued twice.
  destroyedObjects_.push_back(&object);
}

void Game::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  StopSequences(component);
  component.MarkDestroyed();
  MarkComponentChanged(component);
  destroyedComponents_.push_back(&component);
}

void Game::ReleaseObject(GameObject& o) {
  MarkObjectChanged(o);  // the children below name themselves
  // Works on a copy because each child detaches itself from this object's child list while it is
  // released.
  std::vector<Transform*> children = o.transform_.children();
  for (Transform* c : children) ReleaseObject(c->gameObject());
  for (auto& c : o.components_) {
    Component* raw = c.get();
    // Slots are set to null instead of erased, so the other entries keep their positions.
    // FlushDestroyed sweeps the nulls out in one go at its end.
    std::replace(updates_.begin(), updates_.end(), raw, static_cast<Component*>(nullptr));
    std::replace(lateUpdates_.begin(), lateUpdates_.end(), raw, static_cast<Component*>(nullptr));
    std::replace(fixedUpdates_.begin(), fixedUpdates_.end(), raw, static_cast<Component*>(nullptr));
  }
  if (o.transform_.parent_) {
    o.transform_.DetachFromParent();
  } else {
    RemoveRoot(o);
  }
  o.transform_.children_.clear();
  auto it = objectIndex_.find(&o);
  size_t index = it->second;
  objectIndex_.erase(it);
  // Removal fills the gap with the last object instead of shifting the rest. Taking B out of A, B,
  // C moves C to slot 1, updates its index and pops B, so objects_ does not keep creation order.
  if (index != objects_.size() - 1) {
    std::swap(objects_[index], objects_.back());
    objectIndex_[objects_[index].get()] = index;
  }
  // This frees the object and its components, so the reference passed in is dead from here on.
  objects_.pop_back();
}

void Game::FlushDestroyed() {
  // Callbacks may destroy more; bounded passes keep a faulty cycle from hanging the frame.
  constexpr int kMaxPasses = 16;
  for (int pass = 0;
       pass < kMaxPasses && (!destroyedObjects_.empty() || !destroyedComponents_.empty()); ++pass) {
    std::vector<Component*> comps;
    // The queue is emptied into a local list first, so components destroyed by the callbacks below
    // collect in the member for the next pass instead of changing the list being walked.
    comps.swap(destroyedComponents_);
    for (Component* c : comps) {
      if (c->enableCalled_) {
        // Cleared before the call, so a flush or destroy triggered from inside OnDisable cannot
        // make it run a second time.
        c->enableCalled_ = false;
        c->OnDisable();
      }
      // OnDestroy is owed just to a component that was awoken, and destroyQueued_ limits it to one
      // call even when the component is met both in its own queue and under a destroyed object.
      if (c->awoken_ && !c->destroyQueued_) {
        c->destroyQueued_ = true;
        c->OnDestroy();
      }
    }
    for (Component* c : comps) {
      GameObject& o = c->gameObject();
      if (!o.IsAlive() && std::find(destroyedObjects_.begin(), destroyedObjects_.end(), &o) !=
                              destroyedObjects_.end())
        continue;  // released with its object below
      std::replace(updates_.begin(), updates_.end(), c, static_cast<Component*>(nullptr));
      std::replace(lateUpdates_.begin(), lateUpdates_.end(), c, static_cast<Component*>(nullptr));
      std::replace(fixedUpdates_.begin(), fixedUpdates_.end(), c, static_cast<Component*>(nullptr));
      auto& list = o.components_;
      // Has to come before the erase, which deletes the component.
      MarkComponentChanged(*c);
      list.erase(std::remove_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                 list.end());
    }
    std::vector<GameObject*> objs;
    // Taken after the component callbacks, so objects that those callbacks destroyed are still
    // handled in this pass.
    objs.swap(destroyedObjects_);
    // Callbacks of every destroyed subtree first, then release, so OnDestroy can still read
    // its own and its children's state.
    for (GameObject* o : objs) {
      std::vector<GameObject*> stack{o};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The size is read again on each turn and access is by index, because a callback may add a
        // component and make the vector reallocate.
        for (size_t i = 0; i < g->components_.size(); ++i) {
          Component* c = g->components_[i].get();
          if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
          }
          if (c->awoken_ && !c->destroyQueued_) {
            c->destroyQueued_ = true;
            c->OnDestroy();
          }
        }
        for (Transform* t : g->transform_.children()) stack.push_back(&t->gameObject());
      }
    }
    for (GameObject* o : objs)
      if (objectIndex_.count(o)) ReleaseObject(*o);
  }
  if (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
    // They are already destroyed for game code (their handles read empty); what is left of
    // them is carried out by the next flush, at the end of the next frame.
    log_.Warning("Game : " + std::to_string(destroyedObjects_.size()) + " objects and " +
                 std::to_string(destroyedComponents_.size()) +
                 " components are still queued for destruction after " +
                 std::to_string(kMaxPasses) +
                 " passes (destroy callbacks keep destroying more); they are carried out at the "
                 "next flush.");
  }
  auto isNull = [](Component* c) { return c == nullptr; };
  updates_.erase(std::remove_if(updates_.begin(), updates_.end(), isNull), updates_.end());
  lateUpdates_.erase(std::remove_if(lateUpdates_.begin(), lateUpdates_.end(), isNull),
                     lateUpdates_.end());
  fixedUpdates_.erase(std::remove_if(fixedUpdates_.begin(), fixedUpdates_.end(), isNull),
                      fixedUpdates_.end());
}

void Game::UnloadSceneObjects() {
  std::vector<GameObject*> doomed;
  for (GameObject* r : roots_)
    if (!r->persistent_) doomed.push_back(r);
  // Destroy leaves roots_ as it is; the entries go when the flush releases each object.
  for (GameObject* r : doomed) Destroy(*r);
  FlushDestroyed();
}

// ---- timed sequences ---------------------------------------------------------------------

SequenceId Game::AddSequence(Component& owner, Sequence sequence) {
  // Ids count up from 1, so the 0 returned for an invalid sequence cannot be mistaken for a real
  // one.
  if (!sequence.Valid()) return 0;
  auto slot = std::make_unique<SequenceSlot>();
  slot->owner = &owner;
  slot->id = ++nextSequenceId_;
  Sequence::Handle h = sequence.handle();
  slot->sequence = std::move(sequence);
  SequenceId id = slot->id;
  // The first run below may add further sequences and make the vector reallocate. The slot itself
  // lives on the heap, so this pointer survives.
  SequenceSlot* raw = slot.get();
  // Stored before it first runs, so a stop request made during that run already finds it.
  sequences_.push_back(std::move(slot));
  h.resume();  // runs at once until its first wait
  StampWait(h);
  if (h.done()) {
    raw->cancelled = true;
    sequencesDirty_ = true;
  }
  return id;
}

void Game::StopSequence(Component& owner, SequenceId id) {
  for (auto& s : sequences_)
    if (s->owner == &owner && s->id == id && !s->cancelled) {
      // Stopping just sets a mark. The coroutine frame lives on until compaction, which lets a
      // sequence stop itself while it is running.
      s->cancelled = true;
      sequencesDirty_ = true;
    }
}

void Game::StopSequences(Component& owner) {
  for (auto& s : sequences_)
    if (s->owner == &owner && !s->cancelled) {
      s->cancelled = true;
      sequencesDirty_ = true;
    }
}

void Game::StampWait(Sequence::Handle root) {
  // Called right after a sequence suspended: its innermost wait starts counting now.
  if (!root || root.done()) return;
  Sequence::Handle leaf = root;
  while (leaf.promise().child) leaf = leaf.promise().child;
  SequenceWait& w = leaf.promise().wait;
  // A wait that already has a deadline keeps it, so stamping again does not restart the count.
  if (w.deadline >= 0) return;
  switch (w.kind) {
    case SequenceWait::Kind::Frames:
      // At frame 10, a wait of 3 frames gets deadline 13. A wait of 1 frame begun during Update
      // gets 11, so RunSequences later in frame 10 leaves it alone and resumes it in frame 11.
      w.deadline = static_cast<double>(time_.frameCount + w.frames);
      break;
    case SequenceWait::Kind::GameSeconds:
      w.deadline = time_.time + w.seconds;
      break;
    case SequenceWait::Kind::RealSeconds:
      w.deadline = time_.realtimeSinceStartup + w.seconds;
      break;
    default:
      break;
  }
}

bool Game::SequenceReady(Sequence::Handle h) {
  const SequenceWait& w = h.promise().wait;
  switch (w.kind) {
    case SequenceWait::Kind::None:
      return true;
    case SequenceWait::Kind::Frames:
      return static_cast<double>(time_.frameCount) >= w.deadline;
    case SequenceWait::Kind::GameSeconds:
      // Game time is a sum of rounded deltas; the small tolerance keeps a total that lands a hair
      // below the deadline from costing an extra frame.
      return time_.time >= w.deadline - 1e-9;
    case SequenceWait::Kind::RealSeconds:
      return time_.realtimeSinceStartup >= w.deadline - 1e-9;
    case SequenceWait::Kind::Until:
      // A condition wait without a function counts as ready, so it cannot block forever.
      return !w.until || w.until();
  }
  return true;
}

void Game::RunSequences() {
  // The count is fixed up front: sequences added during this pass have already run to their first
  // wait and are next looked at in the following frame.
  size_t n = sequences_.size();
  for (size_t i = 0; i < n; ++i) {
    SequenceSlot* s = sequences_[i].get();
    if (s->cancelled) continue;
    Sequence::Handle h = s->sequence.handle();
    if (h.done()) {
      s->cancelled = true;
      sequencesDirty_ = true;
      continue;
    }
    Sequence::Handle leaf = h;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!SequenceReady(leaf)) continue;
    // The old wait is cleared before resuming. Otherwise its past deadline could pass for the
    // stamp of the next wait, since StampWait leaves set deadlines alone.
    leaf.promise().wait = SequenceWait{};
    leaf.resume();
    // Stamping starts from the root again because the step may have entered or finished a nested
    // sequence, which changes the innermost one.
    StampWait(h);
    if (h.done()) {
      s->cancelled = true;
      sequencesDirty_ = true;
    }
  }
  CompactSequences();
}

void Game::CompactSequences() {
  // Frames are destroyed here, never while one of them runs; a destructor that ends another
  // sequence leaves it for the next compaction.
  if (!sequencesDirty_ || compactingSequences_) return;
  // Cleared before any frame is destroyed, so a frame's destructor that cancels another sequence
  // sets it again for the next compaction.
  sequencesDirty_ = false;
  compactingSequences_ = true;
  // In place and in order; the finished slots wait in a kept list, so this allocates nothing
  // once the lists have grown.
  size_t kept = 0;
  // Survivors slide forward over the gaps. With A, B, C and B cancelled, A stays, B moves to the
  // finished list and C moves from slot 2 to slot 1, leaving a kept count of 2.
  for (size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i]->cancelled)
      doneSequences_.push_back(std::move(sequences_[i]));
    else if (kept++ != i)
      sequences_[kept - 1] = std::move(sequences_[i]);
  }
  // The moved-from slots at the tail are null and must be gone before the finished frames are
  // destroyed, because a destructor may call StopSequences, which dereferences every slot.
  sequences_.resize(kept);
  doneSequences_.clear();
  compactingSequences_ = false;
}

// ---- frame loop --------------------------------------------------------------------------

void Game::RunStarts() {
  // Start steps may create components that want their own start this frame.
  for (int pass = 0; pass < 8 && !pendingStart_.empty(); ++pass) {
    std::vector<Handle<Component>> batch;
    // Components queued by a Start call land in the emptied member and are taken by the next pass.
    // What is left after eight passes waits for the next frame.
    batch.swap(pendingStart_);
    for (Handle<Component>& h : batch) {
      Component* c = h.get();
      if (!c) continue;
      // Reset before the checks below, since QueueStart refuses a component still marked as queued
      // and an inactive one could then not be queued again.
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again when it becomes active
      // Set before the call, so a QueueStart made from within Start is ignored.
      c->started_ = true;
      c->Start();
    }
  }
}

namespace {
inline bool Callable(Component* c) {
  return c && c->IsAlive();
}
}  // namespace

// A negative delta counts as zero, and a negative realDelta means the same as the frame delta. The
// time scale affects just deltaTime and what is built on it: at scale 0.5, a frame of 0.1 seconds
// moves game time by 0.05 while the unscaled clock moves by 0.1.
void Game::Frame(double unscaledDelta, double realDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  if (realDelta < 0) realDelta = unscaledDelta;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
  time_.deltaTime = static_cast<float>(unscaledDelta * time_.timeScale);
  time_.unscaledTime += unscaledDelta;
  time_.realtimeSinceStartup += realDelta;

  RunStarts();

  // The cap limits how many fixed steps a long frame can trigger. With a maximum of 0.1 and a step
  // of 0.02, a one-second frame adds about five steps instead of fifty.
  fixedAccumulator_ += std::min<double>(time_.deltaTime, time_.maximumDeltaTime);
  // A step of zero or less would never drain the accumulator, so it turns fixed steps off. Time
  // short of a full step carries over: 0.05 gathered with a step of 0.02 runs two steps and keeps
  // about 0.01.
  while (time_.fixedDeltaTime > 0 && fixedAccumulator_ >= time_.fixedDeltaTime - 1e-9) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    // Access is by index up to a count taken beforehand, since a call may register components and
    // reallocate the list. Newly added ones wait for a later round.
    for (size_t i = 0, n = fixedUpdates_.size(); i < n; ++i) {
      Component* c = fixedUpdates_[i];
      if (Callable(c) && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
        c->FixedUpdate();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this);
  }
  // Game time moves after the fixed steps, so FixedUpdate still reads the previous frame's value,
  // while Update and the sequences see the new one. It takes the full delta, without the cap used
  // for fixed steps.
  time_.time += time_.deltaTime;

  for (size_t i = 0, n = updates_.size(); i < n; ++i) {
    Component* c = updates_[i];
    if (Callable(c) && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
      c->Update();
  }
  // By index: a system's step may make the first use of another system, which is added then.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate(*this);

  RunSequences();

  for (size_t i = 0, n = lateUpdates_.size(); i < n; ++i) {
    Component* c = lateUpdates_[i];
    if (Callable(c) && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_)
      c->LateUpdate();
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateUpdate(*this);

  FlushDestroyed();
  CompactSequences();
  scenes_->EndOfFrame();
}

namespace {
template <class F>
void ForEachActiveComponent(const std::vector<GameObject*>& roots, F&& f) {
  // Targets are gathered before any call because a callback may change the hierarchy. Each is
  // tested again just before its turn, as an earlier callback may have disabled or destroyed it.
  std::vector<Component*> targets;
  for (GameObject* r : roots)
    for (Component* c : r->GetComponentsInChildren<Component>(false))
      if (c->enabled()) targets.push_back(c);
  for (Component* c : targets)
    if (c->isActiveAndEnabled()) f(*c);
}
}  // namespace

// Pause, focus loss and quit commit the preference store after the components have written
// what they keep, so that a kill right after any of them loses nothing.
void Game::SendPause(bool paused) {
  ForEachActiveComponent(roots_, [&](Component& c) { c.OnApplicationPause(paused); });
  if (paused) prefs_->Save();
}

void Game::SendFocus(bool focused) {
  ForEachActiveComponent(roots_, [&](Component& c) { c.OnApplicationFocus(focused); });
  if (!focused) prefs_->Save();
}

void Game::SendQuit() {
  if (quitting_) return;
  // Set before the callbacks, so a quit request made from one of them returns at once and
  // components already read quitting() as true.
  quitting_ = true;
  ForEachActiveComponent(roots_, [&](Component& c) { c.OnApplicationQuit(); });
  prefs_->Save();
}

Component* Game::MatchingComponent(const Component& original, GameObject& copy) const {
  // Walk the original's root and the copy in step to find the same position.
  // Copies keep the order of the registered components; count only those.
  const GameObject& from = original.gameObject();
  size_t index = 0;
  for (const auto& c : from.components()) {
    if (!c->IsAlive() || !types_->TypeOf(*c)) continue;
    if (c.get() == &original) {
      // With components A, U, B where U is unregistered, the copy holds A and B, so B is found at
      // index 1. The result is null when the copy has no such position, and also when the original
      // itself is dead or unregistered, as the loop then skips it.
      return index < copy.components().size() ? copy.components()[index].get() : nullptr;
    }
    ++index;
  }
  return nullptr;
}

}  // namespace isle

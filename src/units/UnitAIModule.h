// The brain of a monster: what it does at rest (its base state) and what it does now.
//
// So far the commands and the state they set; the state machine that acts on them joins later
// (no target search, movement or animation is driven yet). Triggers and scripted characters
// command units through these operations at any time.
//
// A patrol route is shared, not copied: `Patrol(points, false)` makes the unit walk the very
// list it is handed, so several units commanded by one trigger walk one route, and a change to
// that list reaches all of them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace isle {

class UnitBase;

/// What the unit does when nothing disturbs it.
enum class UnitAIBaseState { Sleep = 0, Idle = 1, Patrol = 2, Follow = 3 };
ISLE_ENUM(UnitAIBaseState, Sleep, Idle, Patrol, Follow)

/// What the unit does now.
enum class UnitAIState {
  Inactive = 0,
  Sleep = 1,
  Idle = 2,
  Return = 3,
  Walk = 4,
  Run = 5,
  Patrol = 6,
  Follow = 7,
  Chase = 8,
  Attack = 9,
  Death = 10,
  Respawn = 11
};
ISLE_ENUM(UnitAIState, Inactive, Sleep, Idle, Return, Walk, Run, Patrol, Follow, Chase, Attack, Death, Respawn)

/// A list that several owners hold at once (a patrol route). Level data writes it as a plain
/// list; reading always makes a new list, so copied objects get their own.
template <class E>
using SharedList = std::shared_ptr<std::vector<E>>;

template <class E>
struct JsonCodec<std::shared_ptr<std::vector<E>>, void> {
  static Json Write(const std::shared_ptr<std::vector<E>>& v, JsonWriteContext& ctx) {
    return JsonCodec<std::vector<E>>::Write(v ? *v : std::vector<E>{}, ctx);
  }
  static bool Read(const Json& j, std::shared_ptr<std::vector<E>>& v, JsonReadContext& ctx) {
    auto list = std::make_shared<std::vector<E>>();
    if (!JsonCodec<std::vector<E>>::Read(j, *list, ctx)) return false;
    v = std::move(list);
    return true;
  }
};

/// Route points are scene objects; their positions are read when walked to.
using PatrolRoute = SharedList<Handle<GameObject>>;

class UnitAIModule : public Component {
 public:
  UnitAIBaseState aiBaseState = UnitAIBaseState::Idle;
  UnitAIState aiState = UnitAIState::Idle;
  /// The route, visited in list order, cyclically; shared with whoever handed it over.
  PatrolRoute patrolPoints = std::make_shared<std::vector<Handle<GameObject>>>();
  int patrolPointNumber = 0;
  /// The unit being chased or attacked, or none.
  Handle<UnitBase> currentTarget;
  /// The object to follow, or none.
  Handle<GameObject> followTarget;
  /// The post: where the unit stood when created.
  Vec3 awakePosition{};
  Quat awakeRotation = Quat::Identity();
  /// Where `Return` walks to; starts as the post.
  Vec3 returnPosition{};
  /// Seconds in the current state.
  float stateTime = 0;

  void Awake() override;

  /// State := Inactive (the time in state is left as it is).
  void Deactivate() { aiState = UnitAIState::Inactive; }
  void Sleep() { Enter(UnitAIState::Sleep); }
  void Idle() { Enter(UnitAIState::Idle); }
  /// Walks back to `returnPosition`.
  void Return() { Enter(UnitAIState::Return); }
  /// Enters the resting behaviour: Sleep or Idle at the post (or Return when away from it),
  /// Patrol when the route has two points or more, Follow when there is something to follow;
  /// otherwise Idle where it stands.
  void RunBaseState();
  /// Walks `points` (shared, or appended to the current route with `addToCurrent`). No list:
  /// a diagnostic line and nothing changes.
  void Patrol(const PatrolRoute& points, bool addToCurrent);
  /// Patrols the current route from a valid point; fewer than two points leave the unit idle.
  void Patrol();
  /// Makes following the resting behaviour and starts it; with no target: a diagnostic line and
  /// the resting behaviour.
  void Follow(GameObject* target);
  /// Chases `target` (none is kept as none; the chase update joins with the state machine).
  void Chase(UnitBase* target);
  /// Strikes now (the attack itself joins with the attack module).
  void Attack() { Enter(UnitAIState::Attack); }

  static void Describe(FieldList<UnitAIModule>& f) {
    f.Add("aiBaseState", &UnitAIModule::aiBaseState)
        .Add("aiState", &UnitAIModule::aiState)
        .Add("patrolPoints", &UnitAIModule::patrolPoints)
        .Add("patrolPointNumber", &UnitAIModule::patrolPointNumber)
        .Add("followTarget", &UnitAIModule::followTarget);
  }

 private:
  void Enter(UnitAIState state) {
    aiState = state;
    stateTime = 0;
  }
};

}  // namespace isle

#include "units/UnitAIModule.h"

#include <algorithm>

#include "frame/base/GameSettings.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "units/UnitBase.h"

namespace isle {

void UnitAIModule::Awake() {
  if (!patrolPoints) patrolPoints = std::make_shared<std::vector<Handle<GameObject>>>();
  awakePosition = transform().position();
  awakeRotation = transform().rotation();
  returnPosition = awakePosition;
}

void UnitAIModule::RunBaseState() {
  const GameSettings* settings = GameSettings::Instanse(game());
  // Without settings in the scene, the settings' own default arrival distance.
  const float threshold = settings ? settings->AIDistanceThreshold : 0.15f;
  const bool atPost = Vec3::Distance(transform().position(), awakePosition) < threshold;
  switch (aiBaseState) {
    case UnitAIBaseState::Sleep:
      if (atPost) Sleep(); else Return();
      break;
    case UnitAIBaseState::Idle:
      if (atPost) Idle(); else Return();
      break;
    case UnitAIBaseState::Patrol:
      if (patrolPoints->size() > 1) Patrol(); else Idle();
      break;
    case UnitAIBaseState::Follow:
      if (followTarget) Enter(UnitAIState::Follow); else Idle();
      break;
  }
}

void UnitAIModule::Patrol(const PatrolRoute& points, bool addToCurrent) {
  if (!points) {
    game().log().Warning(name() + " new patrol points are null.");
    return;
  }
  if (addToCurrent)
    patrolPoints->insert(patrolPoints->end(), points->begin(), points->end());
  else
    patrolPoints = points;
  Patrol();
}

void UnitAIModule::Patrol() {
  Enter(UnitAIState::Patrol);
  const int count = static_cast<int>(patrolPoints->size());
  patrolPointNumber = std::clamp(patrolPointNumber, 0, std::max(count - 1, 0));
  if (count < 2) Idle();
}

void UnitAIModule::Follow(GameObject* target) {
  followTarget = target;
  aiBaseState = UnitAIBaseState::Follow;
  if (!followTarget) {
    game().log().Warning(name() + " has no target to follow.");
    RunBaseState();
    return;
  }
  Enter(UnitAIState::Follow);
}

void UnitAIModule::Chase(UnitBase* target) {
  currentTarget = target;
  Enter(UnitAIState::Chase);
}

}  // namespace isle

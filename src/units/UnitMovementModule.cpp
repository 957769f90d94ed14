/*
 * Feeds the path-following agent each frame and passes movement commands on to it. The frame
 * update copies speed, turning speed and acceleration for the current gait, so a changed stat or
 * gait reaches the agent without any command. Commands go through one check that refuses a missing
 * or switched-off agent, while the per-frame copy and the on/off switches need only its presence.
 */
#include "units/UnitMovementModule.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavAgents.h"
#include "units/UnitBase.h"

namespace isle {

void UnitMovementModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  agent = GetComponent<PathAgent>();
  // Taking the smaller value keeps an end distance that is already tighter: 0.2 becomes 0.05, but
  // 0.03 stays.
  if (PathAgent* a = agent.get())
    a->endReachedDistance = std::min(a->endReachedDistance, kAgentEndDistance);
  else
    game().log().Warning(name() + " : no path-following agent to move with.");
}

float UnitMovementModule::RunSpeed() const {
  const UnitBase* u = unitBase.get();
  return u ? u->unitStatsCurrent.movementSpeed : 0;
}

float UnitMovementModule::CurrentSpeed() const {
  return movementType == UnitMovementType::Walk ? WalkSpeed() : RunSpeed();
}

float UnitMovementModule::CurrentAnimationMultiplier() const {
  switch (movementType) {
    case UnitMovementType::Walk: return WalkSpeed() * walkAnimationMultiplier;
    case UnitMovementType::Run: return RunSpeed() * runAnimationMultiplier;
  }
  return RunSpeed();
}

float UnitMovementModule::DestinationDistance() const {
  const PathAgent* a = agent.get();
  return a ? Vec3::Distance(transform().position(), a->destination()) : 0;
}

void UnitMovementModule::UpdateAgent() {
  PathAgent* a = agent.get();
  if (!a) return;
  const float s = RunSpeed();
  switch (movementType) {
    case UnitMovementType::Run:
      a->maxSpeed = s;
      a->rotationSpeed = rotationSpeed;
      // Acceleration scales with top speed in both gaits: s = 4 gives 4 and 40 when running, 1 and
      // 10 when walking at a multiplier of 0.25.
      a->maxAcceleration = s * 10;
      break;
    case UnitMovementType::Walk:
      a->maxSpeed = s * walkSpeedMultiplier;
      a->rotationSpeed = rotationSpeed;
      a->maxAcceleration = s * walkSpeedMultiplier * 10;
      break;
  }
}

PathAgent* UnitMovementModule::LiveAgent() const {
  PathAgent* a = agent.get();
  return a && a->enabled() ? a : nullptr;
}

void UnitMovementModule::SetDestination(Vec3 position) {
  PathAgent* a = LiveAgent();
  if (!a) return;
  a->SetStopped(false);
  a->SetDestination(position);
}

void UnitMovementModule::Stop() {
  PathAgent* a = LiveAgent();
  if (!a) return;
  const Vec3 here = transform().position();
  // SetDestination lifts the stop, so SetStopped(true) has to come after it.
  if (a->destination() != here) SetDestination(here);
  a->SetStopped(true);
}

void UnitMovementModule::Teleport(Vec3 position) {
  PathAgent* a = LiveAgent();
  if (!a) return;
  a->SetStopped(false);
  // The agent's Move takes an offset, hence the subtraction; the destination set earlier is not
  // changed here.
  a->Move(position - transform().position());
}

void UnitMovementModule::Move(Vec3 direction) {
  PathAgent* a = LiveAgent();
  if (!a) return;
  a->SetStopped(false);
  // Running speed applies here even in the walking gait: s = 4 and a frame of 0.02 s give a step
  // of 0.08 units.
  a->Move(direction.Normalized() * (RunSpeed() * game().time().deltaTime));
}

void UnitMovementModule::Activate() {
  if (PathAgent* a = agent.get()) a->SetEnabled(true);
}

void UnitMovementModule::Deactivate() {
  if (PathAgent* a = agent.get()) a->SetEnabled(false);
}

}  // namespace isle

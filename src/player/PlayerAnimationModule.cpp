/*
 * Runs two independent channels, action and movement, each with a current clip, an elapsed time
 * and a length. The play methods start a clip and its timer; `Update` runs the timers out and
 * fades the two movement layers toward targets that depend on which channels are active. The
 * timers alone decide when a clip is over; the animator is not asked. Since the model can be
 * replaced, its animator is looked up at each use, and `ReloadAnimation` starts the running clips
 * on the new one.
 */
#include "player/PlayerAnimationModule.h"

#include <cmath>

#include "items/PlayerModel.h"
#include "platform/animation/Animator.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "player/PlayerCore.h"
#include "units/UnitBase.h"

namespace isle {

void PlayerAnimationModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  if (Transform* core = transform().Find("UnitCore")) playerCore = core->gameObject().GetComponent<PlayerCore>();
}

Animator* PlayerAnimationModule::CurrentAnimator() const {
  PlayerCore* core = playerCore.get();
  PlayerModel* model = core ? core->GetPlayerModel() : nullptr;
  return model ? model->GetAnimator() : nullptr;
}

// The enumerator's name doubles as the animator's state name, so renaming one requires a state of
// the same new name.
std::string PlayerAnimationModule::GetAnimationName(UnitAnimationType unitAnimationType) {
  return std::string(EnumName(unitAnimationType));
}

namespace {

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void PlayerAnimationModule::Update() {
  float dt = game().time().deltaTime;
  // Runs before the targets are chosen, so an action that ends in this frame already gives the
  // whole body back to the movement clip.
  if (actionAnimationActive) {
    actionAnimationTimerCurrent += dt;
    if (actionAnimationTimerCurrent >= actionAnimationTimerDefault) actionAnimationActive = false;
  }
  // A full fade takes 0.2 s: at 0.02 s a frame the step is 0.1, which makes ten frames.
  float step = 5 * dt;
  float allTarget = 0;
  float feetTarget = 0;
  if (movementAnimationActive && actionAnimationActive) {
    // The legs keep moving under an action unless the player stands.
    feetTarget = currentMovementAnimation == UnitAnimationType::Idle ? 0.0f : 1.0f;
  } else if (movementAnimationActive) {
    allTarget = 1;
  }
  movementAllLayerWeight = MoveTowards(movementAllLayerWeight, allTarget, step);
  movementFeetLayerWeight = MoveTowards(movementFeetLayerWeight, feetTarget, step);
  // Runs after the weights, so an ending clip still counts for this frame. A clip started before
  // the next update then causes no dip in the layer's weight.
  if (movementAnimationActive) {
    movementAnimationTimerCurrent += dt;
    if (movementAnimationTimerCurrent >= movementAnimationTimerDefault) movementAnimationActive = false;
  }
  ApplyLayerWeights();
}

// Uses the caller's targets at the same rate as `Update`; a call in the same frame adds a second
// step.
void PlayerAnimationModule::UpdateLayerWeights(float targetAllLayerWeight, float targetFeetLayerWeight) {
  float step = 5 * game().time().deltaTime;
  movementAllLayerWeight = MoveTowards(movementAllLayerWeight, targetAllLayerWeight, step);
  movementFeetLayerWeight = MoveTowards(movementFeetLayerWeight, targetFeetLayerWeight, step);
  ApplyLayerWeights();
}

void PlayerAnimationModule::ApplyLayerWeights() {
  if (Animator* a = CurrentAnimator()) {
    a->SetLayerWeight(MOVEMENT_ALL_LAYER_INDEX, movementAllLayerWeight);
    a->SetLayerWeight(MOVEMENT_FEET_LAYER_INDEX, movementFeetLayerWeight);
  }
}

void PlayerAnimationModule::PlayActionAnimation(UnitAnimationType animation, bool restartAnimation, float speed,
                                                float customAnimationTime) {
  if (actionAnimationActive && !restartAnimation && animation == currentActionAnimation) return;
  currentActionAnimation = animation;
  if (Animator* a = CurrentAnimator()) {
    a->SetInteger(ACTION_ANIMATION_PARAM, -1);
    a->Play(GetAnimationName(animation), ACTION_LAYER_INDEX, 0);
    a->SetFloat(ACTION_SPEED_PARAM, speed);
  }
  actionAnimationTimerCurrent = 0;
  actionAnimationActive = true;
  // Without a custom time the clip lasts 1 / speed, so speed 2 gives 0.5 s; `speed` must then be
  // above zero.
  actionAnimationTimerDefault = customAnimationTime > 0 ? customAnimationTime : 1 / speed;
}

void PlayerAnimationModule::PlayMovementAnimation(UnitAnimationType animation, bool restartAnimation, float speed,
                                                  float customAnimationTime) {
  // Lets a caller request the same clip every frame. An ignored request leaves the speed untouched
  // too, so a new speed takes effect when the clip next starts.
  if (movementAnimationActive && !restartAnimation && animation == currentMovementAnimation) return;
  currentMovementAnimation = animation;
  if (Animator* a = CurrentAnimator()) {
    a->SetInteger(MOVEMENT_ANIMATION_PARAM, -1);
    a->Play(GetAnimationName(animation), MOVEMENT_ALL_LAYER_INDEX, 0);
    // Both layers start the clip together, so fading between whole body and legs keeps the stride
    // in phase.
    a->Play(GetAnimationName(animation), MOVEMENT_FEET_LAYER_INDEX, 0);
    a->SetFloat(MOVEMENT_SPEED_PARAM, speed);
  }
  movementAnimationTimerCurrent = 0;
  movementAnimationActive = true;
  movementAnimationTimerDefault = customAnimationTime > 0 ? customAnimationTime : 1 / speed;
}

void PlayerAnimationModule::ReloadAnimation() {
  Animator* a = CurrentAnimator();
  if (!a) return;
  // The elapsed seconds are passed as the normalized start time, and the speed makes the clip
  // end when its channel timer does.
  if (actionAnimationActive) {
    a->SetInteger(ACTION_ANIMATION_PARAM, -1);
    a->Play(GetAnimationName(currentActionAnimation), ACTION_LAYER_INDEX, actionAnimationTimerCurrent);
    // A length of 0.5 s gives speed 1 / 0.5 = 2, the same speed the clip was started with when no
    // custom time was set.
    a->SetFloat(ACTION_SPEED_PARAM, 1 / actionAnimationTimerDefault);
  }
  if (movementAnimationActive) {
    a->SetInteger(MOVEMENT_ANIMATION_PARAM, -1);
    a->Play(GetAnimationName(currentMovementAnimation), MOVEMENT_ALL_LAYER_INDEX, movementAnimationTimerCurrent);
    a->SetFloat(MOVEMENT_SPEED_PARAM, 1 / movementAnimationTimerDefault);
  }
}

}  // namespace isle

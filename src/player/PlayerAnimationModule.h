// Plays the character's animation states by name and keeps, for the action channel (attacks,
// swings, the victory pose) and the movement channel, how long the current clip still counts
// as playing. The animator is the current character model's, reached through the player's core,
// so a replaced model picks up the running clips through `ReloadAnimation`.
//
// Layers of the character's animator: 0 the actions, 1 the movement of the whole body, 2 the
// movement of the feet only. Each frame the two movement layers are blended so that the legs
// keep running under an action while the upper body performs it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "units/UnitAnimationType.h"

namespace isle {

class Animator;
class PlayerCore;
class UnitBase;

class PlayerAnimationModule : public Component {
 public:
  Handle<UnitBase> unitBase;
  Handle<PlayerCore> playerCore;
  UnitAnimationType currentActionAnimation = UnitAnimationType::Sleep;
  UnitAnimationType currentMovementAnimation = UnitAnimationType::Sleep;
  bool actionAnimationActive = false;
  /// Seconds the action clip counts as playing, and seconds since it started.
  float actionAnimationTimerDefault = 0;
  float actionAnimationTimerCurrent = 0;
  bool movementAnimationActive = false;
  float movementAnimationTimerDefault = 0;
  float movementAnimationTimerCurrent = 0;
  /// Current weights (0..1) of the full-body and feet-only movement layers.
  float movementAllLayerWeight = 0;
  float movementFeetLayerWeight = 0;

  static constexpr int ACTION_LAYER_INDEX = 0;
  static constexpr int MOVEMENT_ALL_LAYER_INDEX = 1;
  static constexpr int MOVEMENT_FEET_LAYER_INDEX = 2;
  static constexpr const char* ACTION_ANIMATION_PARAM = "ActionAnimationNumber";
  static constexpr const char* ACTION_SPEED_PARAM = "ActionSpeedMultiplier";
  static constexpr const char* MOVEMENT_ANIMATION_PARAM = "MovementAnimationNumber";
  static constexpr const char* MOVEMENT_SPEED_PARAM = "MovementSpeedMultiplier";

  /// Takes the sibling unit core and the core of the child "UnitCore".
  void Awake() override;
  /// Advances the channel timers (game time) and blends the movement layers towards the
  /// weights the channels call for, by at most 5 per second.
  void Update() override;

  /// Starts `animation` on the action layer at `speed`; it counts as playing for
  /// `customAnimationTime` seconds when above 0, else 1 / speed. The same animation while it
  /// still plays is left alone unless `restartAnimation`.
  void PlayActionAnimation(UnitAnimationType animation, bool restartAnimation, float speed, float customAnimationTime);
  /// The same on both movement layers.
  void PlayMovementAnimation(UnitAnimationType animation, bool restartAnimation, float speed,
                             float customAnimationTime);
  void StopActionAnimation() { actionAnimationActive = false; }
  void StopMovementAnimation() { movementAnimationActive = false; }
  bool ActionAnimationActive() const { return actionAnimationActive; }
  bool MovementAnimationActive() const { return movementAnimationActive; }
  /// After the character model was replaced: restarts the playing clips on the new animator
  /// where they were.
  void ReloadAnimation();
  /// Moves both movement layer weights towards the targets by at most 5 x frame time and
  /// applies them to the animator.
  void UpdateLayerWeights(float targetAllLayerWeight, float targetFeetLayerWeight);
  /// The state name of an animation number; "" for a number outside the enumeration.
  static std::string GetAnimationName(UnitAnimationType unitAnimationType);

  static void Describe(FieldList<PlayerAnimationModule>& f) {
    f.Add("currentActionAnimation", &PlayerAnimationModule::currentActionAnimation)
        .Add("currentMovementAnimation", &PlayerAnimationModule::currentMovementAnimation)
        .Add("actionAnimationActive", &PlayerAnimationModule::actionAnimationActive)
        .Add("actionAnimationTimerDefault", &PlayerAnimationModule::actionAnimationTimerDefault)
        .Add("actionAnimationTimerCurrent", &PlayerAnimationModule::actionAnimationTimerCurrent)
        .Add("movementAnimationActive", &PlayerAnimationModule::movementAnimationActive)
        .Add("movementAnimationTimerDefault", &PlayerAnimationModule::movementAnimationTimerDefault)
        .Add("movementAnimationTimerCurrent", &PlayerAnimationModule::movementAnimationTimerCurrent)
        .Add("movementAllLayerWeight", &PlayerAnimationModule::movementAllLayerWeight)
        .Add("movementFeetLayerWeight", &PlayerAnimationModule::movementFeetLayerWeight);
  }

 private:
  Animator* CurrentAnimator() const;
  void ApplyLayerWeights();
};

}  // namespace isle

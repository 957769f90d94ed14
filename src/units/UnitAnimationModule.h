// Plays a unit's animations through its animation controller: one boolean parameter per
// animation (exactly one of them true, the current one's) and a float speed parameter per
// animation, named after it followed by "Multiplier" ("RunMultiplier").
//
// Parameter names are those of `UnitAnimationType` for its values 0..11 ("Sleep" ... "Victory");
// the three crit values (12..14) have none, so while one of them is current every boolean is
// false. The controller on the unit's model ("UnitCore/Model") is expected to hold the twelve
// booleans and the floats of the animations whose speed is set ("WalkMultiplier",
// "RunMultiplier", "AttackMeleeMultiplier" for the AI). Without an animator the module keeps
// its current animation and sets nothing.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/Record.h"
#include "units/UnitAnimationType.h"

namespace isle {

class Animator;
class GameObject;
class UnitBase;
class UnitCore;

class UnitAnimationModule : public Component {
 public:
  /// The sibling unit, the core on the child "UnitCore", its model and the model's animator,
  /// found on creation.
  Handle<UnitBase> unitBase;
  Handle<UnitCore> unitCore;
  Handle<GameObject> model;
  Handle<isle::Animator> animator;
  UnitAnimationType currentAnimation = UnitAnimationType::Sleep;

  void Awake() override;
  /// Sets the booleans once for the current animation.
  void Start() override { UpdateAnimationParameters(); }

  void PlayAnimation(UnitAnimationType animation);
  /// Also sets the animation's speed parameter (name + "Multiplier") to `speed`.
  void PlayAnimation(UnitAnimationType animation, float speed);

  /// The parameter name of an animation; "" for the crit values and any number above 11.
  static std::string_view GetAnimationName(UnitAnimationType unitAnimationType);
  /// The speed parameter of an animation ("RunMultiplier"); "" where the animation has no name.
  static std::string_view GetMultiplierName(UnitAnimationType unitAnimationType);

  static void Describe(FieldList<UnitAnimationModule>& f) {
    f.Add("currentAnimation", &UnitAnimationModule::currentAnimation);
  }

 private:
  /// For every animation value 0..14 in order: its boolean := (value is the current one).
  void UpdateAnimationParameters();
};

}  // namespace isle

/*
 * Mirrors one current animation into the animator's boolean parameters. Awake finds the animator
 * on a child object, both PlayAnimation overloads store the new value, and
 * UpdateAnimationParameters then rewrites the named booleans from it. An empty name from the
 * lookups means there is no parameter to set.
 */
#include "units/UnitAnimationModule.h"

#include <array>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "units/UnitBase.h"
#include "units/UnitCore.h"

namespace isle {
namespace {

constexpr int kAnimationCount = 15;
constexpr int kNamedCount = 12;

// Indexed by the number of the enum value, so the order must follow UnitAnimationType: 3 gives
// "Run". The multiplier table below needs the same order.
constexpr std::array<std::string_view, kNamedCount> kNames = {
    "Sleep", "Idle", "Walk", "Run", "AttackMelee", "AttackRange",
    "CastSpell", "GatherWood", "GatherStone", "GetHit", "Die", "Victory"};
constexpr std::array<std::string_view, kNamedCount> kMultiplierNames = {
    "SleepMultiplier",       "IdleMultiplier",       "WalkMultiplier",        "RunMultiplier",
    "AttackMeleeMultiplier", "AttackRangeMultiplier", "CastSpellMultiplier",  "GatherWoodMultiplier",
    "GatherStoneMultiplier", "GetHitMultiplier",      "DieMultiplier",        "VictoryMultiplier"};

}  // namespace

void UnitAnimationModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  // Each step needs the one before it: without "UnitCore" the core, model and animator all end up
  // null, and playing an animation then just stores the value.
  Transform* core = transform().Find("UnitCore");
  unitCore = core ? core->gameObject().GetComponent<UnitCore>() : nullptr;
  Transform* modelTransform = core ? core->Find("Model") : nullptr;
  model = modelTransform ? &modelTransform->gameObject() : nullptr;
  animator = modelTransform ? modelTransform->gameObject().GetComponent<isle::Animator>() : nullptr;
}

std::string_view UnitAnimationModule::GetAnimationName(UnitAnimationType unitAnimationType) {
  const int value = static_cast<int>(unitAnimationType);
  return value >= 0 && value < kNamedCount ? kNames[value] : std::string_view{};
}

std::string_view UnitAnimationModule::GetMultiplierName(UnitAnimationType unitAnimationType) {
  const int value = static_cast<int>(unitAnimationType);
  return value >= 0 && value < kNamedCount ? kMultiplierNames[value] : std::string_view{};
}

void UnitAnimationModule::PlayAnimation(UnitAnimationType animation) {
  currentAnimation = animation;
  UpdateAnimationParameters();
}

void UnitAnimationModule::PlayAnimation(UnitAnimationType animation, float speed) {
  currentAnimation = animation;
  if (isle::Animator* a = animator.get()) {
    const std::string_view multiplier = GetMultiplierName(animation);
    // Set before the booleans, so the animation already has its speed when it is switched on. The
    // value stays in the animator, and a later call without a speed leaves it unchanged.
    if (!multiplier.empty()) a->SetFloat(multiplier, speed);
  }
  UpdateAnimationParameters();
}

void UnitAnimationModule::UpdateAnimationParameters() {
  isle::Animator* a = animator.get();
  if (!a) return;
  for (int value = 0; value < kAnimationCount; ++value) {
    const auto type = static_cast<UnitAnimationType>(value);
    const std::string_view name = GetAnimationName(type);
    // Writing false to the others matters too: after a change from Run to Idle, "Run" would
    // otherwise stay true.
    if (!name.empty()) a->SetBool(name, type == currentAnimation);
  }
}

}  // namespace isle

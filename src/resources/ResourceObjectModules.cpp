/*
 * Carries out the visible side of a resource object: which stage is shown, which animation runs,
 * which effect a hit leaves and which text is asked for. Every stage change goes through
 * SelectState, and CreateEffect asks the stage it last chose, so calling SetProgress before or
 * after CreateEffect decides whose effect appears. Both PlayAnimation forms end in Play, which the
 * lock counted down in Update can refuse. ShowText draws nothing itself; it raises an event and
 * returns the values it sent.
 */
#include "resources/ResourceObjectModules.h"

#include <algorithm>
#include <cmath>

#include "frame/base/GameEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Game.h"
#include "resources/ResourcesManager.h"

namespace isle {

// ---- stage effects -------------------------------------------------------------------------

GameObject* ResourceStateEffectModule::CreateEffect(ResourceStateEffectType effectType) {
  GameObject* source = effectType == ResourceStateEffectType::HitSuccess ? templateHitSuccessEffect.get()
                                                                          : templateHitFailEffect.get();
  if (!source) return nullptr;
  GameObject* at = effectHitPosition.get();
  // The offset is added along world axes, so it does not turn with the object.
  Vec3 position = (at ? at->transform().position() : transform().position()) + offset;
  GameObject& effect = game().Instantiate(*source, position, Quat::Identity());
  effect.transform().SetLocalScale(Vec3::Scale(source->transform().localScale(), scaleMultyplier));
  return &effect;
}

// ---- model ---------------------------------------------------------------------------------

void ResourceObjectModel::Awake() {
  states.clear();
  for (Transform* child : transform().children()) states.emplace_back(&child->gameObject());
  // currentState may come from level data; SelectState clamps it to the stages found here and
  // applies it even when the number is unchanged.
  SelectState(currentState);
}

void ResourceObjectModel::SetProgress(float progress, bool /*playAnimation*/) {
  progress = std::clamp(progress, 0.0f, 1.0f);
  int count = static_cast<int>(states.size());
  int stage;
  // With 4 stages, 0.5 gives floor(1.5) = 1 and 0.99 gives floor(2.97) = 2; only a full 1 reaches
  // stage 3, so an object with any health left never looks finished.
  if (progress <= 0)
    stage = 0;
  else if (progress >= 1)
    stage = count - 1;
  else
    stage = static_cast<int>(std::floor(progress * static_cast<float>(count - 1)));
  SelectState(stage);
}

void ResourceObjectModel::SelectState(int index) {
  // Must come before the clamp, whose upper bound would be -1 with no stages.
  if (states.empty()) {
    game().log().Warning(name() + " model has no states.");
    return;
  }
  index = std::clamp(index, 0, static_cast<int>(states.size()) - 1);
  // Until the first pass the children's active flags are whatever the level set, so an equal index
  // may be skipped only once inited is true.
  if (index == currentState && inited) return;
  inited = true;
  currentState = index;
  for (size_t i = 0; i < states.size(); ++i)
    if (GameObject* s = states[i].get()) s->SetActive(static_cast<int>(i) == index);
}

void ResourceObjectModel::CreateEffect(ResourceStateEffectType effectType) {
  if (currentState < 0 || currentState >= static_cast<int>(states.size())) return;
  GameObject* stage = states[currentState].get();
  if (!stage) return;
  if (auto* effects = stage->GetComponent<ResourceStateEffectModule>()) effects->CreateEffect(effectType);
}

// ---- animation -----------------------------------------------------------------------------

void ResourceObjectAnimationModule::Awake() { animator = GetComponent<Animator>(); }

void ResourceObjectAnimationModule::Update() { animationLockState -= game().time().deltaTime; }

void ResourceObjectAnimationModule::PlayAnimation(ResourceObjectAnimationType animation) { Play(animation, nullptr); }

void ResourceObjectAnimationModule::PlayAnimation(ResourceObjectAnimationType animation, float speed) {
  Play(animation, &speed);
}

void ResourceObjectAnimationModule::Play(ResourceObjectAnimationType animation, const float* speed) {
  // A refused request leaves currentAnimation as it was, while one without an animator is still
  // recorded.
  if (animationLockState > 0) return;
  currentAnimation = animation;
  Animator* a = animator.get();
  if (!a) return;
  const std::string state(EnumName(animation));
  // For GetHit this sets "GetHitMultiplier"; the form without a speed leaves the last value in
  // place.
  if (speed) a->SetFloat(state + "Multiplier", *speed);
  for (ResourceObjectAnimationType t : EnumValues<ResourceObjectAnimationType>())
    a->SetBool(EnumName(t), t == animation);
  // Two hits in a row leave the flags unchanged, so the state is also started by name.
  a->Play(state, 0, 0);
}

// ---- floating texts ------------------------------------------------------------------------

ResourceFloatingText ResourceObjectStatusBarModule::ShowText(const ResourceBase& resource, Vec3 position) {
  ResourceFloatingText t;
  t.resource = resource;
  t.text = "+" + std::to_string(resource.amount);
  if (ResourcesManager* catalog = ResourcesManager::Instanse(game())) t.icon = catalog->GetIconSprite(resource.name);
  t.position = position + messageOffset + game().random().InsideUnitSphere() * randomRadius;
  // Colour and curve are passed as pointers to this module's own fields, so they are valid only as
  // long as the module lives.
  GameEvents::Raise(game(), FlyingTextRequested{.raiser = name(),
                                                .sender = &gameObject(),
                                                .customTemplate = customTemplate.get(),
                                                .position = t.position,
                                                .text = t.text,
                                                .icon = t.icon,
                                                .color = &textColor,
                                                .startFontSize = textStartFontSize,
                                                .finishFontSize = textFinishFontSize,
                                                .fontSizeCurve = &fontSizeCurve,
                                                .startVelocity = textStartVelocity,
                                                .finishVelocity = textFinishVelocity,
                                                .delay = showDelay,
                                                .lifeTime = textLifetime});
  return t;
}

}  // namespace isle

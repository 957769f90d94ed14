// The parts of a resource object besides its core: the staged model, the animation flags with
// the growth lock, the floating "+N" texts and the per-stage hit effects.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "platform/services/Curve.h"
#include "resources/ResourceBase.h"

namespace isle {

class Animator;

enum class ResourceObjectAnimationType { Default = 0, GetHit = 1, Grow = 2 };
ISLE_ENUM(ResourceObjectAnimationType, Default, GetHit, Grow)

enum class ResourceStateEffectType { HitSuccess = 0, HitFail = 1 };
ISLE_ENUM(ResourceStateEffectType, HitSuccess, HitFail)

/// Optional, on one stage object: the effects that stage shows when hit.
class ResourceStateEffectModule : public Component {
 public:
  Handle<GameObject> templateHitSuccessEffect, templateHitFailEffect;
  /// Where effects appear; the stage object's position when empty.
  Handle<GameObject> effectHitPosition;
  Vec3 offset{0, 1.5f, 0};
  Vec3 scaleMultyplier{1, 1, 1};

  /// Creates the effect of that kind (a scene root) when its template is set; null otherwise.
  GameObject* CreateEffect(ResourceStateEffectType effectType);

  static void Describe(FieldList<ResourceStateEffectModule>& f) {
    f.Add("templateHitSuccessEffect", &ResourceStateEffectModule::templateHitSuccessEffect)
        .Add("templateHitFailEffect", &ResourceStateEffectModule::templateHitFailEffect)
        .Add("effectHitPosition", &ResourceStateEffectModule::effectHitPosition)
        .Add("offset", &ResourceStateEffectModule::offset)
        .Add("scaleMultyplier", &ResourceStateEffectModule::scaleMultyplier);
  }
};

/// The visual stages of a resource object: each direct child of this object is one stage, the
/// first intact, the last shown only when the health is gone. Exactly one stage is active.
class ResourceObjectModel : public Component {
 public:
  /// The stage objects in child order (rebuilt on creation).
  std::vector<Handle<GameObject>> states;
  int currentState = 0;
  bool inited = false;

  void Awake() override;

  /// Progress 0 (intact) .. 1 (gone), clamped: stage 0 at 0, the last stage at 1, otherwise
  /// floor(progress × (stages − 1)). `playAnimation` does not change the result.
  void SetProgress(float progress, bool playAnimation = false);
  void SetFirstState(bool playAnimation = false) { SetProgress(0, playAnimation); }
  void SetLastState(bool playAnimation = false) { SetProgress(1, playAnimation); }
  void Activate() { gameObject().SetActive(true); }
  void Deactivate() { gameObject().SetActive(false); }
  /// The current stage's effect of that kind, when the stage has a ResourceStateEffectModule.
  void CreateEffect(ResourceStateEffectType effectType);

  static void Describe(FieldList<ResourceObjectModel>& f) { f.Add("currentState", &ResourceObjectModel::currentState); }

 private:
  void SelectState(int index);
};

/// Drives the animator of the same object: bool parameters "Default", "GetHit", "Grow" and the
/// speed parameter "<state>Multiplier". While the lock (seconds) is above 0, requests are
/// ignored; the lock runs down with game time.
class ResourceObjectAnimationModule : public Component {
 public:
  Handle<Animator> animator;
  ResourceObjectAnimationType currentAnimation = ResourceObjectAnimationType::Default;

  float AnimationLockState() const { return animationLockState; }
  void SetAnimationLockState(float seconds) { animationLockState = seconds; }

  void PlayAnimation(ResourceObjectAnimationType animation);
  void PlayAnimation(ResourceObjectAnimationType animation, float speed);

  void Awake() override;
  void Update() override;

  static void Describe(FieldList<ResourceObjectAnimationModule>& f) {
    f.Add("currentAnimation", &ResourceObjectAnimationModule::currentAnimation)
        .Add("animationLockState", &ResourceObjectAnimationModule::animationLockState);
  }

 private:
  void Play(ResourceObjectAnimationType animation, const float* speed);
  float animationLockState = 0;
};

/// One floating "+N" text as the user interface is asked to show it.
struct ResourceFloatingText {
  std::string text;
  /// The catalog icon of the kind ("" when the catalog lacks it).
  std::string icon;
  Vec3 position;
  ResourceBase resource;
};

/// Floating texts of the amounts a resource object (or a factory) releases. The style fields
/// are what the user interface's flying text is created with; each text is asked for on the
/// game-event hub, where the interface hears it.
class ResourceObjectStatusBarModule : public Component {
 public:
  /// The flying-text object to copy; the game-wide one when empty.
  Handle<GameObject> customTemplate;
  /// Colour over the text's life (white when it has no keys).
  Gradient textColor;
  /// Canvas units.
  float textStartFontSize = 72;
  float textFinishFontSize = 60;
  /// Multiplies the font size over the text's life; 1 throughout unless level data sets it.
  AnimationCurve fontSizeCurve = AnimationCurve::Constant(0, 1, 1);
  /// World units per second at the start and at the end of the life.
  Vec3 textStartVelocity{0, 0.5f, 0};
  Vec3 textFinishVelocity{0, 0.5f, 0};
  /// Seconds before the text shows.
  float showDelay = 0;
  /// Seconds the text is shown.
  float textLifetime = 3;
  Vec3 messageOffset{0, 3.5f, 0};
  /// Metres; the text starts within this distance of its point.
  float randomRadius = 0;

  /// Asks for "+amount" with the kind's icon at position + messageOffset + a random offset
  /// within randomRadius (one draw of the game's random numbers, whatever the radius), and
  /// returns what it asked for.
  ResourceFloatingText ShowText(const ResourceBase& resource, Vec3 position);

  static void Describe(FieldList<ResourceObjectStatusBarModule>& f) {
    f.Add("customTemplate", &ResourceObjectStatusBarModule::customTemplate)
        .Add("textColor", &ResourceObjectStatusBarModule::textColor)
        .Add("textStartFontSize", &ResourceObjectStatusBarModule::textStartFontSize)
        .Add("textFinishFontSize", &ResourceObjectStatusBarModule::textFinishFontSize)
        .Add("fontSizeCurve", &ResourceObjectStatusBarModule::fontSizeCurve)
        .Add("textStartVelocity", &ResourceObjectStatusBarModule::textStartVelocity)
        .Add("textFinishVelocity", &ResourceObjectStatusBarModule::textFinishVelocity)
        .Add("showDelay", &ResourceObjectStatusBarModule::showDelay)
        .Add("textLifetime", &ResourceObjectStatusBarModule::textLifetime)
        .Add("messageOffset", &ResourceObjectStatusBarModule::messageOffset)
        .Add("randomRadius", &ResourceObjectStatusBarModule::randomRadius);
  }
};

}  // namespace isle

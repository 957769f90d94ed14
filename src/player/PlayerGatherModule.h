// Automatic gathering: when the player root asks (every 0.1 s while idle), looks for active
// trees and stones in front of the character and starts one swing at the kind of the first
// target found.
//
// Timeline of a swing at gathering speed s (× `gatherSpeedModifier`): 0 — the tool of that
// kind shown in the right hand; 0.25 s — the whoosh; 0.4 / s — the hit sound, and every target
// of that kind in front of the character at that moment takes the gathering damage, truncated
// to whole points; 1 / s — `gatherTimeLeft` reaches 0. A swing cannot be interrupted.
// Gathering stats are the unit core's current gathering stats.
//
// Reach: a target is in reach when the character's position is within the gathering range of
// the surface of the target's solid body (its "Collider": the trunk, the rock), measured flat,
// so a broad rock and a thin trunk are reached from the same gap and a slope does not shorten
// the reach. A target without a solid body is measured to its origin.
//
// The target being worked (the first of the swing's targets) glows through its outline until
// the next swing works another one, no target is in reach any more, or it is felled.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "player/PlayerTargetSearch.h"
#include "resources/ResourceGatherType.h"

namespace isle {

class UnitBase;
class PlayerItemModule;
class PlayerAnimationModule;
class ResourceObjectBase;
class Outline;

class PlayerGatherModule : public Component {
 public:
  Handle<UnitBase> unitBase;
  /// The equipment module; the way to the character model's right hand.
  Handle<PlayerItemModule> playerToolModule;
  Handle<PlayerAnimationModule> animationModule;
  /// Factors on the gathering damage, range and speed.
  float gatherDamageModifier = 1;
  float gatherRangeModifier = 1;
  float gatherSpeedModifier = 1;
  /// Seconds left of the current swing; gathering while above 0.
  float gatherTimeLeft = 0;
  ResourceGatherType gatheredResourceType = ResourceGatherType::Tree;
  /// The current swing finishes at least one target.
  bool gatherAnimationCrit = false;
  /// Gathering speed × modifier at the last hit (1 before the first); the animation speed.
  float currentGatherSpeed = 1;

  static constexpr float kMinGatherRange = 0.25f;
  /// Seconds into a swing at which the whoosh plays.
  static constexpr float kWhooshDelay = 0.25f;
  /// Share of the swing's duration at which the hit lands.
  static constexpr float kHitShare = 0.4f;

  bool IsGathering() const { return gatherTimeLeft > 0; }
  float CurrentAnimationMultiplier() const { return currentGatherSpeed; }
  ResourceGatherType GatheredResourceType() const { return gatheredResourceType; }
  bool GatherAnimationCrit() const { return gatherAnimationCrit; }
  float CurrentGatherSpeed() const { return currentGatherSpeed; }

  void Awake() override;
  /// Counts the swing down; switches the glow off once the worked target is felled (one check
  /// of a handle per frame, nothing allocated).
  void Update() override;
  void OnDisable() override { Highlight(nullptr); }
  void OnDestroy() override { Highlight(nullptr); }

  /// Starts a swing when an active resource object is in reach; called by the player root.
  bool TryGather();
  /// max(0.25, tree range, stone range) × `gatherRangeModifier`.
  float CalculateMaxGatherRange() const;
  /// Active resource objects whose trigger volumes touch the sphere, in query order. The list
  /// is kept by the module (valid until the next search), so searching allocates nothing once
  /// it has grown.
  const std::vector<ResourceObjectBase*>& FindTargets(Vec3 position, float radius) const;
  /// Metres, flat, from `from` to the surface of the target's solid body (0 inside it).
  static float DistanceToSurface(const ResourceObjectBase& target, Vec3 from);
  /// The target whose outline glows now, or null.
  ResourceObjectBase* Highlighted() const { return highlighted_.get(); }
  /// Makes `target` the glowing one (null: none); the previous one stops glowing. The outline
  /// is added to a target the first time it is worked.
  void Highlight(ResourceObjectBase* target);
  /// Those whose surface is within the gathering range of their own kind (× modifier) of the
  /// character.
  std::vector<ResourceObjectBase*> CheckTargetsDistance(const std::vector<ResourceObjectBase*>& targets) const;
  std::vector<ResourceObjectBase*> CheckTargetsType(const std::vector<ResourceObjectBase*>& targets,
                                                    ResourceGatherType gatherType) const;
  /// Shows the tool, sets the swing's duration and schedules its hit.
  void Gather(ResourceGatherType resourceType);
  /// Records `currentGatherSpeed` and hits every target with the truncated damage.
  void HitResources(const std::vector<ResourceObjectBase*>& targets, ResourceGatherType gatherType);

  static void Describe(FieldList<PlayerGatherModule>& f) {
    f.Add("gatherDamageModifier", &PlayerGatherModule::gatherDamageModifier)
        .Add("gatherRangeModifier", &PlayerGatherModule::gatherRangeModifier)
        .Add("gatherSpeedModifier", &PlayerGatherModule::gatherSpeedModifier);
  }

 private:
  float GatherRange(ResourceGatherType kind) const;
  float GatherDamage(ResourceGatherType kind) const;
  float GatherSpeed(ResourceGatherType kind) const;
  void PlaySound(const char* sound);
  Sequence PlayWhoosh(ResourceGatherType kind);
  Sequence HitAfter(float seconds, ResourceGatherType kind);

  Handle<ResourceObjectBase> highlighted_;
  Handle<Outline> highlightOutline_;
  mutable PlayerTargetSearch::SearchBuffers searchBuffers_;
  mutable std::vector<ResourceObjectBase*> targets_;
};

}  // namespace isle

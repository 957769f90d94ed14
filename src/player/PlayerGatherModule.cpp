/*
 * Turns one request to gather into a timed swing and lands its hit later. TryGather searches a
 * sphere sized for the longest reach, narrows the result by each target's own reach and then by
 * kind, and hands over to Gather, which sets the countdown and schedules HitAfter. The hit
 * searches anew instead of remembering targets, so nothing found at the start has to survive the
 * wait. Stats are read through unitBase at each step, so a change between start and hit already
 * counts in the damage.
 */
#include "player/PlayerGatherModule.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "items/PlayerCoreBase.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerModel.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Outline.h"
#include "platform/physics/Collider.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerTargetSearch.h"
#include "resources/ResourceObjectBase.h"
#include "units/UnitBase.h"

namespace isle {

void PlayerGatherModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  playerToolModule = GetComponent<PlayerItemModule>();
  animationModule = GetComponent<PlayerAnimationModule>();
  if (!unitBase) game().log().Warning(name() + " : PlayerGatherModule has no unit core; gathering uses no stats.");
}

void PlayerGatherModule::Update() {
  if (gatherTimeLeft > 0) gatherTimeLeft -= game().time().deltaTime;
  // A felled target still exists but is inactive, while a destroyed one empties its handle and
  // leaves only the outline handle to tell that something was lit, hence two separate tests.
  if (highlighted_ && !highlighted_->isActive) Highlight(nullptr);
  else if (!highlighted_ && highlightOutline_) Highlight(nullptr);  // the target was destroyed
}

void PlayerGatherModule::Highlight(ResourceObjectBase* target) {
  // A null request with an already empty target handle still goes on while an outline handle is
  // held; otherwise the outline of a destroyed target would stay lit and recorded.
  if (target == highlighted_.get() && (target || !highlightOutline_)) return;
  if (Outline* previous = highlightOutline_.get()) previous->SetFrontRendering(false);
  highlightOutline_.reset();
  highlighted_ = Handle<ResourceObjectBase>(target);
  if (!target) return;
  Outline* outline = target->GetComponent<Outline>();
  if (!outline) {
    // A soft warm light over the target's own colours: the tree stays green, only brighter.
    outline = &target->gameObject().AddComponent<Outline>();
    outline->color = Color{1.0f, 0.96f, 0.62f, 1};
    outline->strength = 0.45f;
  }
  outline->SetFrontRendering(true);
  highlightOutline_ = Handle<Outline>(outline);
}

float PlayerGatherModule::DistanceToSurface(const ResourceObjectBase& target, Vec3 from) {
  auto flat = [from](Vec3 p) { return std::hypot(p.x - from.x, p.z - from.z); };
  const GameObject* solid = target.colliderObject.get();
  if (solid && solid->activeInHierarchy()) {
    const Transform& t = solid->transform();
    const Vec3 scale = t.lossyScale();
    // The collider's radius is in local units, so it grows with the larger horizontal scale:
    // radius 0.5 at scale (2, 1, 1) gives 1 m. The absolute value handles a mirrored, negative
    // scale.
    const float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
    if (const auto* sphere = solid->GetComponent<SphereCollider>())
      return std::max(0.0f, flat(t.TransformPoint(sphere->center())) - sphere->radius() * across);
    if (const auto* capsule = solid->GetComponent<CapsuleCollider>())
      return std::max(0.0f, flat(t.TransformPoint(capsule->center())) - capsule->radius() * across);
    if (const auto* box = solid->GetComponent<BoxCollider>()) {
      const Aabb b = box->bounds();
      // Each axis counts only the gap outside the box and is 0 between its faces: 3 m beyond in x
      // and 4 m in z gives 5 m.
      const float dx = std::max({b.min.x - from.x, 0.0f, from.x - b.max.x});
      const float dz = std::max({b.min.z - from.z, 0.0f, from.z - b.max.z});
      return std::hypot(dx, dz);
    }
  }
  return flat(target.transform().position());
}

float PlayerGatherModule::GatherRange(ResourceGatherType kind) const {
  const UnitBase* u = unitBase.get();
  return u ? u->unitStatsGatherCurrent.GetGatherRange(kind) : 0;
}
float PlayerGatherModule::GatherDamage(ResourceGatherType kind) const {
  const UnitBase* u = unitBase.get();
  return u ? u->unitStatsGatherCurrent.GetGatherDamage(kind) : 0;
}
float PlayerGatherModule::GatherSpeed(ResourceGatherType kind) const {
  const UnitBase* u = unitBase.get();
  return u ? u->unitStatsGatherCurrent.GetGatherSpeed(kind) : 0;
}

float PlayerGatherModule::CalculateMaxGatherRange() const {
  // The minimum applies before the modifier and widens only the search: with both ranges 0 and
  // modifier 2 the radius is 0.5, yet CheckTargetsDistance still measures against a reach of 0.
  float r = std::max({kMinGatherRange, GatherRange(ResourceGatherType::Tree), GatherRange(ResourceGatherType::Stone)});
  return r * gatherRangeModifier;
}

const std::vector<ResourceObjectBase*>& PlayerGatherModule::FindTargets(Vec3 position, float radius) const {
  std::vector<ResourceObjectBase*>& targets = targets_;
  targets.clear();
  for (Rigidbody* body : PlayerTargetSearch::FindTaggedBodies(game(), position, radius, "ResourceObject", searchBuffers_)) {
    ResourceObjectBase* r = body->GetComponent<ResourceObjectBase>();
    if (r && r->isActive) targets.push_back(r);
  }
  return targets;
}

std::vector<ResourceObjectBase*> PlayerGatherModule::CheckTargetsDistance(
    const std::vector<ResourceObjectBase*>& targets) const {
  std::vector<ResourceObjectBase*> kept;
  const Vec3 here = transform().position();
  for (ResourceObjectBase* t : targets) {
    float reach = GatherRange(t->resourceGatherType) * gatherRangeModifier;
    if (DistanceToSurface(*t, here) <= reach) kept.push_back(t);
  }
  return kept;
}

std::vector<ResourceObjectBase*> PlayerGatherModule::CheckTargetsType(const std::vector<ResourceObjectBase*>& targets,
                                                                      ResourceGatherType gatherType) const {
  std::vector<ResourceObjectBase*> kept;
  for (ResourceObjectBase* t : targets)
    if (t->resourceGatherType == gatherType) kept.push_back(t);
  return kept;
}

// Does not test gatherTimeLeft itself: a call during a swing would restart the countdown and
// schedule a second hit, so the caller has to check IsGathering first.
bool PlayerGatherModule::TryGather() {
  const float r = CalculateMaxGatherRange();
  auto candidates = CheckTargetsDistance(FindTargets(PlayerTargetSearch::SearchCentre(transform(), r), r));
  if (candidates.empty()) {
    Highlight(nullptr);
    return false;
  }
  // The first candidate in query order, not the nearest, decides the kind: with a stone listed
  // before two trees, this swing works only stones.
  const ResourceGatherType kind = candidates.front()->resourceGatherType;
  auto targets = CheckTargetsType(candidates, kind);
  Highlight(targets.front());
  gatherAnimationCrit = false;
  gatheredResourceType = kind;
  // Still a fraction here: a swing "finishes" a target before armor and truncation.
  const float damage = GatherDamage(kind) * gatherDamageModifier;
  // One target is enough: damage 5.5 against healths 9 and 5 sets the flag through the second.
  for (const ResourceObjectBase* t : targets)
    if (damage >= static_cast<float>(t->healthCurrent)) gatherAnimationCrit = true;
  Gather(kind);
  StartSequence(PlayWhoosh(kind));
  return true;
}

void PlayerGatherModule::Gather(ResourceGatherType resourceType) {
  if (PlayerItemModule* tools = playerToolModule.get()) {
    PlayerCoreBase* core = tools->playerCore.get();
    PlayerModel* model = core ? core->GetPlayerModel() : nullptr;
    if (PlayerHandParent* hand = model ? model->rightHandParent.get() : nullptr)
      hand->ShowTool(resourceType == ResourceGatherType::Stone ? PlayerItemType::StoneTool : PlayerItemType::TreeTool);
  }
  // Speed 1.25 with modifier 1 gives a swing of 0.8 s and a hit at 0.32 s. The product must be
  // above 0 for the swing to have a finite length.
  const float duration = 1 / (GatherSpeed(resourceType) * gatherSpeedModifier);
  gatherTimeLeft = duration;
  StartSequence(HitAfter(duration * kHitShare, resourceType));
}

void PlayerGatherModule::HitResources(const std::vector<ResourceObjectBase*>& targets, ResourceGatherType gatherType) {
  currentGatherSpeed = GatherSpeed(gatherType) * gatherSpeedModifier;
  const int damage = static_cast<int>(GatherDamage(gatherType) * gatherDamageModifier);  // truncates toward zero
  // The list must not be targets_ itself, because a search started from within GetHit would clear
  // it during this loop; HitAfter passes the copy made by CheckTargetsType.
  for (ResourceObjectBase* t : targets) t->GetHit(damage, currentGatherSpeed);
}

void PlayerGatherModule::PlaySound(const char* sound) {
  if (AudioManager* audio = AudioManager::instance(game()))
    audio->Play(sound);
  else
    game().log().Warning(name() + " : no AudioManager to play " + sound + ".");
}

Sequence PlayerGatherModule::PlayWhoosh(ResourceGatherType kind) {
  co_await WaitSeconds(kWhooshDelay);
  PlaySound(kind == ResourceGatherType::Stone ? "pick_woosh" : "axe_woosh");
}

Sequence PlayerGatherModule::HitAfter(float seconds, ResourceGatherType kind) {
  co_await WaitSeconds(seconds);
  PlaySound(kind == ResourceGatherType::Stone ? "hit_stone" : "hit_tree");
  // Searched again from where the character stands and faces now; no distance check here.
  const float r = GatherRange(kind) * gatherRangeModifier;
  // Targets that left the sphere since the start are spared and others of the same kind that
  // entered it are hit. With none left, only the sound remains of the hit.
  HitResources(CheckTargetsType(FindTargets(PlayerTargetSearch::SearchCentre(transform(), r), r), kind), kind);
}

}  // namespace isle

/*
 * Runs a gatherable object through being hit, emptied and restored. GetHit turns damage into lost
 * health, and the lost health into pickable items bound for the player, then refreshes the model
 * and notifies listeners. At zero health the object is deactivated, and Update refills it after
 * respawnTime without hits. Start must come first, because it finds the child objects, modules and
 * pickable template that the other methods use through handles, most of them skipping whatever is
 * absent.
 */
#include "resources/ResourceObjectBase.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsSystem.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/PlayerBase.h"
#include "resources/ResourceObjectModules.h"
#include "resources/ResourcesManager.h"

namespace isle {

PickableReceiver PlayerPickableReceiver(Game& game, const std::string& sender) {
  PickableReceiver r;
  PlayerBase* player = PlayerBase::Instanse(game);
  if (!player) {
    game.log().Warning(sender + " has no player to drop to.");
    return r;
  }
  // The inventory can be null here even though a player exists; the item then reports the loss on
  // arrival.
  r.inventory = player->InventoryModule();
  Transform* point = player->transform().Find("UnitCore/CollectPoint");
  r.target = point ? &point->gameObject() : &player->gameObject();
  return r;
}

namespace {
// Accepts a null parent, so Start can look up all the parts without checking for a missing core
// each time.
GameObject* Child(Transform* parent, const char* name) {
  if (!parent) return nullptr;
  Transform* t = parent->Find(name);
  return t ? &t->gameObject() : nullptr;
}
}  // namespace

void ResourceObjectBase::Start() {
  animationModule = GetComponent<ResourceObjectAnimationModule>();
  statusBarModule = GetComponent<ResourceObjectStatusBarModule>();
  Transform* core = transform().Find("ResourceCore");
  if (!core) game().log().Warning(name() + " has no ResourceCore.");
  resourceCore = core ? &core->gameObject() : nullptr;
  modelObject = Child(core, "Model");
  triggerObject = Child(core, "Trigger");
  colliderObject = Child(core, "Collider");
  model = modelObject ? modelObject->GetComponent<ResourceObjectModel>() : nullptr;
  UpdateModel();
  if (ResourcesManager* catalog = ResourcesManager::Instanse(game()))
    templatePickableItem = catalog->GetTemplatePickable(resourceType);
  else
    game().log().Warning(name() + " : no resource catalog; nothing will drop.");
}

void ResourceObjectBase::OnDestroy() {
  OnHit.Clear();
  OnFinished.Clear();
}

// Armor is subtracted first, and each health point lost releases amountPerHitpoint units. Damage 5
// against armor 2 takes 3 health; at 2 units per point that releases 6, which a stack limit of 4
// splits into items of 4 and 2.
void ResourceObjectBase::GetHit(int damage, float animationSpeed) {
  if (!isActive) return;
  if (ResourceObjectAnimationModule* a = animationModule.get())
    a->PlayAnimation(ResourceObjectAnimationType::GetHit, animationSpeed);
  // Any hit on an active object restarts the respawn wait, even one that takes no health.
  respawnTimeCurrent = 0;
  // A hit that does (almost) nothing tells the player the tool is too weak, once.
  if (damage - armor <= 1) {
    if (PlayerBase* player = PlayerBase::Instanse(game())) player->OnWeakResourceHit();
  }
  // Damage below the armor takes 0 instead of healing, and a blow beyond the remaining health
  // releases only what was left: health 2, damage 10 and armor 1 takes 2. The inner max keeps the
  // upper bound from falling below 0, which std::clamp requires.
  int taken = std::clamp(damage - armor, 0, std::max(healthCurrent, 0));
  healthCurrent -= taken;
  int released = amountPerHitpoint * taken;
  if (released <= 0) {
    CreateHitFailEffect();
    PlaySoundHitFail();
  } else {
    const int stack = std::max(amountMaxPerStack, 1);  // level data promises >= 1; never loop forever
    while (released > 0) {
      int amount = std::min(stack, released);
      CreatePickableItem(amount);
      released -= amount;
    }
    if (healthCurrent == 0)
      CreateCritSuccessEffect();
    else
      CreateHitSuccessEffect();
    PlaySoundHitSuccess();
  }
  UpdateModel();
  OnHit.Invoke();
  if (healthCurrent <= 0) {
    // Listeners run while the object is still active; its trigger and collider are switched off
    // afterwards.
    OnFinished.Invoke();
    Deactivate();
  }
}

void ResourceObjectBase::Update() {
  // A respawnTime of 0 means the object never recovers. The wait also applies to one that is
  // damaged but still standing, which returns to full health in the same way.
  if (respawnTime == 0 || healthCurrent == healthDefault) return;
  respawnTimeCurrent += game().time().deltaTime;
  // The timer is not reset while someone blocks the place, so the object returns in the first
  // clear frame instead of waiting the full time again.
  if (respawnTimeCurrent < static_cast<float>(respawnTime)) return;
  // A felled tree or a mined rock comes back only once no one stands where it stands: its solid
  // collider switched on around a character would hold the character fast. Asked again each
  // frame until the place is clear (only while someone waits on it).
  if (!isActive && SomeoneStandsOnIt()) return;
  // Kept because the refill below overwrites the value that decides on the grow animation. With
  // healthDefault 20, a leftover of 6 plays it and 10 does not.
  int oldHealth = healthCurrent;
  respawnTimeCurrent = 0;
  healthCurrent = healthDefault;
  UpdateModel();
  Activate();
  if (static_cast<float>(oldHealth) < 0.35f * static_cast<float>(healthDefault)) {
    if (ResourceObjectAnimationModule* a = animationModule.get()) {
      a->PlayAnimation(ResourceObjectAnimationType::Grow);
      a->SetAnimationLockState(0.75f);
    }
  }
}

bool ResourceObjectBase::SomeoneStandsOnIt() {
  GameObject* solid = colliderObject.get();
  // Without a collider nothing could trap a character, so the place counts as clear.
  if (!solid) return false;
  // Bodies (the character, the monsters) live on the default layer; the resource's own trigger
  // and collider are on others and are not found.
  PhysicsSystem::Of(game()).OverlapSphere(solid->transform().position() + Vec3{0, kStandCheckHeight, 0},
                                          kStandCheckRadius, 1u << 0, QueryTriggers::Ignore, standing_);
  return !standing_.empty();
}

void ResourceObjectBase::Activate() {
  isActive = true;
  if (GameObject* t = triggerObject.get()) t->SetActive(true);
  if (GameObject* c = colliderObject.get()) c->SetActive(true);
}

void ResourceObjectBase::Deactivate() {
  isActive = false;
  if (GameObject* t = triggerObject.get()) t->SetActive(false);
  if (GameObject* c = colliderObject.get()) c->SetActive(false);
}

void ResourceObjectBase::UpdateModel() {
  ResourceObjectModel* m = model.get();
  // A healthDefault of 0 would make the division below meaningless.
  if (!m || healthDefault == 0) return;
  // Progress rises as health falls: 5 of 20 left gives 0.75.
  m->SetProgress(1.0f - static_cast<float>(healthCurrent) / static_cast<float>(healthDefault));
}

PickableItemBase* ResourceObjectBase::CreatePickableItem(int amount) {
  Vec3 r = game().random().InsideUnitSphere();
  // Scatters items up to half a unit sideways, so that several from one hit do not start at the
  // same point.
  Vec3 point = transform().position() + Vec3{0.5f * r.x, 0, 0.5f * r.z};
  if (ResourceObjectStatusBarModule* bar = statusBarModule.get()) bar->ShowText(ResourceBase(resourceType, amount), point);
  GameObject* source = templatePickableItem.get();
  if (!source) {
    game().log().Warning(name() + " has no pickable template for " + ResourceTypeName(resourceType) + ".");
    return nullptr;
  }
  GameObject& copy = game().Instantiate(*source, point, Quat::Identity());
  auto* item = copy.GetComponent<PickableItemBase>();
  if (!item) {
    game().log().Warning(copy.name() + " has no PickableItemBase.");
    return nullptr;
  }
  // This starts the hop before the receiver is known, which works because the target is read only
  // when the hop ends. Otherwise the item's own Start picks the settings.
  if (useCustomDropStats) item->InitDropStats(customDropStats);
  PickableReceiver receiver = PlayerPickableReceiver(game(), name());
  item->SetTarget(receiver.inventory, receiver.target, PickItemMode::Add);
  item->SetAmount(amount);
  return item;
}

void ResourceObjectBase::CreateEffect(GameObject* source) {
  GameObject* parent = modelObject.get();
  if (!source || !parent) return;
  GameObject& effect = game().Instantiate(*source, &parent->transform());
  effect.transform().SetLocalRotation(Quat::Identity());
  effect.transform().SetLocalScale(Vec3::One());
  // The hit position is a world point, while the fallback is 1.5 up in the model's local space, so
  // it follows the model's scale and rotation.
  if (GameObject* at = effectHitPosition.get())
    effect.transform().SetPosition(at->transform().position());
  else
    effect.transform().SetLocalPosition({0, 1.5f, 0});
}

void ResourceObjectBase::CreateHitSuccessEffect() {
  CreateEffect(templateHitSuccessEffect.get());
  if (ResourceObjectModel* m = model.get()) m->CreateEffect(ResourceStateEffectType::HitSuccess);
}

void ResourceObjectBase::CreateCritSuccessEffect() {
  CreateEffect(templateCritSuccessEffect.get());
  if (ResourceObjectModel* m = model.get()) m->CreateEffect(ResourceStateEffectType::HitSuccess);
}

void ResourceObjectBase::CreateHitFailEffect() {
  CreateEffect(templateHitFailEffect.get());
  if (ResourceObjectModel* m = model.get()) m->CreateEffect(ResourceStateEffectType::HitFail);
}

}  // namespace isle

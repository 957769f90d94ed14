// A tree or stone in the level: it takes hits from the player's gathering, loses health,
// shows its damage in visual stages, releases its resources as pickable items flying to the
// player, and grows back to full some seconds after the last hit.
//
// Layout: this object carries ResourceObjectBase, a ResourceObjectAnimationModule, a
// ResourceObjectStatusBarModule and the rigid body the gathering reaches it through; its child
// "ResourceCore" holds "Model" (a ResourceObjectModel whose children are the stages), "Trigger"
// (a trigger volume on layer LayerTrigger tagged "ResourceObject") and "Collider" (the solid
// body). Resource objects are not saved: they start full on every load.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "frame/base/FlyingItemStats.h"
#include "resources/ResourceBase.h"
#include "resources/ResourceGatherType.h"

namespace isle {

class Collider;
class InventoryModule;
class PickableItemBase;
class ResourceObjectAnimationModule;
class ResourceObjectModel;
class ResourceObjectStatusBarModule;

/// Where items aimed at the player go: the player's inventory and collect point. Both empty
/// (with a diagnostic line naming `sender`) when the level has no player.
struct PickableReceiver {
  InventoryModule* inventory = nullptr;
  GameObject* target = nullptr;
};
PickableReceiver PlayerPickableReceiver(Game& game, const std::string& sender);

class ResourceObjectBase : public Component {
 public:
  ::isle::ResourceGatherType resourceGatherType = ::isle::ResourceGatherType::Tree;
  ResourceType resourceType = ResourceType::Oak;
  int healthDefault = 10;
  int healthCurrent = 10;
  /// Subtracted from every hit.
  int armor = 0;
  /// Resources released per point of health taken.
  int amountPerHitpoint = 1;
  /// The largest amount one pickable item carries (at least 1).
  int amountMaxPerStack = 2;
  /// Seconds without hits after which the object is whole again; 0: it never regrows.
  int respawnTime = 15;
  /// Seconds since the last hit.
  float respawnTimeCurrent = 0;
  bool useCustomDropStats = false;
  PickableItemDropStats customDropStats;
  Handle<GameObject> templateHitSuccessEffect, templateCritSuccessEffect, templateHitFailEffect;
  /// Where hit effects appear; (0, 1.5, 0) in the model when empty.
  Handle<GameObject> effectHitPosition;
  /// The catalog's pickable template of resourceType, looked up at the start of play.
  Handle<GameObject> templatePickableItem;
  /// Whether it can be hit.
  bool isActive = true;

  /// After every hit that was not ignored.
  CallbackList<> OnHit;
  /// When the health is gone.
  CallbackList<> OnFinished;

  Handle<ResourceObjectAnimationModule> animationModule;
  Handle<ResourceObjectStatusBarModule> statusBarModule;
  Handle<GameObject> resourceCore, modelObject, triggerObject, colliderObject;
  Handle<ResourceObjectModel> model;

  ::isle::ResourceGatherType ResourceGatherType() const { return resourceGatherType; }
  int Health() const { return healthCurrent; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Where a body blocks regrowth: within this many metres of a point this high above the
  /// collider object (a trunk's or stone's radius and a character's, with a margin).
  static constexpr float kStandCheckRadius = 0.9f;
  static constexpr float kStandCheckHeight = 0.9f;
  /// A body stands where the solid collider would come back.
  bool SomeoneStandsOnIt();

  /// One hit of the gathering: armour applies, the health taken releases amountPerHitpoint
  /// resources per point in stacks of at most amountMaxPerStack. Ignored while inactive.
  virtual void GetHit(int damage, float animationSpeed);
  virtual void Activate();
  virtual void Deactivate();
  /// Shows the stage for the health left.
  virtual void UpdateModel();
  /// Drops one stack of `amount` beside the object, aimed at the player. Returns the item
  /// (null without a template).
  virtual PickableItemBase* CreatePickableItem(int amount);
  virtual void CreateHitSuccessEffect();
  virtual void CreateCritSuccessEffect();
  virtual void PlaySoundHitSuccess() {}
  virtual void CreateHitFailEffect();
  virtual void PlaySoundHitFail() {}

  static void Describe(FieldList<ResourceObjectBase>& f) {
    f.Add("resourceGatherType", &ResourceObjectBase::resourceGatherType)
        .Add("resourceType", &ResourceObjectBase::resourceType)
        .Add("healthDefault", &ResourceObjectBase::healthDefault)
        .Add("healthCurrent", &ResourceObjectBase::healthCurrent)
        .Add("armor", &ResourceObjectBase::armor)
        .Add("amountPerHitpoint", &ResourceObjectBase::amountPerHitpoint)
        .Add("amountMaxPerStack", &ResourceObjectBase::amountMaxPerStack)
        .Add("respawnTime", &ResourceObjectBase::respawnTime)
        .Add("respawnTimeCurrent", &ResourceObjectBase::respawnTimeCurrent)
        .Add("useCustomDropStats", &ResourceObjectBase::useCustomDropStats)
        .Add("customDropStats", &ResourceObjectBase::customDropStats)
        .Add("templateHitSuccessEffect", &ResourceObjectBase::templateHitSuccessEffect)
        .Add("templateCritSuccessEffect", &ResourceObjectBase::templateCritSuccessEffect)
        .Add("templateHitFailEffect", &ResourceObjectBase::templateHitFailEffect)
        .Add("effectHitPosition", &ResourceObjectBase::effectHitPosition)
        .Add("isActive", &ResourceObjectBase::isActive);
  }

 private:
  void CreateEffect(GameObject* source);
  std::vector<Collider*> standing_;  // reused by SomeoneStandsOnIt
};

}  // namespace isle

// A resource on its way between two owners: a small model that hops out of its source, lands
// beside it, then flies to its receiver and is counted there (added to an inventory, or taken
// off a building's outstanding requirements). The one way resources travel in the world.
//
// Creators, right after copying the kind's pickable template at the source point:
//   1. optionally InitDropStats(stats)  — own motion settings, the hop starts at once;
//   2. SetTarget(inventory, target object or point, mode);
//   3. SetAmount(amount).
// Without step 1 the hop starts in the item's first frame with the template's own settings
// (useCustomStats) or the game-wide GameSettings.ResourceDropStats.
//
// Layout: the item's object carries this and a FlyingItemMovementModule, and has a child
// "PickableItemCore" with "Model" (the visible model) and "Trigger" (kept inactive).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "frame/base/FlyingItemStats.h"
#include "resources/ResourceBase.h"

namespace isle {

class FlyingItemMovementModule;
class InventoryModule;

enum class PickItemMode { Add = 0, Remove = 1 };
ISLE_ENUM(PickItemMode, Add, Remove)

enum class PickableItemState { Drop = 0, Fly = 1, Deactivated = 2 };
ISLE_ENUM(PickableItemState, Drop, Fly, Deactivated)

enum class PickableItemTargetType { Transform = 0, Position = 1 };
ISLE_ENUM(PickableItemTargetType, Transform, Position)

class PickableItemBase : public Component {
 public:
  /// The kind comes from the template; the amount from the creator.
  ResourceBase resource;
  bool useCustomStats = false;
  PickableItemDropStats customStats;

  Handle<GameObject> coreObject, modelObject, triggerObject;
  Handle<FlyingItemMovementModule> movementModule;

  Handle<InventoryModule> targetInventoryModule;
  PickableItemTargetType targetType = PickableItemTargetType::Position;
  Handle<GameObject> targetTransform;
  Vec3 targetPosition{};
  PickItemMode pickItemMode = PickItemMode::Add;

  ResourceBase& Resource() { return resource; }
  PickableItemState State() const { return state; }
  bool DropStatsInited() const { return dropStatsInited; }
  /// The settings in use (the ones given to InitDropStats); default values before that.
  const PickableItemDropStats& CurrentStats() const { return currentStats; }
  /// Degrees per second about the vertical axis, sign included.
  float SpinSpeed() const { return spinSpeed; }

  /// Uses these motion settings (the caller's record is not changed) and starts the hop.
  void InitDropStats(const PickableItemDropStats& dropStats);
  /// The receiver follows a scene object (the player's collect point).
  void SetTarget(InventoryModule* inventory, GameObject* target, PickItemMode mode);
  /// The receiver is a fixed point (near a building).
  void SetTarget(InventoryModule* inventory, Vec3 target, PickItemMode mode);
  void SetAmount(int32_t amount) { resource.amount = amount; }

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(FieldList<PickableItemBase>& f) {
    f.Add("resource", &PickableItemBase::resource)
        .Add("useCustomStats", &PickableItemBase::useCustomStats)
        .Add("customStats", &PickableItemBase::customStats);
  }

 private:
  void Drop();
  void Fly();
  void Deliver();
  /// Once: plays the pick-up sound, hides the model, destroys the item a frame later.
  void Deactivate();
  void OnMoveFinished();
  Sequence DestroyNextFrame();

  bool dropStatsInited = false;
  PickableItemDropStats currentStats;
  float spinSpeed = 0;
  PickableItemState state = PickableItemState::Drop;
};

}  // namespace isle

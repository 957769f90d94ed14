/*
 * Takes a dropped resource through two moves of one movement module: a hop to a random landing
 * point, then a flight to the receiver. InitDropStats starts the hop, and each OnFinish from the
 * module reaches OnMoveFinished, where the state decides between starting the flight and
 * delivering. The receiver and amount are read only after the hop, so they may be set once it has
 * begun. Awake has to run before InitDropStats, because Drop moves the item through the module
 * found there.
 */
#include "resources/PickableItemBase.h"

#include "audio/AudioManager.h"
#include "frame/base/GameSettings.h"
#include "platform/core/Game.h"
#include "resources/FlyingItemMovementModule.h"
#include "resources/InventoryModule.h"

namespace isle {

void PickableItemBase::Awake() {
  Transform* core = transform().Find("PickableItemCore");
  if (!core) {
    game().log().Warning(name() + " has no PickableItemCore.");
  } else {
    coreObject = &core->gameObject();
    if (Transform* m = core->Find("Model")) modelObject = &m->gameObject();
    if (Transform* t = core->Find("Trigger")) triggerObject = &t->gameObject();
  }
  if (GameObject* trigger = triggerObject.get()) trigger->SetActive(false);
  movementModule = GetComponent<FlyingItemMovementModule>();
  if (FlyingItemMovementModule* m = movementModule.get()) {
    // The callback holds a handle, not a raw pointer, so it does nothing if the item is gone when
    // the module invokes it.
    Handle<PickableItemBase> self(this);
    m->OnFinish.Add([self] {
      if (PickableItemBase* item = self.get()) item->OnMoveFinished();
    });
  } else {
    game().log().Warning(name() + " has no FlyingItemMovementModule.");
  }
}

void PickableItemBase::Start() {
  // The creator may have called InitDropStats already; a second call would replace its settings
  // and restart the hop.
  if (dropStatsInited) return;
  if (useCustomStats) {
    InitDropStats(customStats);
  } else if (GameSettings* settings = GameSettings::Instanse(game())) {
    InitDropStats(settings->ResourceDropStats);
  } else {
    game().log().Warning(name() + " : no GameSettings; the item's own drop settings are used.");
    InitDropStats(customStats);
  }
}

void PickableItemBase::InitDropStats(const PickableItemDropStats& dropStats) {
  // A copy: the source of the settings (game settings, a resource object) may go away while
  // the item is still in the air.
  currentStats = dropStats;
  dropStatsInited = true;
  Random& random = game().random();
  // Only the sign is random, so items turn either way at the same speed.
  spinSpeed = random.Range(0, 2) == 1 ? -currentStats.rotationSpeed : currentStats.rotationSpeed;
  Vec3 euler = transform().eulerAngles();
  euler.y = random.Range(0.0f, 360.0f);
  transform().SetEulerAngles(euler);
  Drop();
}

void PickableItemBase::SetTarget(InventoryModule* inventory, GameObject* target, PickItemMode mode) {
  targetInventoryModule = inventory;
  targetType = PickableItemTargetType::Transform;
  targetTransform = target;
  // Noted now so that Fly still has a destination if the object disappears during the hop.
  if (target) targetPosition = target->transform().position();
  pickItemMode = mode;
}

void PickableItemBase::SetTarget(InventoryModule* inventory, Vec3 target, PickItemMode mode) {
  targetInventoryModule = inventory;
  targetType = PickableItemTargetType::Position;
  targetTransform.reset();
  targetPosition = target;
  pickItemMode = mode;
}

void PickableItemBase::Drop() {
  state = PickableItemState::Drop;
  Vec3 r = game().random().InsideUnitSphere();
  // Dropping the sphere's y keeps the landing at the item's own height, at most dropRadius away: r
  // = (0.5, 0.8, -0.2) with radius 2 shifts it by (1, 0, -0.4).
  Vec3 landing = transform().position() + Vec3{r.x, 0, r.z} * currentStats.dropRadius;
  if (FlyingItemMovementModule* m = movementModule.get()) {
    m->SetStats(currentStats.dropStats);
    m->Move(landing);
  }
}

void PickableItemBase::Fly() {
  // Set before Move, since the next OnFinish is interpreted by this state.
  state = PickableItemState::Fly;
  FlyingItemMovementModule* m = movementModule.get();
  if (!m) return;
  m->SetStats(currentStats.flyStats);
  if (targetType == PickableItemTargetType::Transform) {
    if (GameObject* t = targetTransform.get()) {
      m->Move(t);
    } else {
      // The receiver object is gone: fly to where it was last seen.
      game().log().Warning(name() + " has no target to follow.");
      m->Move(targetPosition);
    }
  } else {
    m->Move(targetPosition);
  }
}

void PickableItemBase::OnMoveFinished() {
  if (state == PickableItemState::Drop) {
    Fly();
  } else if (state == PickableItemState::Fly) {
    // Deactivate follows even when Deliver finds no inventory, so an undeliverable item still
    // disappears.
    Deliver();
    Deactivate();
  }
}

void PickableItemBase::Deliver() {
  InventoryModule* inventory = targetInventoryModule.get();
  if (!inventory) {
    game().log().Warning(name() + " has no target inventory; " + resource.ToString() + " is lost.");
    return;
  }
  if (pickItemMode == PickItemMode::Add)
    inventory->AddAmount(resource);
  else
    inventory->RemoveAmount(resource);  // a receiver that cannot take it simply ignores it
}

void PickableItemBase::Deactivate() {
  // Keeps the sound and the destroy sequence from starting twice.
  if (state == PickableItemState::Deactivated) return;
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("res_pickup");
  state = PickableItemState::Deactivated;
  if (GameObject* m = modelObject.get()) m->SetActive(false);
  if (GameObject* t = triggerObject.get()) t->SetActive(false);
  StartSequence(DestroyNextFrame());
}

Sequence PickableItemBase::DestroyNextFrame() {
  // The item stays (hidden) until the next frame.
  co_await WaitFrames(1);
  game().Destroy(gameObject());
}

void PickableItemBase::Update() {
  if (state == PickableItemState::Deactivated) return;
  // Turning about the vertical axis keeps the other two angles as they are.
  float degrees = spinSpeed * game().time().deltaTime;
  // Multiplying on the left turns the item about its parent's vertical axis, even if the item
  // itself is tilted. At 180 degrees per second, a frame of 0.05 s adds 9 degrees.
  transform().SetLocalRotation(Quat::AngleAxis(degrees, Vec3::Up()) * transform().localRotation());
}

}  // namespace isle

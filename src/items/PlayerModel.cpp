/*
 * Builds, shows and animates the character model and the item models attached to it. Requests
 * arrive at PlayerModel, which passes them to the hand or head attachment point, and that point
 * replaces, shows or hides the model it holds. Buff changes take the same path: the callback
 * registered in Init leads through SetBuffEffects to the fire on the right-hand items. Separately,
 * Update plays the jump and the spin from the flags, timers and sizes that Jump and Rotate set,
 * and returns the model to its rest pose when either ends.
 */
#include "items/PlayerModel.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "frame/base/GameMaths.h"
#include "items/PlayerCoreBase.h"
#include "items/PlayerWearerBase.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/Outline.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "units/UnitBuff.h"

namespace isle {

void PlayerItemModel::Awake() {
  // Must come before ShowFire, which switches the glow through this handle.
  outlineEffect = GetComponent<Outline>();
  ShowFire(false);
}

void PlayerItemModel::Show() { gameObject().SetActive(true); }
void PlayerItemModel::Hide() { gameObject().SetActive(false); }

void PlayerItemModel::ShowFire(bool show) {
  if (GameObject* fire = fireEffect.get()) fire->SetActive(show);
  if (Outline* outline = outlineEffect.get()) outline->SetFrontRendering(show);
}

PlayerItemModel* PlayerItemModelParent::CreateNewModel(const PlayerItemModel* itemTemplate) {
  if (!itemTemplate) return nullptr;
  PlayerItemModel& model = game().Instantiate(*itemTemplate, &transform());
  // Clears any offset or rotation the template carries, so the attachment point alone decides
  // where the item sits.
  model.transform().SetLocalPosition(Vec3{0, 0, 0});
  model.transform().SetLocalRotation(Quat::Identity());
  return &model;
}

// The new model's visibility is not set here, so after a right-hand item is replaced ShowTool has
// to run again to leave just one in view.
void PlayerItemModelParent::Replace(Handle<PlayerItemModel>& slot, const PlayerItemModel* itemTemplate) {
  if (PlayerItemModel* old = slot.get()) game().Destroy(old->gameObject());
  slot = CreateNewModel(itemTemplate);
}

void PlayerHandParent::ShowTool(PlayerItemType itemType) {
  // Hiding everything first means that a kind whose slot is empty leaves the hand bare instead of
  // keeping the previous item in view.
  HideTools();
  PlayerItemModel* shown = nullptr;
  if (itemType == PlayerItemType::TreeTool) shown = treeTool.get();
  if (itemType == PlayerItemType::StoneTool) shown = stoneTool.get();
  if (itemType == PlayerItemType::WeaponMelee) shown = weaponMelee.get();
  if (shown) shown->Show();
}

void PlayerHandParent::HideTools() {
  for (PlayerItemModel* m : {weaponMelee.get(), treeTool.get(), stoneTool.get()})
    if (m) m->Hide();
}

void PlayerHandParent::SetBuffEffects(const UnitBuffEffects& buffEffects) {
  if (PlayerItemModel* m = weaponMelee.get()) m->ShowFire(buffEffects.weaponFireEffect);
  if (PlayerItemModel* m = treeTool.get()) m->ShowFire(buffEffects.toolFireEffect);
  if (PlayerItemModel* m = stoneTool.get()) m->ShowFire(buffEffects.toolFireEffect);
}

void ModelAnimationEvents::HitEvent() { game().log().Info("Hitevent"); }

void ModelAnimationEvents::PlayFootstepsSound() {
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play(audio->footstepSound);
}

void ModelAnimationEvents::OnAnimationEvent(std::string_view name) {
  if (name == "Hit") Hit();
  if (name == "HitEvent") HitEvent();
  if (name == "PlayFootstepsSound") PlayFootstepsSound();
}

void PlayerModel::Describe(FieldList<PlayerModel>& f) {
  // The base fields have to be added explicitly, or fireEffect would be lost for the character
  // model. The jump and spin fields are not listed, as they are run-time state.
  PlayerItemModel::Describe(f);
  f.Add("player", &PlayerModel::player)
      .Add("playerCore", &PlayerModel::playerCore)
      .Add("headParent", &PlayerModel::headParent)
      .Add("feetParent", &PlayerModel::feetParent)
      .Add("backParent", &PlayerModel::backParent)
      .Add("leftHandParent", &PlayerModel::leftHandParent)
      .Add("rightHandParent", &PlayerModel::rightHandParent)
      .Add("animator", &PlayerModel::animator);
}

void PlayerModel::Awake() {
  // The override replaces the base version, so without this call the outline would stay unset and
  // the fire would not be switched off.
  PlayerItemModel::Awake();
  if (!animator) animator = GetComponent<Animator>();
}

void PlayerModel::Update() {
  float dt = game().time().deltaTime;
  Transform& t = transform();
  if (isJumping) {
    jumpTimeCurrent += dt;
    float h = GameMaths::HillSmoothNumber(jumpTimeCurrent / jumpTimeDefault);
    // Writes the whole local position, so x and z are held at 0 during a jump.
    t.SetLocalPosition(Vec3{0, h * jumpHeight, 0});
    if (jumpTimeCurrent >= jumpTimeDefault) {
      isJumping = false;
      // The last step usually overshoots: with a duration of 0.5 and frames of 0.2 the timer reads
      // 0.2, 0.4, 0.6, so the curve's last input is 1.2. Setting the position outright lands the
      // model exactly on its origin.
      t.SetLocalPosition(Vec3{0, 0, 0});
    }
  }
  if (isRotating) {
    rotatingTimeCurrent += dt;
    // The clamp keeps the yaw between 0 and rotatingAngle even when the timer runs past the
    // duration.
    float s = std::clamp(GameMaths::RiseSmoothNumber1(rotatingTimeCurrent / rotatingTimeDefault), 0.0f, 1.0f);
    Vec3 euler = t.localEulerAngles();
    // The yaw is measured from zero and not added to the current one, so frame steps do not
    // accumulate error; pitch and roll are carried over.
    t.SetLocalEulerAngles(Vec3{euler.x, rotatingAngle * s, euler.z});
    if (rotatingTimeCurrent >= rotatingTimeDefault) {
      isRotating = false;
      // A spin of 360 degrees ends here without a visible step, while one of 90 would snap back to
      // facing forward.
      t.SetLocalRotation(Quat::Identity());
    }
  }
}

void PlayerModel::Init(PlayerWearerBase* newPlayer, PlayerCoreBase* newCore) {
  player = newPlayer;
  playerCore = newCore;
  UnitBuffModule* buffs = newPlayer ? newPlayer->GetComponent<UnitBuffModule>() : nullptr;
  if (!buffs) return;
  // The model is replaced on every armor or look change while the buff module stays: the
  // subscription must not reach a model that is gone.
  Handle<PlayerModel> self(this);
  buffs->OnBuffEffectsUpdate += [self, buffs] {
    if (PlayerModel* model = self.get()) model->UpdateBuffEffects(buffs->BuffEffects());
  };
  // The callback only reports later changes, so a model created while a buff is running needs the
  // present effects applied once.
  UpdateBuffEffects(buffs->BuffEffects());
}

// Calling this during a jump starts again from time 0 with the new height and duration; the two
// jumps are not added together.
void PlayerModel::Jump(float height, float time) {
  isJumping = true;
  jumpTimeCurrent = 0;
  jumpHeight = height;
  jumpTimeDefault = time;
}

void PlayerModel::Rotate(float angle, float time) {
  isRotating = true;
  rotatingTimeCurrent = 0;
  rotatingAngle = angle;
  rotatingTimeDefault = time;
}

void PlayerModel::SetBuffEffects(const UnitBuffEffects& buffEffects) {
  if (PlayerHandParent* right = rightHandParent.get()) right->SetBuffEffects(buffEffects);
}

// When the attachment point is missing from the model the request is dropped silently, and GetItem
// then returns null for that kind.
void PlayerModel::CreateItem(const PlayerItemModel* itemTemplate, PlayerItemType itemType) {
  PlayerHandParent* right = rightHandParent.get();
  switch (itemType) {
    case PlayerItemType::WeaponMelee:
      if (right) right->CreateWeaponMelee(itemTemplate);
      break;
    case PlayerItemType::TreeTool:
      if (right) right->CreateTreeTool(itemTemplate);
      break;
    case PlayerItemType::StoneTool:
      if (right) right->CreateStoneTool(itemTemplate);
      break;
    case PlayerItemType::Helmet:
      if (PlayerHeadParent* head = headParent.get()) head->CreateHelmet(itemTemplate);
      break;
    case PlayerItemType::Shield:
      if (PlayerHandParent* left = leftHandParent.get()) left->CreateShield(itemTemplate);
      break;
    default: break;
  }
}

// Mirrors the routing in CreateItem, so a kind added to one switch needs adding to the other. Null
// can mean a missing attachment point, an empty slot or a kind that is not attached at all.
PlayerItemModel* PlayerModel::GetItem(PlayerItemType playerItemType) const {
  PlayerHandParent* right = rightHandParent.get();
  switch (playerItemType) {
    case PlayerItemType::WeaponMelee: return right ? right->WeaponMelee() : nullptr;
    case PlayerItemType::TreeTool: return right ? right->TreeTool() : nullptr;
    case PlayerItemType::StoneTool: return right ? right->StoneTool() : nullptr;
    case PlayerItemType::Helmet: return headParent ? headParent->Helmet() : nullptr;
    case PlayerItemType::Shield: return leftHandParent ? leftHandParent->Shield() : nullptr;
    default: return nullptr;
  }
}

void PlayerModel::ShowTool(PlayerItemType itemType) {
  if (PlayerHandParent* right = rightHandParent.get()) right->ShowTool(itemType);
}

void PlayerModel::HideTools() {
  if (PlayerHandParent* right = rightHandParent.get()) right->HideTools();
}

// Does not stop a running motion: while isJumping or isRotating is set, the next Update moves the
// model again.
void PlayerModel::ResetPosition() {
  transform().SetLocalPosition(Vec3{0, 0, 0});
  transform().SetLocalRotation(Quat::Identity());
}

}  // namespace isle

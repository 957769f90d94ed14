#include "items/PlayerModel.h"

#include "platform/animation/Animator.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "player/PlayerCore.h"

namespace isle {

void PlayerItemModel::Show() { gameObject().SetActive(true); }
void PlayerItemModel::Hide() { gameObject().SetActive(false); }

void PlayerItemModel::ShowFire(bool show) {
  if (GameObject* fire = fireEffect.get()) fire->SetActive(show);
}

PlayerItemModel* PlayerItemModelParent::CreateNewModel(const PlayerItemModel* itemTemplate) {
  if (!itemTemplate) return nullptr;
  PlayerItemModel& model = game().Instantiate(*itemTemplate, &transform());
  model.transform().SetLocalPosition(Vec3{0, 0, 0});
  model.transform().SetLocalRotation(Quat::Identity());
  return &model;
}

void PlayerItemModelParent::Replace(Handle<PlayerItemModel>& slot, const PlayerItemModel* itemTemplate) {
  if (PlayerItemModel* old = slot.get()) game().Destroy(old->gameObject());
  slot = CreateNewModel(itemTemplate);
}

void PlayerHandParent::ShowTool(PlayerItemType itemType) {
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

void PlayerModel::Describe(FieldList<PlayerModel>& f) {
  PlayerItemModel::Describe(f);
  f.Add("player", &PlayerModel::player)
      .Add("playerCore", &PlayerModel::playerCore)
      .Add("headParent", &PlayerModel::headParent)
      .Add("leftHandParent", &PlayerModel::leftHandParent)
      .Add("rightHandParent", &PlayerModel::rightHandParent)
      .Add("animator", &PlayerModel::animator);
}

void PlayerModel::Awake() {
  PlayerItemModel::Awake();
  if (!animator) animator = GetComponent<Animator>();
}

void PlayerModel::Init(Player* newPlayer, PlayerCore* newCore) {
  player = newPlayer;
  playerCore = newCore;
}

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

void PlayerModel::ResetPosition() {
  transform().SetLocalPosition(Vec3{0, 0, 0});
  transform().SetLocalRotation(Quat::Identity());
}

}  // namespace isle

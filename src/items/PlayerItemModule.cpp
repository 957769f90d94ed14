/*
 * Keeps the player's equipped items as private copies in one slot per kind, and keeps the
 * character model and the summed bonuses in step with them. SetItem is the central path: it copies
 * the record, changes the visible model, fills the slot, rebuilds the item lists, sums the bonuses
 * and then tells listeners. Body armor is special because its model is the whole character, so
 * equipping it replaces the character and puts the other items back on.
 */
#include "items/PlayerItemModule.h"

#include "audio/AudioManager.h"
#include "frame/base/GameEvents.h"
#include "items/PlayerCoreBase.h"
#include "items/PlayerItemsManager.h"
#include "items/PlayerModel.h"
#include "items/PlayerWearerBase.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"

namespace isle {

namespace {

// The order in which Start fills empty slots. Hand items come before the armor, whose new
// character then gets them through RecreateItems; helmet, boots and shield follow onto that
// character.
constexpr PlayerItemType kSlotOrder[] = {PlayerItemType::WeaponMelee, PlayerItemType::TreeTool,
                                         PlayerItemType::StoneTool,   PlayerItemType::BodyArmor,
                                         PlayerItemType::Helmet,      PlayerItemType::Boots,
                                         PlayerItemType::Shield};

bool IsHandItem(PlayerItemType kind) {
  return kind == PlayerItemType::WeaponMelee || kind == PlayerItemType::TreeTool ||
         kind == PlayerItemType::StoneTool;
}

// Reads the object's own active flag, so a hidden parent does not count as hidden here.
bool Visible(const PlayerItemModel* model) { return model && model->gameObject().activeSelf(); }

}  // namespace

// The lists are built before the sums because RecalculateBonusUnitStats reads the lists, not the
// slots.
void PlayerItemModule::Awake() {
  player = GetComponent<PlayerWearerBase>();
  if (Transform* core = transform().Find("UnitCore")) playerCore = core->gameObject().GetComponent<PlayerCoreBase>();
  UpdatePlayerItemsList();
  RecalculateBonusUnitStats();
}

void PlayerItemModule::Start() {
  PlayerItemsManager* catalog = PlayerItemsManager::Instanse(game());
  for (PlayerItemType kind : kSlotOrder) {
    // A slot that already holds an item keeps it; only empty ones get the catalog's first level.
    if (*SlotOf(kind)) continue;
    if (!catalog) {
      game().log().Warning(name() + " : no PlayerItemsManager to take the first " + std::string(EnumName(kind)) +
                           " from");
      continue;
    }
    SetItem(catalog->GetItem(kind, 0, Look()), false);
  }
  ShowWeaponOnly();
  RecalculateBonusUnitStats();
}

// Null means the kind has no slot, as with WeaponRange; a non-null result may still point to an
// empty slot, so callers check both.
std::optional<PlayerItemData>* PlayerItemModule::SlotOf(PlayerItemType itemType) {
  switch (itemType) {
    case PlayerItemType::WeaponMelee: return &weaponMelee;
    case PlayerItemType::TreeTool: return &treeTool;
    case PlayerItemType::StoneTool: return &stoneTool;
    case PlayerItemType::BodyArmor: return &bodyArmor;
    case PlayerItemType::Helmet: return &helmet;
    case PlayerItemType::Boots: return &boots;
    case PlayerItemType::Shield: return &shield;
    default: return nullptr;
  }
}

PlayerModel* PlayerItemModule::CurrentModel() const {
  PlayerCoreBase* core = playerCore.get();
  return core ? core->GetPlayerModel() : nullptr;
}

// Without a player component the look chosen last, kept in PlayerStatics, decides.
PlayerCharacterType PlayerItemModule::Look() const {
  PlayerWearerBase* p = player.get();
  return p ? p->CharacterType() : game().Statics<PlayerStatics>().staticCharacterType;
}

void PlayerItemModule::ShowWeaponOnly() {
  PlayerModel* model = CurrentModel();
  if (!model) return;
  model->HideTools();
  if (PlayerItemModel* weapon = model->GetItem(PlayerItemType::WeaponMelee)) weapon->Show();
}

// Works on its own copy from the first step on, so the argument is not needed after that and may
// even point at the item now in the slot.
void PlayerItemModule::SetItem(const PlayerItemData* playerItem, bool playAnimation) {
  if (!playerItem) {
    game().log().Warning(name() + " : has no item to equip.");
    return;
  }
  PlayerItemData copy = playerItem->GetCopy();
  PlayerItemType kind = copy.ItemType();
  PlayerCoreBase* core = playerCore.get();

  // The armor's character is looked up before anything changes: if it is missing, the method
  // leaves with the old model, slot and bonuses intact and no event raised.
  const PlayerModel* characterTemplate = nullptr;
  if (kind == PlayerItemType::BodyArmor) {
    characterTemplate = dynamic_cast<const PlayerModel*>(copy.GetModel(Look()));
    if (!characterTemplate) {
      game().log().Warning(name() + " : body armor *" + copy.Name() + "* has no character model and cannot be equipped.");
      return;
    }
  }

  // First-level items are put on without an upgrade event. The slot is filled further down, so a
  // listener that runs at once still finds the previous item there.
  if (copy.Level() > 0) {
    GameEvents::Raise(game(), ItemUpgraded{.raiser = name(), .itemName = copy.Name(), .level = copy.Level()});
  }

  if (kind == PlayerItemType::BodyArmor) {
    if (core) core->CreateNewModel(characterTemplate);
    // The new character has no items yet; the armor's own slot is filled below, after the
    // others are back on.
    RecreateItems();
    ShowWeaponOnly();
    if (PlayerWearerBase* p = player.get()) p->ReloadAnimation();
    if (playAnimation) Celebrate(std::nullopt);
  } else if (PlayerModel* model = CurrentModel()) {
    // A hand item that replaces another keeps its visibility, so that only one hand item is
    // ever shown; a first one is shown only when it is the weapon and no tool is out.
    bool visible = false;
    if (IsHandItem(kind)) {
      PlayerItemModel* old = model->GetItem(kind);
      visible = old ? Visible(old)
                    : kind == PlayerItemType::WeaponMelee && !Visible(model->GetItem(PlayerItemType::TreeTool)) &&
                          !Visible(model->GetItem(PlayerItemType::StoneTool));
    }
    // The old item's visibility had to be read before this call. Example: upgrading the weapon
    // while the tree tool is out gives visible = false, so the new weapon starts hidden; with
    // playAnimation, Celebrate then calls ShowTool for it.
    model->CreateItem(copy.GetModel(Look()), kind);
    if (IsHandItem(kind)) {
      if (PlayerItemModel* created = model->GetItem(kind)) visible ? created->Show() : created->Hide();
    }
    if (playAnimation && kind != PlayerItemType::WeaponRange) Celebrate(kind);
  } else if (playAnimation && kind != PlayerItemType::WeaponRange) {
    Celebrate(kind);
  }

  // The order matters: the list must include a newly filled slot before the sums are taken, and
  // the sums must be ready before OnItemChange lets listeners read them.
  if (std::optional<PlayerItemData>* slot = SlotOf(kind)) *slot = std::move(copy);
  UpdatePlayerItemsList();
  RecalculateBonusUnitStats();
  OnItemChange.Invoke();
}

// An empty showTool leaves the hands as they are, which body armor uses after ShowWeaponOnly has
// set them.
void PlayerItemModule::Celebrate(std::optional<PlayerItemType> showTool) {
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("vfx_upgrade_anim");
  if (showTool) {
    if (PlayerModel* model = CurrentModel()) model->ShowTool(*showTool);
  }
  if (PlayerWearerBase* p = player.get()) {
    p->transform().SetRotation(Quat::Euler(0, 180, 0));
    p->PlayActionAnimation(UnitAnimationType::Victory, true, 1, 3.5f);
  }
  CameraOnWeaponChange.Use(game());
}

// The argument is not read: the look comes from Look(), so the player must already report the new
// type when this is called. Slots and bonuses stay as they are; only the models are rebuilt.
void PlayerItemModule::SetCharacterType(PlayerCharacterType) {
  PlayerItemData* armor = BodyArmor();
  const PlayerModel* characterTemplate = armor ? dynamic_cast<const PlayerModel*>(armor->GetModel(Look())) : nullptr;
  if (!characterTemplate) {
    game().log().Warning(name() + " : has no body armor model to rebuild the character with.");
    return;
  }
  if (PlayerCoreBase* core = playerCore.get()) core->CreateNewModel(characterTemplate);
  RecreateItems();
  ShowWeaponOnly();
  if (PlayerWearerBase* p = player.get()) p->ReloadAnimation();
}

PlayerItemData* PlayerItemModule::GetItem(PlayerItemType itemType) {
  std::optional<PlayerItemData>* slot = SlotOf(itemType);
  return slot ? Slot(*slot) : nullptr;
}

// Every gather type other than Stone maps to the tree tool.
PlayerItemType PlayerItemModule::GetToolType(ResourceGatherType gatherType) {
  return gatherType == ResourceGatherType::Stone ? PlayerItemType::StoneTool : PlayerItemType::TreeTool;
}

void PlayerItemModule::SetActiveTool(PlayerItemType toolType) {
  if (PlayerModel* model = CurrentModel()) model->ShowTool(toolType);
}

void PlayerItemModule::DeactivateTool() {
  if (PlayerModel* model = CurrentModel()) model->HideTools();
}

// The lists hold pointers into the slots, not copies, so they must be rebuilt whenever a slot is
// filled or emptied.
void PlayerItemModule::UpdatePlayerItemsList() {
  playerTools.clear();
  playerItems.clear();
  for (auto* slot : {&weaponMelee, &treeTool, &stoneTool})
    if (*slot) playerTools.push_back(&**slot);
  for (auto* slot : {&bodyArmor, &helmet, &boots, &shield})
    if (*slot) playerItems.push_back(&**slot);
}

// Starts from fresh records each time, so repeated calls do not pile up bonuses.
void PlayerItemModule::RecalculateBonusUnitStats() {
  bonusStatsAbsolute = UnitStats{};
  bonusStatsMultipliers = UnitStats{};
  bonusStatsGatherAbsolute = UnitStatsGather{};
  bonusStatsGatherMultipliers = UnitStatsGather{};
  for (const std::vector<PlayerItemData*>* list : {&playerTools, &playerItems}) {
    for (const PlayerItemData* item : *list) {
      bonusStatsAbsolute.Add(item->BonusStatsAbsolute());
      bonusStatsMultipliers.Add(item->BonusStatsMultipliers());
      bonusStatsGatherAbsolute.Add(item->BonusStatsGatherAbsolute());
      bonusStatsGatherMultipliers.Add(item->BonusStatsGatherMultipliers());
    }
  }
}

// Body armor is left out because it is the character itself. Visibility is not set here, so both
// callers follow with ShowWeaponOnly.
void PlayerItemModule::RecreateItems() {
  PlayerModel* model = CurrentModel();
  if (!model) return;
  for (auto* slot : {&weaponMelee, &treeTool, &stoneTool, &helmet, &boots, &shield})
    if (*slot) model->CreateItem((*slot)->GetModel(Look()), (*slot)->ItemType());
}

}  // namespace isle

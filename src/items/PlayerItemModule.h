// What the player wears and carries: one item per slot, each a private copy of a catalog
// definition, so nothing done to an equipped item reaches the catalog.
//
// Equipping attaches the item's model to the character, recomputes the four bonus records
// (sums over all equipped items) and raises `OnItemChange`, on which the stats composition
// recomputes the player's stats late in the frame. Body armor is the whole character model:
// equipping it (or changing the look) rebuilds the character and re-attaches every other item.
// One right-hand item is visible at a time: the melee weapon, or the tool while gathering.
#pragma once

#include <optional>
#include <vector>

#include "camera/CameraTrigger.h"
#include "items/PlayerItemData.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "resources/ResourceGatherType.h"
#include "units/UnitStats.h"

namespace isle {

class PlayerCoreBase;
class PlayerModel;
class PlayerWearerBase;

class PlayerItemModule : public Component {
 public:
  /// The equipped copies; level data may preset them, empty ones get the level-0 catalog item
  /// at the start of play.
  std::optional<PlayerItemData> weaponMelee;
  std::optional<PlayerItemData> treeTool;
  std::optional<PlayerItemData> stoneTool;
  std::optional<PlayerItemData> bodyArmor;
  std::optional<PlayerItemData> helmet;
  std::optional<PlayerItemData> boots;
  std::optional<PlayerItemData> shield;
  /// The filled slots among weapon, tree tool, stone tool, in that order (rebuilt after every
  /// equip; they point into the slots above).
  std::vector<PlayerItemData*> playerTools;
  /// The filled slots among body armor, helmet, boots, shield, in that order.
  std::vector<PlayerItemData*> playerItems;
  /// Camera sequence run when an equip is celebrated (level data).
  CameraTrigger CameraOnWeaponChange;
  UnitStats bonusStatsAbsolute;
  UnitStats bonusStatsMultipliers;
  UnitStatsGather bonusStatsGatherAbsolute;
  UnitStatsGather bonusStatsGatherMultipliers;
  Handle<PlayerWearerBase> player;
  Handle<PlayerCoreBase> playerCore;
  /// Raised after every equip.
  CallbackList<> OnItemChange;

  PlayerItemData* WeaponMelee() { return Slot(weaponMelee); }
  PlayerItemData* TreeTool() { return Slot(treeTool); }
  PlayerItemData* StoneTool() { return Slot(stoneTool); }
  PlayerItemData* BodyArmor() { return Slot(bodyArmor); }
  PlayerItemData* Helmet() { return Slot(helmet); }
  PlayerItemData* Boots() { return Slot(boots); }
  PlayerItemData* Shield() { return Slot(shield); }
  const std::vector<PlayerItemData*>& PlayerTools() const { return playerTools; }
  std::vector<PlayerItemData*> PlayerItems() const { return playerItems; }
  UnitStats BonusStatsAbsolute() const { return bonusStatsAbsolute; }
  UnitStats BonusStatsMultipliers() const { return bonusStatsMultipliers; }
  UnitStatsGather BonusStatsGatherAbsolute() const { return bonusStatsGatherAbsolute; }
  UnitStatsGather BonusStatsGatherMultipliers() const { return bonusStatsGatherMultipliers; }

  /// Takes the sibling player and the core of the child "UnitCore"; lists and sums the preset
  /// items.
  void Awake() override;
  /// Fills every empty slot with the catalog's level-0 item, then shows the melee weapon alone.
  void Start() override;
  void OnDestroy() override { OnItemChange.Clear(); }

  /// Equips a copy of `playerItem` without celebration.
  void SetItem(const PlayerItemData* playerItem) { SetItem(playerItem, false); }
  /// Equips a copy of `playerItem`: its model goes onto the character (body armor replaces the
  /// character model), the bonuses are summed anew and `OnItemChange` is raised. With
  /// `playAnimation` the equip is celebrated (sound, victory pose facing the camera, camera
  /// move). An item above level 0 is raised as upgraded on the game-event hub. No item: a
  /// diagnostic line and nothing changes.
  void SetItem(const PlayerItemData* playerItem, bool playAnimation);
  /// Rebuilds the character for the player's current look (the argument is not read: the
  /// player sets its own field first).
  void SetCharacterType(PlayerCharacterType characterType);

  /// The slot of that kind; null for WeaponRange, a kind outside the enumeration or an empty
  /// slot.
  PlayerItemData* GetItem(PlayerItemType itemType);
  PlayerItemData* GetTool(PlayerItemType itemType) { return GetItem(itemType); }
  /// StoneTool for stones, TreeTool for anything else.
  static PlayerItemType GetToolType(ResourceGatherType gatherType);
  PlayerItemData* GetTool(ResourceGatherType gatherType) { return GetItem(GetToolType(gatherType)); }

  /// Shows that hand item alone.
  void SetActiveTool(PlayerItemType toolType);
  void SetActiveTool(ResourceGatherType gatherType) { SetActiveTool(GetToolType(gatherType)); }
  /// Hides every hand item.
  void DeactivateTool();

  void UpdatePlayerItemsList();
  /// Sets the four bonus records to the sums over `playerTools`, then `playerItems`.
  void RecalculateBonusUnitStats();
  /// Re-creates the models of every filled slot but body armor on the current character model.
  void RecreateItems();

  static void Describe(FieldList<PlayerItemModule>& f) {
    f.Add("weaponMelee", &PlayerItemModule::weaponMelee)
        .Add("treeTool", &PlayerItemModule::treeTool)
        .Add("stoneTool", &PlayerItemModule::stoneTool)
        .Add("bodyArmor", &PlayerItemModule::bodyArmor)
        .Add("helmet", &PlayerItemModule::helmet)
        .Add("boots", &PlayerItemModule::boots)
        .Add("shield", &PlayerItemModule::shield)
        .Add("CameraOnWeaponChange", &PlayerItemModule::CameraOnWeaponChange)
        .Add("bonusStatsAbsolute", &PlayerItemModule::bonusStatsAbsolute)
        .Add("bonusStatsMultipliers", &PlayerItemModule::bonusStatsMultipliers)
        .Add("bonusStatsGatherAbsolute", &PlayerItemModule::bonusStatsGatherAbsolute)
        .Add("bonusStatsGatherMultipliers", &PlayerItemModule::bonusStatsGatherMultipliers);
  }

 private:
  static PlayerItemData* Slot(std::optional<PlayerItemData>& slot) { return slot ? &*slot : nullptr; }
  std::optional<PlayerItemData>* SlotOf(PlayerItemType itemType);
  PlayerModel* CurrentModel() const;
  PlayerCharacterType Look() const;
  /// Hides the hand items and shows the melee weapon.
  void ShowWeaponOnly();
  /// Sound, the turn to face the camera, the victory pose and the camera sequence; with
  /// `showTool` the hand item of that kind is shown before the turn.
  void Celebrate(std::optional<PlayerItemType> showTool);
};

}  // namespace isle

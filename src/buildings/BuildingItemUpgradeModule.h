// A station where the player buys the next level of tools, weapons and armour (a smithy).
//
// The module serves an ordered list of equipment slots. For each slot it offers the catalog's
// item one level above what the player wears (level 0 for an empty slot); the offers are always
// derived from the player's equipment, which is the station's only state. Buying pays the price
// from the player's inventory, all or nothing, and equips the item at once (with the equip
// celebration); the popup then closes, except after a ranged weapon, whose row moves on to the
// next level. The free button equips the item once the player has watched the rewarded ad
// "free_upgrade" for it (the module waits in the rewards manager's slot meanwhile).
//
// An offer is bought only while it is still the next level of its slot: a second tap on a row
// the first tap already bought (before the popup is gone) pays nothing.
//
// The level opens and closes the popup through its use zone (`Use` or the level-event methods
// "ShowPopup" / "HidePopup").
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "buildings/BuildingModuleBase.h"
#include "frame/base/LevelEvent.h"
#include "items/PlayerItemData.h"
#include "items/PlayerItemType.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "rewards/RewardPayout.h"

namespace isle {

class PlayerItemModule;
class UIWPopupItemUpgrade;

class BuildingItemUpgradeModule : public BuildingModuleBase, public LevelEventReceiver, public RewardPayout {
 public:
  /// The popup's header.
  std::string buildingName;
  /// The slots served, in display order (level data).
  std::vector<PlayerItemType> availableTypes;
  /// An object with a `UIWPopupItemUpgrade`.
  Handle<GameObject> templatePopup;
  /// Where the popup is pinned; the building's "PopupPosition" when the data names none.
  Handle<GameObject> popupPosition;
  /// The open popup; empty once it is closed (or the player walked away).
  Handle<UIWPopupItemUpgrade> currentPopup;

  static void Describe(FieldList<BuildingItemUpgradeModule>& f) {
    BuildingModuleBase::Describe(f);
    f.Add("buildingName", &BuildingItemUpgradeModule::buildingName)
        .Add("availableTypes", &BuildingItemUpgradeModule::availableTypes)
        .Add("templatePopup", &BuildingItemUpgradeModule::templatePopup)
        .Add("popupPosition", &BuildingItemUpgradeModule::popupPosition);
  }

  void Awake() override;
  void OnDestroy() override { HidePopup(); }

  /// Opens the popup, whatever the module's activity.
  void Use() override { ShowPopup(); }
  /// Opens the popup pinned at `popupPosition` (at most one) and fills it.
  void ShowPopup();
  void HidePopup();
  /// Rows for every slot that has a next level; none left closes the popup.
  void UpdatePopup();

  /// The item the player wears in that slot, or null (no player, or an empty slot).
  const PlayerItemData* GetPlayerItemCurrent(PlayerItemType itemType) const;
  /// The (worn, next) pairs on offer, in slot order: the catalog's item one level above the
  /// worn one (level 0 for an empty slot) for the player's character type.
  std::vector<std::pair<const PlayerItemData*, const PlayerItemData*>> Offers() const;
  /// One row per pair.
  void AddItemsToPopup(UIWPopupItemUpgrade& popup, const std::vector<const PlayerItemData*>& playerItems,
                       const std::vector<const PlayerItemData*>& upgradeItems);

  /// Buys `item`: pays its price from the player's inventory (all or nothing; nothing happens
  /// when the player cannot pay or `item` is no longer the next level of its slot), closes the
  /// popup unless `item` is a ranged weapon, plays "buy_tools", equips it and refreshes a popup
  /// left open. True when it was bought.
  bool UpgradeClick(const PlayerItemData& item);
  /// Equips `item` without payment (while it is still the next level of its slot) and refreshes
  /// the popup.
  bool UpgradeFreeClick(const PlayerItemData& item);
  /// The popup's free button: the item waits here while the rewarded ad "free_upgrade" is asked
  /// for, and is equipped only when the reward is confirmed.
  void RequestFreeUpgrade(const PlayerItemData& item);
  /// The confirmed reward of the free button.
  void PayoutReward() override;
  /// `PlayerItemModule.SetItem(item, true)`.
  void EquipItemToPlayer(const PlayerItemData& item);

  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

 private:
  PlayerItemModule* Equipment() const;
  /// `item` is the next level of its slot for the player now.
  bool IsNextLevel(const PlayerItemData& item) const;
  std::optional<PlayerItemData> pendingFree_;
};

}  // namespace isle

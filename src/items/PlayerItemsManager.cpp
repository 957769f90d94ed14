/*
 * Keeps the item lists for each slot kind and answers lookups by kind and level. Awake claims the
 * single-instance place, makes the object outlive scene loads and checks the seven lists. A lookup
 * by kind goes through ListOf to pick a list and then to the static GetItem, which treats the
 * level as an index. That lookup relies on list order alone and does not compare the stored
 * levels, so the check at startup is what reveals a misplaced entry.
 */
#include "items/PlayerItemsManager.h"

#include <string>

namespace isle {

void PlayerItemsManager::Awake() {
  // A duplicate leaves here, before it could be made persistent or report the same list faults
  // again.
  if (!game().RegisterInstance(*this)) return;
  game().DontDestroyOnLoad(gameObject());
  CheckList("weaponMeleeList", weaponMeleeList, PlayerItemType::WeaponMelee);
  CheckList("treeToolList", treeToolList, PlayerItemType::TreeTool);
  CheckList("stoneToolList", stoneToolList, PlayerItemType::StoneTool);
  CheckList("bodyArmorList", bodyArmorList, PlayerItemType::BodyArmor);
  CheckList("helmetList", helmetList, PlayerItemType::Helmet);
  CheckList("bootsList", bootsList, PlayerItemType::Boots);
  CheckList("shieldsList", shieldsList, PlayerItemType::Shield);
}

// The save stores levels and finds items again by index, so an entry out of place would equip
// the wrong item after a restart; the data is kept as it is, but the fault is reported.
void PlayerItemsManager::CheckList(std::string_view listName, const std::vector<PlayerItemScriptable>& items,
                                   PlayerItemType kind) const {
  for (size_t i = 0; i < items.size(); ++i) {
    const PlayerItemData& item = items[i].ItemData();
    // Entry 2 holding an item of level 3 is reported here, yet a request for level 2 still returns
    // it. The two tests are independent, so one entry can log both warnings.
    if (item.Level() != static_cast<int>(i))
      game().log().Warning("PlayerItemsManager : " + std::string(listName) + " entry " + std::to_string(i) +
                           " has level " + std::to_string(item.Level()));
    if (item.ItemType() != kind)
      game().log().Warning("PlayerItemsManager : " + std::string(listName) + " entry " + std::to_string(i) +
                           " is of kind " + std::string(EnumName(item.ItemType())));
  }
}

const std::vector<PlayerItemScriptable>* PlayerItemsManager::ListOf(PlayerItemType itemType) const {
  switch (itemType) {
    case PlayerItemType::WeaponMelee:
    case PlayerItemType::WeaponRange: return &weaponMeleeList;
    case PlayerItemType::TreeTool: return &treeToolList;
    case PlayerItemType::StoneTool: return &stoneToolList;
    case PlayerItemType::BodyArmor: return &bodyArmorList;
    case PlayerItemType::Helmet: return &helmetList;
    case PlayerItemType::Boots: return &bootsList;
    case PlayerItemType::Shield: return &shieldsList;
  }
  // Reached only by an integer value outside the enumeration, since each named kind returns above.
  return nullptr;
}

const PlayerItemData* PlayerItemsManager::GetItem(PlayerItemType itemType, int level, PlayerCharacterType) const {
  const std::vector<PlayerItemScriptable>* items = ListOf(itemType);
  return items ? GetItem(*items, level) : nullptr;
}

const PlayerItemData* PlayerItemsManager::GetItem(const std::vector<PlayerItemScriptable>& items, int level) {
  // With five entries, levels 0 to 4 are found and 5 gives null. Negative levels must be turned
  // away before the cast to size_t, which would wrap them to huge indexes.
  if (level < 0 || level >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<size_t>(level)].ItemData();
}

}  // namespace isle

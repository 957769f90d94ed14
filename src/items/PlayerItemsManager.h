// The game-wide item catalog: for every slot kind the list of its levels, where the entry at
// index n is the item of level n. Single instance, persistent across scene loads; the lists are
// level data and are never changed at run time (equipped items are copies).
#pragma once

#include <string_view>
#include <vector>

#include "items/PlayerItemData.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"

namespace isle {

class PlayerItemsManager : public Component {
 public:
  std::vector<PlayerItemScriptable> weaponMeleeList;
  std::vector<PlayerItemScriptable> treeToolList;
  std::vector<PlayerItemScriptable> stoneToolList;
  std::vector<PlayerItemScriptable> bodyArmorList;
  std::vector<PlayerItemScriptable> helmetList;
  std::vector<PlayerItemScriptable> bootsList;
  std::vector<PlayerItemScriptable> shieldsList;

  static PlayerItemsManager* Instanse(const Game& game) { return game.Instance<PlayerItemsManager>(); }

  /// Registers as the single catalog (a second one destroys its own object), survives level
  /// loads, and reports list entries whose level or kind does not match their place.
  void Awake() override;

  /// The catalog's own record of that kind and level, or null when the list has no such level
  /// (the item is at its highest level). WeaponRange reads the melee list; a kind outside the
  /// enumeration has no list. The look does not change the result.
  const PlayerItemData* GetItem(PlayerItemType itemType, int level, PlayerCharacterType characterType) const;
  /// The same lookup on a given list.
  static const PlayerItemData* GetItem(const std::vector<PlayerItemScriptable>& items, int level);

  /// The list of that kind (null for a kind that has none).
  const std::vector<PlayerItemScriptable>* ListOf(PlayerItemType itemType) const;

  static void Describe(FieldList<PlayerItemsManager>& f) {
    f.Add("weaponMeleeList", &PlayerItemsManager::weaponMeleeList)
        .Add("treeToolList", &PlayerItemsManager::treeToolList)
        .Add("stoneToolList", &PlayerItemsManager::stoneToolList)
        .Add("bodyArmorList", &PlayerItemsManager::bodyArmorList)
        .Add("helmetList", &PlayerItemsManager::helmetList)
        .Add("bootsList", &PlayerItemsManager::bootsList)
        .Add("shieldsList", &PlayerItemsManager::shieldsList);
  }

 private:
  void CheckList(std::string_view listName, const std::vector<PlayerItemScriptable>& items,
                 PlayerItemType kind) const;
};

}  // namespace isle

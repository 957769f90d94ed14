/*
 * Derives upgrade offers from what the player wears and carries out the chosen one, either for
 * resources or after a rewarded ad. Offers() pairs each worn item with its successor, and
 * UpdatePopup() lays the pairs out as rows. Both ways of upgrading check IsNextLevel() before they
 * meet in EquipItemToPlayer(), because a row can outlast the equipment it was built from. The free
 * way is split in two: RequestFreeUpgrade() keeps a copy in pendingFree_, and PayoutReward() uses
 * it up.
 */
#include "buildings/BuildingItemUpgradeModule.h"

#include "audio/AudioManager.h"
#include "buildings/BuildingBase.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "items/PlayerWearerBase.h"
#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "platform/data/Enum.h"
#include "resources/InventoryModule.h"
#include "resources/PlayerBase.h"
#include "rewards/RewardsManager.h"
#include "ui/UIController.h"
#include "ui/UIWPopupItemUpgrade.h"

namespace isle {

void BuildingItemUpgradeModule::Awake() {
  // A position already set takes precedence over the building's own.
  if (popupPosition) return;
  if (BuildingBase* building = GetComponent<BuildingBase>()) {
    // The building's setup is run here if it has not happened yet, so its popupPosition is read
    // only afterwards, whichever component awakes first.
    if (!building->componentsInited) building->InitComponents();
    popupPosition = building->popupPosition;
  }
}

// Looked up on every call instead of being cached, so the result follows the current player. Null
// when there is no player or the player has no such component.
PlayerItemModule* BuildingItemUpgradeModule::Equipment() const {
  PlayerBase* player = PlayerBase::Instanse(game());
  return player ? player->GetComponent<PlayerItemModule>() : nullptr;
}

const PlayerItemData* BuildingItemUpgradeModule::GetPlayerItemCurrent(PlayerItemType itemType) const {
  PlayerItemModule* equipment = Equipment();
  return equipment ? equipment->GetItem(itemType) : nullptr;
}

std::vector<std::pair<const PlayerItemData*, const PlayerItemData*>> BuildingItemUpgradeModule::Offers() const {
  std::vector<std::pair<const PlayerItemData*, const PlayerItemData*>> offers;
  const PlayerItemsManager* catalog = PlayerItemsManager::Instanse(game());
  if (!catalog) return offers;
  auto* wearer = dynamic_cast<PlayerWearerBase*>(PlayerBase::Instanse(game()));
  // A player that is not a PlayerWearerBase, or no player at all, gets the catalog's items for
  // this default look.
  const PlayerCharacterType look = wearer ? wearer->CharacterType() : PlayerCharacterType::MaleWhite;
  for (PlayerItemType type : availableTypes) {
    const PlayerItemData* current = GetPlayerItemCurrent(type);
    // An empty slot counts as level -1, so adding one asks for level 0; a worn level 2 asks for
    // level 3. A slot for which the catalog has no such item is left out, so the second half of a
    // pair is never null while the first may be.
    const int level = current ? current->Level() : -1;
    if (const PlayerItemData* next = catalog->GetItem(type, level + 1, look)) offers.emplace_back(current, next);
  }
  return offers;
}

bool BuildingItemUpgradeModule::IsNextLevel(const PlayerItemData& item) const {
  const PlayerItemData* current = GetPlayerItemCurrent(item.ItemType());
  // Uses the same -1 for an empty slot as Offers(). With level 2 worn, an item of level 3 passes;
  // once it is equipped, the same item is compared with 4 and fails.
  return item.Level() == (current ? current->Level() : -1) + 1;
}

void BuildingItemUpgradeModule::ShowPopup() {
  if (currentPopup) return;
  UIController* ui = UIController::Instanse(game());
  if (!ui || !templatePopup) {
    game().log().Warning(name() + " : no interface or popup template for the item upgrade popup.");
    return;
  }
  if (availableTypes.empty()) game().log().Warning(name() + " : the station serves no item slot.");
  const Vec3 at = popupPosition ? popupPosition->transform().position() : transform().position();
  UIWorldPopup* created = ui->CreateWorldPopup(*templatePopup, at);
  auto* popup = dynamic_cast<UIWPopupItemUpgrade*>(created);
  if (!popup) {
    if (created) {
      game().log().Warning(name() + " : the item upgrade popup template has no UIWPopupItemUpgrade.");
      created->Close();
    }
    return;
  }
  // The handle must be set before UpdatePopup(), which returns at once without it. That call may
  // also close the popup again when nothing is on offer, so it comes last and `popup` is not used
  // after it.
  currentPopup = Handle<UIWPopupItemUpgrade>(popup);
  popup->SetHeader(buildingName);
  popup->OnUpgrade.Add([this](const PlayerItemData& item) { UpgradeClick(item); });
  popup->OnUpgradeFree.Add([this](const PlayerItemData& item) { RequestFreeUpgrade(item); });
  UpdatePopup();
}

void BuildingItemUpgradeModule::HidePopup() {
  if (UIWPopupItemUpgrade* popup = currentPopup.get()) popup->Close();
  currentPopup.reset();
}

void BuildingItemUpgradeModule::UpdatePopup() {
  UIWPopupItemUpgrade* popup = currentPopup.get();
  if (!popup) return;
  // Two parallel lists: the same index means the same slot, and an empty slot keeps its place in
  // `worn` as a null.
  std::vector<const PlayerItemData*> worn, next;
  for (const auto& [current, offered] : Offers()) {
    worn.push_back(current);
    next.push_back(offered);
  }
  if (next.empty()) {
    // Everything served is at its highest level (or nothing is served).
    HidePopup();
    return;
  }
  // The old rows go first; otherwise each refresh would add the new offers below the outdated
  // ones.
  popup->Clear();
  AddItemsToPopup(*popup, worn, next);
}

void BuildingItemUpgradeModule::AddItemsToPopup(UIWPopupItemUpgrade& popup,
                                                const std::vector<const PlayerItemData*>& playerItems,
                                                const std::vector<const PlayerItemData*>& upgradeItems) {
  for (size_t i = 0; i < upgradeItems.size(); ++i) {
    if (!upgradeItems[i]) continue;
    // A missing or null worn item still gives a row, shown as an upgrade from nothing.
    popup.AddNewItem(i < playerItems.size() ? playerItems[i] : nullptr, *upgradeItems[i]);
  }
}

bool BuildingItemUpgradeModule::UpgradeClick(const PlayerItemData& offered) {
  // The row may be destroyed by what follows: work on a copy.
  const PlayerItemData item = offered.GetCopy();
  // Checked before any payment, so a stale row costs the player nothing.
  if (!IsNextLevel(item)) return false;
  PlayerBase* player = PlayerBase::Instanse(game());
  InventoryModule* inventory = player ? player->InventoryModule() : nullptr;
  if (!inventory) {
    game().log().Warning(name() + " : no player inventory to pay *" + item.Name() + "* from.");
    return false;
  }
  // A refused payment leaves here, before the popup, the sound or the equipment is touched.
  if (!inventory->RemoveAmount(item.ResourcesRequirements())) return false;
  // HidePopup() also clears currentPopup, so the refresh further down runs only for a ranged
  // weapon, whose popup stays open. It must follow the equipping, since the new offers are worked
  // out from the item just put on.
  if (item.ItemType() != PlayerItemType::WeaponRange) HidePopup();
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("buy_tools");
  EquipItemToPlayer(item);
  if (currentPopup) UpdatePopup();
  return true;
}

bool BuildingItemUpgradeModule::UpgradeFreeClick(const PlayerItemData& offered) {
  const PlayerItemData item = offered.GetCopy();
  if (!IsNextLevel(item)) return false;
  EquipItemToPlayer(item);
  // Does nothing if the popup was closed while the ad ran; otherwise the row moves on to the
  // following level.
  UpdatePopup();
  return true;
}

void BuildingItemUpgradeModule::RequestFreeUpgrade(const PlayerItemData& item) {
  RewardsManager* rewards = RewardsManager::Instanse(game());
  if (!rewards) {
    game().log().Warning(name() + " : no rewards manager to hold the free item for the ad.");
    return;
  }
  // A copy, because the popup row that owns `item` may be gone when the reward arrives. It is
  // stored before the reward is registered and the ad requested, so a payout finds it ready. A
  // later request replaces an earlier one: one free item waits at a time.
  pendingFree_ = item.GetCopy();
  rewards->AddReward(static_cast<RewardPayout&>(*this));
  if (AllAds* ads = AllAds::instance(game())) ads->ShowRewardedAd("free_upgrade");
}

void BuildingItemUpgradeModule::PayoutReward() {
  if (!pendingFree_) return;
  const PlayerItemData item = std::move(*pendingFree_);
  // Moving out of an optional leaves it engaged, so it is emptied explicitly, and before the
  // upgrade; a repeated payout then stops at the first check.
  pendingFree_.reset();
  // Bought meanwhile (or replaced by a higher level): the watched ad pays nothing twice.
  if (!UpgradeFreeClick(item))
    game().log().Warning(name() + " : *" + item.Name() + "* is no longer the next level; the free item is not given.");
}

void BuildingItemUpgradeModule::EquipItemToPlayer(const PlayerItemData& item) {
  PlayerItemModule* equipment = Equipment();
  if (!equipment) {
    game().log().Warning(name() + " : no player equipment to put *" + item.Name() + "* on.");
    return;
  }
  equipment->SetItem(&item, true);
}

bool BuildingItemUpgradeModule::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method == "ShowPopup" || method == "Use") {
    ShowPopup();
  } else if (method == "HidePopup") {
    HidePopup();
  } else {
    // Unknown method names are reported back as not handled; the argument is ignored for the known
    // ones.
    return false;
  }
  return true;
}

}  // namespace isle

// The bot and the item upgrade station: which tool it wants next, gathering its price, walking
// into the station's zone, tapping the row's buy button, and the line for every item the
// character puts on at a higher level.
#include <algorithm>
#include <string>

#include "app/AutoplayBot.h"
#include "app/AutoplayBotSight.h"
#include "buildings/BuildingBase.h"
#include "buildings/BuildingItemUpgradeModule.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"
#include "resources/ResourceObjectBase.h"
#include "triggers/TriggerZone.h"
#include "ui/UIWPopupItemUpgrade.h"

namespace isle {

namespace {

// The slots whose levels the bot watches, in the order it reports them.
constexpr PlayerItemType kWatchedSlots[] = {PlayerItemType::WeaponMelee, PlayerItemType::TreeTool,
                                            PlayerItemType::StoneTool,   PlayerItemType::BodyArmor,
                                            PlayerItemType::Helmet,      PlayerItemType::Boots,
                                            PlayerItemType::Shield};
// Seconds between two walks into the same station's zone (as for any building).
constexpr double kStationRevisitSeconds = 30;
// With every site built, the first better axe and pick come before the hunt unless a monster
// is this near (flat metres; the fight then comes first, as for any plan).
constexpr float kFirstToolsEnemyRadius = 9;

// A station whose building is in service and whose use zone is out.
bool InService(BuildingItemUpgradeModule& station) {
  BuildingBase* building = station.GetComponent<BuildingBase>();
  if (!building || building->State() != BuildingState::PostComplete) return false;
  TriggerZone* zone = building->gameObject().GetComponentInChildren<TriggerZone>();
  return zone && zone->IsActive();
}

bool Serves(const BuildingItemUpgradeModule& station, PlayerItemType slot) {
  return std::find(station.availableTypes.begin(), station.availableTypes.end(), slot) != station.availableTypes.end();
}

}  // namespace

void AutoplayBot::WatchItems() {
  Player* player = Player::Instanse(game_);
  PlayerItemModule* items = player ? player->itemModule.get() : nullptr;
  if (!items) return;
  // A new scene brings a new player: its equipment is where the bot starts from there.
  const bool first = itemLevelsSeen_.size() != std::size(kWatchedSlots) || itemsOwner_.get() != player;
  if (first) itemLevelsSeen_.assign(std::size(kWatchedSlots), -1);
  itemsOwner_ = Handle<Player>(player);
  for (size_t i = 0; i < std::size(kWatchedSlots); ++i) {
    const PlayerItemData* worn = items->GetItem(kWatchedSlots[i]);
    const int level = worn ? worn->Level() : -1;
    // An empty slot filled with the first item is no upgrade.
    if (watching_ && !first && level > itemLevelsSeen_[i] && level > 0)
      Milestone("item upgraded: " + worn->Name() + " " + std::to_string(level));
    itemLevelsSeen_[i] = level;
  }
}

std::array<AutoplayBot::ToolWish, 2> AutoplayBot::ToolWishes(Player& player) {
  std::array<ToolWish, 2> wishes{{{PlayerItemType::TreeTool, nullptr}, {PlayerItemType::StoneTool, nullptr}}};
  PlayerItemModule* items = player.itemModule.get();
  const PlayerItemsManager* catalog = PlayerItemsManager::Instanse(game_);
  if (!items || !catalog) return wishes;
  int levels[2];
  for (int i = 0; i < 2; ++i) {
    const PlayerItemData* worn = items->GetItem(wishes[i].slot);
    levels[i] = worn ? worn->Level() : -1;
    wishes[i].next = catalog->GetItem(wishes[i].slot, levels[i] + 1, player.characterType);
  }
  if (levels[1] < levels[0]) std::swap(wishes[0], wishes[1]);
  return wishes;
}

BuildingBase* AutoplayBot::ChooseStation(InventoryModule& inventory, Player& player) {
  const double now = game_.time().time;
  const std::array<ToolWish, 2> wishes = ToolWishes(player);
  for (BuildingItemUpgradeModule* station : stations_.All()) {
    if (!stations_.Active(station) || !InService(*station)) continue;
    BuildingBase* building = station->GetComponent<BuildingBase>();
    bool recent = std::any_of(visited_.begin(), visited_.end(), [&](const Visited& v) {
      return v.building.get() == building && now - v.at < kStationRevisitSeconds;
    });
    if (recent) continue;
    for (const ToolWish& wish : wishes)
      if (wish.next && Serves(*station, wish.slot) && Affordable(inventory, wish.next->ResourcesRequirements()))
        return building;
  }
  return nullptr;
}

bool AutoplayBot::TapAffordableItem(InventoryModule& inventory) {
  Player* player = Player::Instanse(game_);
  if (!player) return false;
  const std::array<ToolWish, 2> wishes = ToolWishes(*player);
  for (BuildingItemUpgradeModule* station : stations_.All()) {
    if (!stations_.Active(station)) continue;
    UIWPopupItemUpgrade* popup = station->currentPopup.get();
    if (!popup) continue;
    for (const ToolWish& wish : wishes) {
      for (const Handle<UIWPopupItemUpgradeItem>& handle : popup->items) {
        UIWPopupItemUpgradeItem* row = handle.get();
        if (!row || row->itemNext.ItemType() != wish.slot) continue;
        Vec2 centre;
        if (!Affordable(inventory, row->itemNext.ResourcesRequirements()) || !ScreenCentre(row->buttonUpgrade.get(), centre))
          continue;
        walker_.Stop();
        if (ReadPopup(popup)) thumb_.Tap(centre);
        return true;
      }
    }
  }
  return false;
}

bool AutoplayBot::PlaySmithyFirst(InventoryModule& inventory, Player& player, Vec3 position) {
  if (AnySiteOpen() || NearestEnemy(position, kFirstToolsEnemyRadius)) return false;
  if (BuildingBase* visiting = visit_.get(); visiting && task_ == Task::Visit) {
    Visit(*visiting, position);
    return true;
  }
  if (BuildingBase* station = ChooseStation(inventory, player)) {
    Visit(*station, position);
    return true;
  }
  return GatherForTool(inventory, player, position, true);
}

bool AutoplayBot::GatherForTool(InventoryModule& inventory, Player& player, Vec3 position, bool firstOnly) {
  bool stationUp = false;
  for (BuildingItemUpgradeModule* station : stations_.All())
    stationUp = stationUp || (stations_.Active(station) && InService(*station));
  if (!stationUp) return false;
  for (const ToolWish& wish : ToolWishes(player)) {
    if (!wish.next || (firstOnly && wish.next->Level() > 1)) continue;
    // The first kind of the price the player lacks and some tree or rock in sight gives.
    for (const ResourceBase& r : wish.next->ResourcesRequirements()) {
      if (inventory.GetAmount(r.name) >= r.amount) continue;
      ResourceObjectBase* current = source_.get();
      const bool keep = task_ == Task::Gather && current && current->isActive && current->resourceType == r.name;
      ResourceObjectBase* source = keep ? current : NearestSource(r.name, position);
      if (!source) continue;
      return GatherFrom(source, player);
    }
  }
  return false;
}

}  // namespace isle

// The bot and the service buildings: trading at an exchange stall for what the site it works on
// lacks, collecting every factory at the gather-all barn after an ad, taking the wishing well's
// reward whenever its "Ready!" shows, and one stay on the farm island, gathering there. Every
// popup of them that opens on its way is answered: taken when it is what the bot came for (or a
// ready well), else closed.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/AutoplayBot.h"
#include "app/AutoplayBotSight.h"
#include "buildings/BuildingBase.h"
#include "buildings/BuildingExchangeModule.h"
#include "buildings/BuildingGatherAllModule.h"
#include "buildings/BuildingProductionModule.h"
#include "buildings/BuildingZone.h"
#include "buildings/UIPopupGatherAll.h"
#include "buildings/UIWorldPopupResourceExchange.h"
#include "frame/level/FarmIsland.h"
#include "frame/level/UIPopupFarmIsland.h"
#include "frame/level/UIWishingWellPopup.h"
#include "frame/level/WishingWell.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Enum.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceObjectBase.h"
#include "triggers/TriggerZone.h"

namespace isle {

namespace {

// Seconds before the bot walks to the same stall or barn again, and before it goes back to a
// portal whose popup it could not answer (no ad loaded).
constexpr double kServiceRevisitSeconds = 45;
// The portal is taken in passing within this many flat metres.
constexpr float kFarmPassing = 12;
// The barn is worth the walk once its factories hold this much together.
constexpr int kGatherAllStock = 12;
constexpr int kFarGatherAllStock = 36;
// A monster this near (flat metres) comes first.
constexpr float kServiceEnemyRadius = 9;
// The well's reward is the first item that flies from this near the well (flat metres), within
// this long after the take.
constexpr float kWellRewardRadius = 4;
constexpr float kWellRewardWaitSeconds = 60;
// The farm island's trees and rocks stand within this of its landing (flat metres).
constexpr float kFarmIslandRadius = 8;

float ServiceDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool TextShown(const Handle<Text>& text) { return text && text->gameObject().activeInHierarchy(); }

// A building in service whose use zone is out.
bool ServiceInService(const Component& module) {
  BuildingBase* building = module.GetComponent<BuildingBase>();
  if (!building || building->State() != BuildingState::PostComplete) return false;
  TriggerZone* zone = building->gameObject().GetComponentInChildren<TriggerZone>();
  return zone && zone->IsActive();
}

}  // namespace

bool AutoplayBot::RecentlyServed(const BuildingBase* building, double seconds) {
  const double now = game_.time().time;
  return std::any_of(visited_.begin(), visited_.end(),
                     [&](const Visited& v) { return v.building.get() == building && now - v.at < seconds; });
}

bool AutoplayBot::AcrossTheWater(const ResourceObjectBase& source) {
  // The farm island's trees and rocks are reached only through its portal; off the island the
  // bot leaves them alone, on it it has nothing else.
  for (FarmIsland* farm : farms_.All()) {
    GameObject* landing = farm->teleportEnterPosition.get();
    if (!landing) continue;
    const bool onFarm =
        ServiceDistance(source.transform().position(), landing->transform().position()) <= kFarmIslandRadius;
    if (onFarm != farm->playerInside) return true;
  }
  return false;
}

void AutoplayBot::WatchServices(float dt) {
  for (FarmIsland* farm : farms_.All()) {
    if (farm->playerInside && !farmInsideSeen_) Milestone("farm island: entered");
    if (!farm->playerInside && farmInsideSeen_) Milestone("farm island: left");
    farmInsideSeen_ = farm->playerInside;
    if (farm->playerInside) farmEntered_ = true;
  }
  WishingWell* well = wellTaken_.get();
  if (!well) return;
  wellTakenSeconds_ += dt;
  if (wellTakenSeconds_ > kWellRewardWaitSeconds) {
    wellTaken_ = {};
    return;
  }
  // The items fly out of the well a moment after the take (after the ad, for a paid well).
  const Vec3 at = well->transform().position();
  for (PickableItemBase* item : pickables_.All()) {
    if (!pickables_.Active(item) || ServiceDistance(item->transform().position(), at) > kWellRewardRadius) continue;
    Milestone("well reward: " + std::string(EnumName(item->Resource().name)));
    wellTaken_ = {};
    return;
  }
}

bool AutoplayBot::TapServicePopup(InventoryModule& inventory) {
  Vec2 centre;
  for (BuildingExchangeModule* stall : stalls_.All()) {
    UIWorldPopupResourceExchange* popup = stall->currentPopup.get();
    if (!popup || stall != tradeWanted_.get()) continue;
    if (!ReadPopup(popup)) {
      walker_.Stop();
      return true;
    }
    // The whole trade, while what the player holds still buys something.
    Button* whole = popup->button2.get();
    if (whole && whole->IsInteractable() && inventory.GetAmount(stall->resource1) >= stall->resource1Button2.amount &&
        ScreenCentre(popup->button2.get(), centre)) {
      walker_.Stop();
      thumb_.Tap(centre);
      Milestone("exchange: " + std::string(EnumName(stall->resource1)) + "\u2192" +
                std::string(EnumName(stall->resource2)));
    }
    tradeWanted_ = {};
    return true;
  }
  for (BuildingGatherAllModule* barn : barns_.All()) {
    UIPopupGatherAll* popup = barn->currentPopup.get();
    if (!popup) continue;
    walker_.Stop();
    if (!ReadPopup(popup)) return true;
    const bool wanted = barn == gatherWanted_.get();
    gatherWanted_ = {};
    if (ScreenCentre((wanted ? popup->buttonGatherAll : popup->buttonClose).get(), centre)) thumb_.Tap(centre);
    return true;
  }
  for (WishingWell* well : wells_.All()) {
    UIWishingWellPopup* popup = well->currentPopup.get();
    if (!popup) continue;
    walker_.Stop();
    if (!ReadPopup(popup)) return true;
    // A ready well's take (free or for an ad); a well still waiting is closed.
    for (const Handle<Button>* take : {&popup->buttonGetFree, &popup->buttonGetForAds}) {
      Button* button = take->get();
      if (button && button->IsInteractable() && ScreenCentre(button, centre)) {
        thumb_.Tap(centre);
        wellTaken_ = Handle<WishingWell>(well);
        wellTakenSeconds_ = 0;
        return true;
      }
    }
    if (ScreenCentre(popup->buttonClose.get(), centre)) thumb_.Tap(centre);
    return true;
  }
  for (FarmIsland* farm : farms_.All()) {
    UIPopupFarmIsland* popup = farm->currentPopup.get();
    if (!popup) continue;
    walker_.Stop();
    if (!ReadPopup(popup)) return true;
    const bool wanted = farmWanted_ && !farmEntered_;
    farmWanted_ = false;
    if (ScreenCentre((wanted ? popup->buttonGetForAds : popup->buttonClose).get(), centre)) thumb_.Tap(centre);
    if (wanted) farmTriedAt_ = game_.time().time;
          farmWalking_ = false;
    return true;
  }
  return false;
}

bool AutoplayBot::PlayFarmIsland(Player& player, Vec3 position) {
  for (FarmIsland* farm : farms_.All()) {
    if (!farm->playerInside) continue;
    // On the island only its own trees and rocks are in reach: the nearest of them.
    activity_ = "farm island";
    GatherFrom(NearestAnySource(position), player);
    return true;
  }
  return false;
}

bool AutoplayBot::PlayServices(InventoryModule& inventory, Player& player, Vec3 position) {
  // The portal's offer is taken only while the bot walks to it for that.
  farmWanted_ = false;
  if (NearestEnemy(position, kServiceEnemyRadius)) return false;
  BuildingBase* project = ChooseProject(inventory);
  // Working for a site, a far service waits for later, unless the site needs what it gives.
  auto outOfReach = [&](BuildingBase& building) {
    return project && ServiceDistance(position, building.transform().position()) > kServiceReach;
  };
  // A ready well (its "Ready!" shows), or one never wished at ("Tap to wish"): walk into its
  // ring. The take is answered in its popup.
  for (WishingWell* well : wells_.All()) {
    BuildingBase* building = well->GetComponent<BuildingBase>();
    if (!building || !ServiceInService(*well) || wellTaken_ || outOfReach(*building)) continue;
    const bool ready = TextShown(well->textReady);
    const bool fresh = TextShown(well->textInactive) && !RecentlyServed(building, kServiceRevisitSeconds);
    if (ready || fresh) {
      Visit(*building, position);
      return true;
    }
  }
  // A stall that gives what the site being built lacks, for what the player holds beyond what
  // the site asks of that kind, enough of it to buy one unit.
  if (project && project->buildingZone) {
    for (BuildingExchangeModule* stall : stalls_.All()) {
      BuildingBase* building = stall->GetComponent<BuildingBase>();
      if (!building || !ServiceInService(*stall) || RecentlyServed(building, kServiceRevisitSeconds)) continue;
      if (!stall->TradeValid()) continue;
      int lacking = 0, asked = 0;
      for (const ResourceBase& r : project->buildingZone->ResourceRequirements()) {
        if (r.name == stall->resource2) lacking = r.amount - inventory.GetAmount(r.name);
        if (r.name == stall->resource1) asked += r.amount;
      }
      const int spare = inventory.GetAmount(stall->resource1) - asked;
      if (lacking <= 0 || static_cast<float>(spare) * stall->exchangeRatio < 1.0f) continue;
      tradeWanted_ = Handle<BuildingExchangeModule>(stall);
      Visit(*building, position);
      return true;
    }
  }
  // The barn, once its factories hold enough together to be worth an ad.
  for (BuildingGatherAllModule* barn : barns_.All()) {
    BuildingBase* building = barn->GetComponent<BuildingBase>();
    if (!building || !ServiceInService(*barn) || RecentlyServed(building, kServiceRevisitSeconds)) continue;
    int stock = 0;
    bool needed = false;
    for (const Handle<BuildingProductionModule>& factory : barn->productionBuildings)
      if (factory) {
        stock += factory->StoredAmount();
        needed = needed || SiteLacksAny(project, inventory, factory->StoredResources());
      }
    // From far off, only for what the site asks for, and a good load of it.
    if (stock < kGatherAllStock || (outOfReach(*building) && (!needed || stock < kFarGatherAllStock))) continue;
    gatherWanted_ = Handle<BuildingGatherAllModule>(barn);
    Visit(*building, position);
    return true;
  }
  // The farm island, once, when every site of the level stands, or in passing (the market is
  // on the way to the stalls and the barn), while its portal glows.
  const bool allBuilt = !AnySiteOpen() && std::none_of(buildings_.All().begin(), buildings_.All().end(), [&](BuildingBase* b) {
    return buildings_.Active(b) && b->generalType == BuildingGeneralType::Building &&
           (b->State() == BuildingState::Hidden || b->State() == BuildingState::Construction);
  });
  if (!farmEntered_ && game_.time().time - farmTriedAt_ > kServiceRevisitSeconds) {
    for (FarmIsland* farm : farms_.All()) {
      GameObject* glow = farm->portalEffect.get();
      if (!glow || !glow->activeInHierarchy() || farm->isOnCooldown) continue;
      TriggerZone* zone = farm->gameObject().GetComponentInChildren<TriggerZone>();
      const Vec3 at = zone ? zone->transform().position() : farm->transform().position();
      if (!allBuilt && !farmWalking_ && ServiceDistance(position, at) > kFarmPassing) continue;
      farmWalking_ = true;
      farmWanted_ = true;
      task_ = Task::None;  // walked to again at the next look, unless something comes first
      activity_ = "farm island portal";
      if (ServiceDistance(position, at) > 0.6f) {
        const bool walkingThere =
            walker_.status() == StickWalker::Status::Walking && ServiceDistance(walker_.goal(), at) <= 0.01f;
        if (walker_.StuckGoingTo(at, 0.01f)) {
          farmTriedAt_ = game_.time().time;
          walker_.Stop();
        } else if (!walkingThere) {
          walker_.WalkTo(at, 0.6f);
        }
      } else {
        walker_.Stop();
        // Standing in the ring without a popup (it was answered, or the portal refused): step
        // off and come back later.
        farmTriedAt_ = game_.time().time;
        farmWalking_ = false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace isle

// The service buildings and the farm island's portal the game ships: each one, once in
// service, opens its own popup, wired to the buttons and texts it drives, when its zone is
// entered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../rewards/rewards_world.h"
#include "buildings/BuildingBase.h"
#include "buildings/BuildingExchangeModule.h"
#include "buildings/BuildingGatherAllModule.h"
#include "buildings/UIPopupGatherAll.h"
#include "buildings/UIWorldPopupResourceExchange.h"
#include "frame/level/FarmIsland.h"
#include "frame/level/TimeManager.h"
#include "frame/level/UIPopupFarmIsland.h"
#include "frame/level/UIWishingWellPopup.h"
#include "frame/level/WishingWell.h"
#include "platform/core/SceneManager.h"
#include "platform/services/DeviceClock.h"
#include "triggers/TriggerZone.h"
#include "units/MissileBase.h"

namespace isle::test {
namespace {

// Adds to the rewards world what the timed services need: a device clock set by hand and a
// TimeManager with its timers.
class ShippedServices : public RewardsWorld {
 protected:
  ShippedServices() {
    game.SetClock(std::make_shared<ManualDeviceClock>(TicksFromDateTime(2026, 5, 1, 12)));
    GameObject& o = game.CreateObject("Timers");
    // The object is inactive while its list is filled, so the manager does not start on an empty
    // one.
    o.SetActive(false);
    TimeManager& timers = o.AddComponent<TimeManager>();
    // One more than the zone timers. The manager starts the zone timers by itself at the first
    // start, while the extra one waits until something starts it.
    for (int i = 0; i < TimeManager::kZoneTimers + 1; ++i) {
      TimeWatcher w;
      w.timerID = i;
      // 240,000 ms are four minutes, the wait the wishing well's popup shows below.
      w.staticMsToWait = 240'000;
      timers.timeWatcher.push_back(w);
    }
    o.SetActive(true);
  }

  /// The zone that serves: the one shown once the building is in service (the last of them).
  TriggerZone* ServingZone(GameObject& root) {
    // Each match replaces the one before, so the last active zone in the search order wins; null
    // means that nothing serves at the moment.
    TriggerZone* serving = nullptr;
    for (TriggerZone* zone : root.GetComponentsInChildren<TriggerZone>())
      if (zone->IsActive() && zone->gameObject().activeInHierarchy()) serving = zone;
    return serving;
  }
};

// The name is that of the scene template to instantiate. The function looks at the copy after its
// zone was entered; an ASSERT in it ends just that function, so the loop still closes the popup
// and removes the building.
struct Service {
  const char* name;
  std::function<void(GameObject&)> expect;
};

TEST_F(ShippedServices, EachServiceInServiceOpensItsWiredPopupFromItsZone) {
  const Service services[] = {
      {"Building_ExchangeStall",
       [](GameObject& root) {
         auto* stall = root.GetComponent<BuildingExchangeModule>();
         ASSERT_TRUE(stall && stall->currentPopup);
         const UIWorldPopupResourceExchange& popup = *stall->currentPopup;
         EXPECT_TRUE(popup.button1 && popup.button2 && popup.button3);
         EXPECT_TRUE(popup.resource1Button1 && popup.resource2Button1 && popup.resource1Button2 &&
                     popup.resource2Button2 && popup.resource1Button3);
         EXPECT_FALSE(popup.button2->interactable) << "the player holds nothing to trade";
       }},
      {"Building_GatherAll",
       [](GameObject& root) {
         auto* barn = root.GetComponent<BuildingGatherAllModule>();
         ASSERT_TRUE(barn && barn->statusBarModule && barn->currentPopup);
         const UIPopupGatherAll& popup = *barn->currentPopup;
         EXPECT_EQ(popup.resourceItems.size(), 4u);
         for (const auto& slot : popup.resourceItems) EXPECT_TRUE(slot);
         EXPECT_TRUE(popup.buttonGatherAll && popup.buttonClose);
       }},
      {"Building_WishingWell",
       [](GameObject& root) {
         auto* well = root.GetComponent<WishingWell>();
         ASSERT_TRUE(well && well->currentPopup);
         // Active here means that the wait is running, not that a wish can be had. The popup below
         // agrees: the ad button is visible but disabled, and the free button is hidden.
         EXPECT_EQ(well->state, WellState::Active) << "the first wish starts the wait";
         EXPECT_TRUE(well->textActive->gameObject().activeInHierarchy());
         EXPECT_FALSE(well->textInactive->gameObject().activeInHierarchy());
         EXPECT_TRUE(well->effectNotReady && well->effectReady && well->statusBarModule);
         EXPECT_FALSE(well->Rewards().empty());
         const UIWishingWellPopup& popup = *well->currentPopup;
         EXPECT_TRUE(popup.resourcesTab && popup.imageQuestion && popup.textInfo && popup.buttonClose);
         ASSERT_TRUE(popup.buttonGetForAds && popup.buttonGetFree && popup.textTimer);
         EXPECT_TRUE(popup.buttonGetForAds->gameObject().activeSelf());
         EXPECT_FALSE(popup.buttonGetFree->gameObject().activeSelf());
         EXPECT_FALSE(popup.buttonGetForAds->interactable) << "not ready yet";
         EXPECT_EQ(popup.textTimer->text, "00:04:00");
       }},
      {"FarmIsland_Portal",
       [](GameObject& root) {
         auto* island = root.GetComponent<FarmIsland>();
         ASSERT_TRUE(island && island->currentPopup);
         EXPECT_TRUE(island->portalEffect && island->textCooldown);
         const UIPopupFarmIsland& popup = *island->currentPopup;
         EXPECT_TRUE(popup.buttonGetForAds && popup.buttonClose);
         ASSERT_TRUE(popup.textSeconds);
         EXPECT_EQ(popup.textSeconds->text, "FOR 45 SECONDS");
       }},
  };
  for (const Service& s : services) {
    SCOPED_TRACE(s.name);
    // A name the game does not ship gives no template, and the ASSERT then ends the whole test,
    // not just this service.
    GameObject* source = game.scenes().Template(s.name);
    ASSERT_TRUE(source);
    GameObject& root = game.Instantiate(*source);
    Frames(4);
    // Something without a BuildingBase skips this step and has to serve as soon as it is
    // instantiated.
    if (BuildingBase* building = root.GetComponent<BuildingBase>()) {
      EXPECT_FALSE(ServingZone(root) && ServingZone(root)->gameObject().name() == "UseZone")
          << "a site serves nobody";
      // Puts the building in service without paying for it; the two frames let its zones change
      // over before the serving one is looked up.
      building->SetState(BuildingState::PostComplete);
      Frames(2);
    }
    TriggerZone* zone = ServingZone(root);
    ASSERT_TRUE(zone);
    // Enters the zone directly, with no visitor object, so no player or collider is needed.
    zone->ExecuteOnEnter(nullptr);
    Frames(2);
    s.expect(root);
    // Popups are closed before their building goes, so that the next service is not met by one
    // left over from this round.
    for (UIPopup* popup : game.FindObjectsOfType<UIPopup>()) popup->Close();
    game.Destroy(root);
    Frames(2);
  }
}

TEST_F(ShippedServices, TheCannonFiresWhileThePlayerStandsBehindItAndStopsWhenItLeaves) {
  GameObject* source = game.scenes().Template("Building_Cannon");
  ASSERT_TRUE(source);
  GameObject& root = game.Instantiate(*source);
  Frames(4);
  TriggerZone* zone = ServingZone(root);
  ASSERT_TRUE(zone) << "in service from the start";
  // Shots counted as they appear (a ball lives 2.5 s).
  size_t total = 0, last = 0;
  // Adds up the rises in the number of live balls; falls only lower the mark. With shots 2 s apart
  // and balls that live 2.5 s, the number goes 1, 2, 1, 2, and the three rises count as three
  // shots. This holds as long as no ball vanishes in the very frame in which another appears.
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const size_t now = game.FindObjectsOfType<MissileBase>().size();
      if (now > last) total += now - last;
      last = now;
    }
  };
  zone->ExecuteOnEnter(nullptr);
  // 330 frames are 5.5 s, room for shots at about 0, 2 and 4 s but not for the one due at about 6
  // s.
  play(60 * 5 + 30);
  // Used every half second, firing once its 2 s cool-down has run out: at once, then about every
  // two seconds.
  EXPECT_EQ(total, 3u) << "five and a half seconds standing";
  zone->ExecuteOnExit(nullptr);
  // Five more seconds would bring at least two further shots if leaving the zone did not stop the
  // cannon.
  play(60 * 5);
  EXPECT_EQ(total, 3u) << "no shot once the player left";
}

}  // namespace
}  // namespace isle::test

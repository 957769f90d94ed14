// The timed attractions and the cannon: the wishing well's free and paid rewards, its timer
// (also across an app closed while it runs, and a clock set back), the farm island's stay and
// cool-down, and the cannon's shots at its interval.
#include <gtest/gtest.h>

#include <memory>

#include "../rewards/rewards_world.h"
#include "buildings/BuildingBase.h"
#include "frame/base/LevelEvent.h"
#include "frame/level/BuildingCannonModule.h"
#include "frame/level/FarmIsland.h"
#include "frame/level/TimeManager.h"
#include "frame/level/UIPopupFarmIsland.h"
#include "frame/level/UIWishingWellPopup.h"
#include "frame/level/WishingWell.h"
#include "items/Cards.h"
#include "platform/services/DeviceClock.h"
#include "units/MissileBase.h"

namespace isle::test {
namespace {

constexpr ResourceType Oak = ResourceType::Oak;
constexpr ResourceType Stone = ResourceType::Stone;

// Extends the rewards world with a device clock set by hand and with builders for timers, wells
// and their popups, so that hours can pass without playing them.
class Attractions : public RewardsWorld {
 protected:
  Attractions() {
    // A fixed start time makes every run alike. The clock is shared, so one test can hand it to
    // several games in turn.
    clock = std::make_shared<ManualDeviceClock>(TicksFromDateTime(2026, 5, 1, 12));
    game.SetClock(clock);
  }

  /// Frames of 1/60 s with the device clock moving along.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the frame, so timers that read it see the new time within that same
      // frame.
      clock->AdvanceSeconds(1.0 / 60.0);
      Frames(1);
    }
  }

  /// A level's timer manager with one timer of `seconds` for the well.
  TimeManager& Timers(float seconds) {
    GameObject& o = game.CreateObject("Timers");
    // Switched off while the timers are added, so the manager wakes with its list complete.
    o.SetActive(false);
    TimeManager& manager = o.AddComponent<TimeManager>();
    for (int i = 0; i < TimeManager::kZoneTimers + 1; ++i) {
      TimeWatcher w;
      w.timerID = i;
      // Timer 4 belongs to the well and counts in milliseconds, so 600 s become 600000. The others
      // get 1e9 ms, more than eleven days.
      w.staticMsToWait = i == 4 ? seconds * 1000 : 1e9f;  // the zone timers never end here
      manager.timeWatcher.push_back(w);
    }
    o.SetActive(true);
    return manager;
  }

  GameObject& WellPopupTemplate() {
    GameObject& t = game.CreateTemplate("WellPopup");
    t.AddComponent<RectTransform>();
    auto& popup = t.AddComponent<UIWishingWellPopup>();
    // AddButton creates the button and stores it in the given popup field.
    AddButton(t, "ButtonAds", popup.buttonGetForAds);
    AddButton(t, "ButtonFree", popup.buttonGetFree);
    AddButton(t, "ButtonClose", popup.buttonClose);
    popup.textTimer = Handle<Text>(&game.CreateTemplate("Timer", &t.transform()).AddComponent<Text>());
    popup.imageQuestion = Handle<Image>(&game.CreateTemplate("Question", &t.transform()).AddComponent<Image>());
    return t;
  }

  // Builds a well whose pool is its inventory. Call Timers first: the link from timer 4 back to
  // the well is made at the end, and only if that timer exists.
  WishingWell& Well(std::vector<ResourceBase> pool, bool isFree) {
    GameObject& o = game.CreateObject("Well");
    o.SetActive(false);
    o.AddComponent<InventoryModule>().AddAmount(pool);
    o.AddComponent<ResourceObjectStatusBarModule>();
    WishingWell& well = o.AddComponent<WishingWell>();
    well.templatePopup = Handle<GameObject>(&WellPopupTemplate());
    well.timerNumber = 4;
    well.isFree = isFree;
    // The loop runs over the addresses of the handles, so the new texts end up in the well's own
    // fields.
    for (Handle<Text>* text : {&well.textInactive, &well.textActive, &well.textReady})
      *text = Handle<Text>(&game.CreateObject("Text", &o.transform()).AddComponent<Text>());
    o.SetActive(true);
    if (TimeManager* timers = TimeManager::Instance(game); timers && timers->timeWatcher.size() > 4)
      timers->timeWatcher[4].wishingWell = Handle<GameObject>(&o);
    return well;
  }

  // An empty handle counts as not shown, so a missing part and a hidden one look the same to the
  // tests.
  static bool Shown(const Handle<Button>& b) { return b && b->gameObject().activeSelf(); }
  static bool Shown(const Handle<Text>& t) { return t && t->gameObject().activeSelf(); }

  // Sizes of the dropped stacks of one resource, in the order the items are found.
  std::vector<int> Stacks(ResourceType kind) {
    std::vector<int> stacks;
    for (PickableItemBase* item : Items())
      if (item->Resource().name == kind) stacks.push_back(item->Resource().amount);
    return stacks;
  }
  // Sum over all dropped items, whatever their resource.
  int Dropped() {
    int n = 0;
    for (PickableItemBase* item : Items()) n += item->Resource().amount;
    return n;
  }

  std::shared_ptr<ManualDeviceClock> clock;
};

TEST_F(Attractions, AFreeWellMustBeTakenWhenReadyAndThenWaitsForItsTimer) {
  TimeManager& timers = Timers(600);
  WishingWell& well = Well({{Oak, 50}}, /*isFree=*/true);
  Play(2);
  EXPECT_EQ(well.state, WellState::Inactive);
  EXPECT_TRUE(Shown(well.textInactive));
  timers.timeWatcher[4].ClassUpdate();  // nothing runs yet

  // The first use starts the timer: a free well that is not ready has a close button and no
  // clickable take button.
  well.Use();
  EXPECT_EQ(well.state, WellState::Active);
  UIWishingWellPopup* popup = well.currentPopup.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->buttonClose));
  EXPECT_TRUE(Shown(popup->buttonGetFree));
  EXPECT_FALSE(Shown(popup->buttonGetForAds));
  EXPECT_FALSE(popup->buttonGetFree->interactable);
  // 600 s shown as hours, minutes and seconds.
  EXPECT_EQ(popup->textTimer->text, "00:10:00");
  popup->buttonClose->Click();
  Play(1);

  // Ten minutes later the timer ends and the well is ready: its popup must be taken.
  clock->AdvanceSeconds(600);
  // The clock has already jumped ten minutes; 70 frames add a little over a second in which the
  // well can notice it.
  Play(70);
  EXPECT_EQ(well.state, WellState::Ready);
  EXPECT_TRUE(Shown(well.textReady));
  well.Use();
  popup = well.currentPopup.get();
  ASSERT_NE(popup, nullptr);
  // A ready free well offers no way to close its popup without taking the reward.
  EXPECT_FALSE(Shown(popup->buttonClose));
  EXPECT_TRUE(popup->buttonGetFree->interactable);
  popup->buttonGetFree->Click();
  // 50 / 10 + 1 = 6 per stack: eight full stacks make 48 and the last holds the remaining 2.
  EXPECT_EQ(Stacks(Oak), (std::vector<int>{6, 6, 6, 6, 6, 6, 6, 6, 2}));  // 50 in stacks of 50 / 10 + 1
  EXPECT_EQ(well.state, WellState::Active);
  LandItems();
  EXPECT_EQ(inventory->GetAmount(Oak), 50);

  // Not ready again until the timer ends.
  well.Use();
  // Taking the reward restarted the timer, so the button is dead again.
  EXPECT_FALSE(well.currentPopup->buttonGetFree->interactable);
}

TEST_F(Attractions, APaidWellRaisesItsPoolByTheCardBonusAndPaysOnTheConfirmedAd) {
  game.CreateObject("Cards").AddComponent<Cards>();
  // The card bonus is a percentage: 50 becomes 60 and 30 becomes 36.
  game.prefs().SetInt("rewards_rare_card_buff", 20);
  adsService->rewardedReady = true;
  Timers(60);
  WishingWell& well = Well({{Oak, 50}, {Stone, 30}}, /*isFree=*/false);
  Play(2);
  EXPECT_EQ(well.Rewards(), (std::vector<ResourceBase>{{Oak, 60}, {Stone, 36}}));
  well.SetReady();
  well.Use();
  UIWishingWellPopup* popup = well.currentPopup.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->buttonGetForAds));
  EXPECT_TRUE(Shown(popup->buttonClose));
  popup->buttonGetForAds->Click();
  EXPECT_EQ(ads->placement, "wishing_well");
  EXPECT_EQ(well.state, WellState::Active);  // the timer restarts at once
  // A click only asks for the ad; nothing drops before it is confirmed.
  EXPECT_TRUE(Items().empty());
  ConfirmAd("wishing_well");
  const int dropped = Dropped();
  // One entry of the pool is drawn at random, so either raised amount is right, but not both
  // together.
  EXPECT_TRUE(dropped == 60 || dropped == 36) << dropped;
  // 60 / 10 + 1 = 7 per stack: eight stacks make 56, and 4 are left.
  if (dropped == 60) EXPECT_EQ(Stacks(Oak), (std::vector<int>{7, 7, 7, 7, 7, 7, 7, 7, 4}));
  ConfirmAd("wishing_well");  // paid once
  EXPECT_EQ(Dropped(), dropped);
}

// No rewarded ad is made ready here. The click must leave the well ready, and a confirmation that
// comes anyway must pay nothing, since no reward was put on hold.
TEST_F(Attractions, WithoutALoadedAdTheWellKeepsItsReward) {
  Timers(60);
  WishingWell& well = Well({{Oak, 10}}, /*isFree=*/false);
  Play(2);
  well.SetReady();
  well.Use();
  well.currentPopup->buttonGetForAds->Click();
  EXPECT_EQ(well.state, WellState::Ready);
  ConfirmAd("wishing_well");
  EXPECT_TRUE(Items().empty());
}

// The well's timer runs on while the app is closed: it ends offline and the well is ready at
// the next start; a clock turned back gives no second reward.
TEST_F(Attractions, TheWellsTimerEndsWhileTheAppIsClosedAndAClockSetBackGivesNothing) {
  // The process id keeps test runs in parallel from sharing one file.
  const std::string store = ::testing::TempDir() + "isle-well-" + std::to_string(::getpid()) + ".db";
  // Removes what an earlier run with the same name may have left, so the first start finds no
  // saved timer.
  std::remove(store.c_str());
  // Each call is one start of the app: a new game on the same preference file and the same clock.
  // Only what was saved can pass from one call to the next.
  auto run = [&](auto body) {
    Game g;
    RegisterGameTypes(g.types());
    g.log().SetCapture(true);
    g.log().SetQuiet(true);
    g.SetClock(clock);
    g.SetPrefs(PreferenceStore::OpenFile(store, g.log()));
    GameObject& timersObject = g.CreateObject("Timers");
    timersObject.SetActive(false);
    TimeManager& timers = timersObject.AddComponent<TimeManager>();
    GameObject& wellObject = g.CreateObject("Well");
    wellObject.SetActive(false);
    wellObject.AddComponent<InventoryModule>().AddAmount({Oak, 10});
    WishingWell& well = wellObject.AddComponent<WishingWell>();
    well.timerNumber = 4;
    for (int i = 0; i < 5; ++i) {
      TimeWatcher w;
      w.timerID = i;
      // One hour in milliseconds for the well's timer.
      w.staticMsToWait = i == 4 ? 3600 * 1000.0f : 1e9f;
      if (i == 4) w.wishingWell = Handle<GameObject>(&wellObject);
      timers.timeWatcher.push_back(w);
    }
    // Both objects wake only now, the timers before the well, with the link between them already
    // in place.
    timersObject.SetActive(true);
    wellObject.SetActive(true);
    // A little over a second of play lets the timers compare the saved time with the clock before
    // the body looks at the well.
    for (int i = 0; i < 70; ++i) {
      clock->AdvanceSeconds(1.0 / 60.0);
      g.Frame(1.0 / 60.0);
    }
    body(well);
    g.SendQuit();  // the app closes: the store is saved
  };
  run([](WishingWell& well) {
    EXPECT_EQ(well.state, WellState::Inactive);
    // Starts the hour just before the app closes; no frame runs after it in this start.
    well.Activate(true);
  });
  // Five seconds beyond the hour, so the timer is clearly over at the next start.
  clock->AdvanceSeconds(3600 + 5);  // an hour later, with the app closed
  run([](WishingWell& well) {
    EXPECT_EQ(well.state, WellState::Ready);
    well.GetFree();  // taken: the timer runs again
    EXPECT_EQ(well.state, WellState::Active);
  });
  // The clock now stands before the moment the timer was last started. The elapsed time is
  // negative and must not count as finished.
  clock->AdvanceTicks(-3 * kTicksPerHour);  // the clock turned back before the new start
  run([](WishingWell& well) { EXPECT_EQ(well.state, WellState::Active) << "no second reward"; });
  std::remove(store.c_str());
}

TEST_F(Attractions, AWellWithAnEmptyPoolOrNoTimerIsReportedAndPaysNothing) {
  // No Timers call comes first, so the well finds no timer 4 and says so once.
  WishingWell& well = Well({}, /*isFree=*/true);
  Play(2);
  EXPECT_EQ(Warnings("has no timer 4"), 1);
  // Readiness is forced, because without a timer the well would not get there by itself.
  well.SetReady();
  well.GetFree();
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(Warnings("pool is empty"), 1);
}

TEST_F(Attractions, AWellPutUpAsABuildingGivesFromItsPoolNotFromWhatTheSiteStillNeeds) {
  Timers(60);
  GameObject& o = game.CreateObject("Well Site");
  o.SetActive(false);
  // The site's open needs and the well's pool are both resource stores on one object, so the well
  // has to pick the right one.
  o.AddComponent<BuildingBase>().AddAmount(std::vector<ResourceBase>{{Stone, 10}});
  o.AddComponent<InventoryModule>().AddAmount(std::vector<ResourceBase>{{Oak, 20}});
  WishingWell& well = o.AddComponent<WishingWell>();
  well.timerNumber = 4;
  o.SetActive(true);
  Play(2);
  well.SetReady();
  well.Gather();
  // 20 / 10 + 1 = 3 per stack: six stacks make 18, and 2 are left.
  EXPECT_EQ(Stacks(Oak), (std::vector<int>{3, 3, 3, 3, 3, 3, 2}));  // 20 in stacks of 20 / 10 + 1
  EXPECT_TRUE(Stacks(Stone).empty());
}

TEST_F(Attractions, TheLevelsZonesReachTheWellAndTheIslandByMethodName) {
  Timers(60);
  WishingWell& well = Well({{Oak, 5}}, /*isFree=*/false);
  FarmIsland& island = game.CreateObject("Island").AddComponent<FarmIsland>();
  Play(2);
  // A receiver, the method name sent to it, and whether it must report the name as known.
  struct Case {
    LevelEventReceiver* target;
    const char* method;
    bool understood;
  } cases[] = {{&well, "Use", true}, {&well, "HidePopup", true}, {&well, "ShowPopup", true},
               {&well, "Explode", false}, {&island, "ShowPopup", true}, {&island, "Use", false}};
  // The order matters, because the calls to the well build on each other. An unknown name returns
  // false, as "Use" does for the island.
  for (const Case& c : cases) EXPECT_EQ(c.target->ReceiveLevelEvent(c.method, ""), c.understood) << c.method;
  // "Use" started the timer and opened the popup, "HidePopup" closed it, "ShowPopup" opened it again.
  EXPECT_EQ(well.state, WellState::Active);
  EXPECT_TRUE(well.currentPopup);
}

// Adds a farm island with its popup, two teleport points and the texts it writes to.
class FarmIslandWorld : public Attractions {
 protected:
  FarmIsland& Island(float seconds) {
    GameObject& t = game.CreateTemplate("IslandPopup");
    t.AddComponent<RectTransform>();
    auto& popup = t.AddComponent<UIPopupFarmIsland>();
    AddButton(t, "ButtonAds", popup.buttonGetForAds);
    AddButton(t, "ButtonClose", popup.buttonClose);
    popup.textSeconds = Handle<Text>(&game.CreateTemplate("Seconds", &t.transform()).AddComponent<Text>());
    GameObject& o = game.CreateObject("FarmIsland");
    FarmIsland& island = o.AddComponent<FarmIsland>();
    island.templatePopup = Handle<GameObject>(&t);
    GameObject& enter = game.CreateObject("Enter");
    // Entry and exit lie far apart, so the player's position tells which teleport ran.
    enter.transform().SetPosition({100, 0, 100});
    GameObject& exit = game.CreateObject("Exit");
    exit.transform().SetPosition({5, 0, 5});
    island.teleportEnterPosition = Handle<GameObject>(&enter);
    island.teleportExitPosition = Handle<GameObject>(&exit);
    island.textIslandTimer = Handle<Text>(&game.CreateObject("IslandTimer").AddComponent<Text>());
    island.textCooldown = Handle<Text>(&game.CreateObject("Cooldown").AddComponent<Text>());
    island.portalEffect = Handle<GameObject>(&game.CreateObject("Portal"));
    // Length of the stay in seconds; the popup text is made from it.
    island.islandTimeDefault = seconds;
    return island;
  }
  Vec3 PlayerAt() { return inventory->transform().position(); }
};

TEST_F(FarmIslandWorld, TheIslandHoldsThePlayerForItsTimeThenCoolsDown) {
  adsService->rewardedReady = true;
  FarmIsland& island = Island(30);
  island.ShowPopup();
  ASSERT_TRUE(island.currentPopup);
  EXPECT_EQ(island.currentPopup->textSeconds->text, "FOR 30 SECONDS");
  island.currentPopup->buttonGetForAds->Click();
  EXPECT_EQ(ads->placement, "farm_island");
  Play(1);
  // The click alone does not move the player; only the confirmed ad does.
  EXPECT_FALSE(island.playerInside);
  ConfirmAd("farm_island");
  EXPECT_TRUE(island.playerInside);
  EXPECT_EQ(PlayerAt(), (Vec3{100, 0, 100}));
  EXPECT_FALSE(island.portalEffect->activeSelf());
  Play(1);
  // After one frame 29.98 s remain, and the text drops the fraction.
  EXPECT_EQ(island.textIslandTimer->text, "29s");
  // Teleported out on the first frame in which 30 s have passed.
  int frames = 1;
  // Counts on from the frame already played. The limit of 40 s ends the loop if the island does
  // not let the player go.
  while (island.playerInside && frames < 60 * 40) {
    Play(1);
    ++frames;
  }
  // 30 s at 60 frames a second.
  EXPECT_EQ(frames, 1800);
  EXPECT_EQ(island.textIslandTimer->text, "0s");
  EXPECT_EQ(PlayerAt(), (Vec3{5, 0, 5}));

  // The portal cools down for 600 s from entering; the popup is refused meanwhile.
  EXPECT_TRUE(island.isOnCooldown);
  // Asked for during the cool-down, the popup must not open.
  island.ShowPopup();
  EXPECT_FALSE(island.currentPopup);
  // 1800 + 34260 = 36060 frames since entering, or 601 s, one past the cool-down. Frames leaves
  // the device clock still, so this wait runs on game time.
  for (int i = 0; i < 60 * 571; ++i) Frames(1);
  EXPECT_FALSE(island.isOnCooldown);
  EXPECT_TRUE(island.portalEffect->activeSelf());
  island.ShowPopup();
  EXPECT_TRUE(island.currentPopup);
}

TEST_F(FarmIslandWorld, ClosingThePopupAsksForTheInterstitialAndTheAdDoesNot) {
  FarmIsland& island = Island(30);
  island.ShowPopup();
  // Going for the ad also ends the popup, but must not ask for the interstitial that belongs to
  // the close button.
  island.currentPopup->buttonGetForAds->Click();
  EXPECT_NE(ads->placement, "close_farm_island");
  // A frame passes before the popup is opened a second time.
  Frames(1);
  island.ShowPopup();
  island.currentPopup->buttonClose->Click();
  EXPECT_EQ(ads->placement, "close_farm_island");
}

TEST_F(Attractions, TheCannonFiresAtItsIntervalAlongItsFacing) {
  GameObject& missileTemplate = game.CreateTemplate("CannonBall");
  missileTemplate.AddComponent<MissileBase>();
  GameObject& o = game.CreateObject("Cannon");
  // A turn of 90 degrees about y points the cannon along +x, so a shot that ignored the facing
  // would show up in z.
  o.transform().SetRotation(Quat::Euler({0, 90, 0}));
  BuildingCannonModule& cannon = o.AddComponent<BuildingCannonModule>();
  cannon.templateMissile = Handle<GameObject>(&missileTemplate);
  cannon.unitTeam = UnitTeam::Player;
  // Searches anew at each call, so the count includes missiles fired since the last one.
  auto missiles = [&] { return game.FindObjectsOfType<MissileBase>(); };
  cannon.Use();
  ASSERT_EQ(missiles().size(), 1u);
  MissileBase& ball = *missiles()[0];
  EXPECT_EQ(ball.UnitTeam(), UnitTeam::Player);
  EXPECT_FLOAT_EQ(ball.damage, 20);
  EXPECT_NEAR(ball.velocity.x, 10, 1e-3);  // facing +x at speed 1 × 10
  EXPECT_NEAR(ball.velocity.z, 0, 1e-3);
  // 60 frames are 1 s, half of the 2 s interval, so the next Use must fire nothing.
  for (int i = 0; i < 60; ++i) Frames(1);
  cannon.Use();  // 1 s later: still cooling down
  EXPECT_EQ(missiles().size(), 1u);
  // 60 + 66 = 126 frames, or 2.1 s since the first shot.
  for (int i = 0; i < 66; ++i) Frames(1);
  cannon.Use();  // 2.1 s after the first
  EXPECT_EQ(missiles().size(), 2u);
  // The second shot sets the cool-down back to about its full 2 s. A value above 1.9 shows that it
  // was restarted.
  EXPECT_LE(cannon.cooldownCurrent, 2.0f);
  EXPECT_GT(cannon.cooldownCurrent, 1.9f);
}

}  // namespace
}  // namespace isle::test

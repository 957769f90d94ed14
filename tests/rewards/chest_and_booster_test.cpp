// Ground chests and boosters through their popups: the free, ad and close paths, respawn, the
// rate-us prompt scheduled by the first free boost, the booster popup's wait for an ad.
#include "rewards_world.h"

namespace isle::test {
namespace {

using enum ResourceType;

// Adds popup lookups to the shared rewards world. Tests open a popup with Execute, press its
// buttons and confirm ads by hand, which separates asking for an ad from being paid for it.
class ChestAndBooster : public RewardsWorld {
 protected:
  // Gives null when no such popup is open, which tests use to check that one has closed.
  UIChestPopup* ChestPopup() { return game.FindObjectOfType<UIChestPopup>(); }
  UIPopupBooster* BoosterPopup() { return game.FindObjectOfType<UIPopupBooster>(); }
  // An unset handle counts as not shown. Only the button's own active flag is read, not whether
  // its parents are active.
  bool Shown(const Handle<Button>& b) { return b && b->gameObject().activeSelf(); }
  bool Paused() { return game.time().timeScale == 0; }
};

TEST_F(ChestAndBooster, AFreeChestMustBeTakenAndDropsItsContents) {
  // The last argument makes the chest free. Such a chest shows neither an ad button nor a close
  // button, so taking it is the only way out of the popup.
  ResourceGroundPack& pack = Chest({{Oak, 25}}, true);
  pack.Execute();
  UIChestPopup* popup = ChestPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->buttonGetFree));
  EXPECT_FALSE(Shown(popup->buttonGetForAds));
  EXPECT_FALSE(Shown(popup->buttonClose));
  pack.Execute();  // one popup per chest
  EXPECT_EQ(game.FindObjectsOfType<UIChestPopup>().size(), 1u);
  Frames(1);
  EXPECT_TRUE(Paused());
  popup->buttonGetFree->Click();
  // The chest is hidden by the click itself, before any item has landed.
  EXPECT_FALSE(pack.isActive);
  LandItems();
  EXPECT_EQ(inventory->GetAmount(Oak), 25);
  EXPECT_EQ(ChestPopup(), nullptr);
  EXPECT_FALSE(Paused());
  pack.Execute();  // a gathered chest offers nothing
  EXPECT_EQ(ChestPopup(), nullptr);
}

TEST_F(ChestAndBooster, TheAdButtonHidesTheChestAndPaysOnlyOnConfirmation) {
  // Set before the popup opens, so an ad is already available when the button is pressed.
  adsService->rewardedReady = true;
  ResourceGroundPack& pack = Chest({{Stone, 6}}, false);
  pack.Execute();
  UIChestPopup* popup = ChestPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->buttonGetForAds));
  EXPECT_TRUE(Shown(popup->buttonClose));
  EXPECT_FALSE(Shown(popup->buttonGetFree));
  popup->buttonGetForAds->Click();
  EXPECT_FALSE(pack.isActive);
  EXPECT_EQ(ads->placement, "chest");
  // Ten frames without a confirmation must drop nothing, even though the chest is already hidden.
  Frames(10);
  EXPECT_TRUE(Items().empty());
  ConfirmAd("chest");
  LandItems();
  EXPECT_EQ(inventory->GetAmount(Stone), 6);
  ConfirmAd("chest");  // paid once
  EXPECT_TRUE(Items().empty());
}

// Without a loaded ad the chest's ad button is greyed out, and an ad asked for all the same
// leaves the chest and the booster where they lie with nothing pending.
TEST_F(ChestAndBooster, WithoutALoadedAdTheChestAndTheBoosterStayAndNothingIsPending) {
  ResourceGroundPack& pack = Chest({{Stone, 6}}, false);
  pack.Execute();
  UIChestPopup* popup = ChestPopup();
  ASSERT_NE(popup, nullptr);
  Frames(1);
  EXPECT_FALSE(popup->buttonGetForAds->IsInteractable());
  // Called directly to get past the greyed-out button, so the chest's own check for a loaded ad is
  // what gets tested.
  pack.GetForAds();
  EXPECT_TRUE(pack.isActive);
  EXPECT_FALSE(rewards->HasReward());
  EXPECT_EQ(adsService->Count("show rewarded chest"), 0);
  EXPECT_TRUE(game.log().Contains("no rewarded ad is ready; the chest stays closed."));
  adsService->rewardedReady = true;
  // One frame is enough for the open popup to pick up the newly loaded ad; it need not be
  // reopened.
  Frames(1);
  EXPECT_TRUE(popup->buttonGetForAds->IsInteractable()) << "usable once an ad has loaded";

  adsService->rewardedReady = false;
  UnitBuffScriptable& d = BuffDefinition();
  PickableBuff& booster = Booster(false, &d);
  booster.GetForAds();
  EXPECT_TRUE(booster.isActive);
  EXPECT_FALSE(rewards->HasReward());
  // Nothing is pending after the refused request, so a confirmation arriving anyway must not grant
  // a buff.
  ConfirmAd("booster");
  EXPECT_TRUE(buffs->PlayerUniqueBuffs().empty());
}

TEST_F(ChestAndBooster, ClosingAChestAsksForTheInterstitialAndHidesIt) {
  ResourceGroundPack& pack = Chest({{Stone, 6}}, false);
  pack.Execute();
  // Closing gives the chest up: it is hidden without a reward. A booster closed the same way stays
  // where it is.
  ChestPopup()->buttonClose->Click();
  EXPECT_EQ(ads->placement, "close_chest");
  EXPECT_FALSE(pack.isActive);
  EXPECT_FALSE(rewards->HasReward());
}

TEST_F(ChestAndBooster, AFreeBoostHidesTheBoosterUntilItsRespawnAndSchedulesRateUsOnce) {
  RateUs& rateUs = game.CreateObject("RateUs").AddComponent<RateUs>();
  GameObject& prompt = game.CreateObject("RateUsPopup");
  // The prompt starts hidden, so that seeing it active later can only come from the schedule.
  prompt.SetActive(false);
  rateUs.rateUsPopup = &prompt;
  UnitBuffScriptable& d = BuffDefinition("Strength", 40);
  PickableBuff& booster = Booster(true, &d);
  booster.respawnAfterGather = true;
  booster.respawnTimer = 2;
  booster.Execute();
  UIPopupBooster* popup = BoosterPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->textSeconds->text, "FOR 40 SECONDS");
  EXPECT_FALSE(Shown(popup->buttonClose));
  popup->buttonGetFree->Click();
  EXPECT_FALSE(booster.isActive);
  EXPECT_EQ(buffs->PlayerUniqueBuffs().size(), 1u);
  EXPECT_EQ(game.prefs().GetInt(PickableBuff::kRateUsKey), 1);
  // 119 frames fall just short of the 2 s respawn time, and two more pass it.
  Frames(119);
  EXPECT_FALSE(booster.isActive);
  Frames(2);
  EXPECT_TRUE(booster.isActive);
  // A second free boost schedules nothing more.
  booster.Execute();
  BoosterPopup()->buttonGetFree->Click();
  // The 121 frames already run are subtracted, which puts this check 1770 frames or 29.5 s after
  // the first boost. The next 60 frames lead to 30.5 s. Had the second boost restarted the wait,
  // the prompt would come only after about 32 s and the last checks would fail.
  Frames(60 * 29 + 30 - 121);
  EXPECT_FALSE(prompt.activeSelf());
  Frames(60);
  EXPECT_TRUE(prompt.activeSelf());
  EXPECT_EQ(game.prefs().GetInt(RateUs::kKey), 1);
}

TEST_F(ChestAndBooster, AnAdBoostHidesAtOnceAndTheBuffArrivesOnlyOnConfirmation) {
  UnitBuffScriptable& d = BuffDefinition();
  PickableBuff& booster = Booster(false, &d);
  booster.Execute();
  UIPopupBooster* popup = BoosterPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->buttonGetForAds));
  EXPECT_FALSE(popup->buttonGetForAds->interactable);  // no ad loaded
  adsService->rewardedReady = true;  // loaded by the time the player taps
  popup->buttonGetForAds->Click();
  EXPECT_FALSE(booster.isActive);
  EXPECT_EQ(ads->placement, "booster");
  // Hiding the booster and granting the buff are separate steps: the tap does the first, the
  // confirmation the second.
  EXPECT_TRUE(buffs->PlayerUniqueBuffs().empty());
  ConfirmAd("booster");
  EXPECT_EQ(buffs->PlayerUniqueBuffs().size(), 1u);
  EXPECT_EQ(game.prefs().GetInt(PickableBuff::kRateUsKey), 0);  // only a free boost schedules it
}

TEST_F(ChestAndBooster, ClosingTheBoosterPopupKeepsTheBoosterAndWalkingInReopensIt) {
  UnitBuffScriptable& d = BuffDefinition();
  PickableBuff& booster = Booster(false, &d);
  booster.Execute();
  BoosterPopup()->buttonClose->Click();
  Frames(1);
  EXPECT_TRUE(booster.isActive);
  EXPECT_EQ(BoosterPopup(), nullptr);
  EXPECT_NE(ads->placement, "close_booster");  // no rewarded ad ready: no interstitial
  booster.Execute();
  // The booster is still active after closing, so a second Execute has to open a new popup.
  EXPECT_NE(BoosterPopup(), nullptr);
}

TEST_F(ChestAndBooster, TheBoosterPopupCountsTheWaitForAnAdDown) {
  UnitBuffScriptable& d = BuffDefinition();
  Booster(false, &d).Execute();
  UIPopupBooster* popup = BoosterPopup();
  EXPECT_EQ(popup->btnForAdsText->text, "Loading ad: 10");
  EXPECT_EQ(popup->btnCloseText->text, "Try later");
  // The frame at which each text first shows; one wait step per second of unscaled time.
  struct Step {
    double seconds;
    const char* text;
  };
  int frame = 0;
  // The count goes from 10 to 0 in ten one-second steps, and the closing text needs an eleventh.
  for (const Step& s : {Step{1, "Loading ad: 9"}, Step{10, "Loading ad: 0"}, Step{11, "Please try later"}}) {
    // The frame count runs on across the steps, so each time is measured from the opening. The
    // limit of 720 frames, 12 s, ends the loop if a text never appears.
    while (popup->btnForAdsText->text != s.text && frame < 60 * 12) {
      Frames(1);
      ++frame;
    }
    EXPECT_NEAR(frame / 60.0, s.seconds, 0.1) << s.text;
  }
  // The game stayed paused throughout, so the countdown can't have been running on scaled time.
  EXPECT_TRUE(Paused());
}

TEST_F(ChestAndBooster, ABoosterWithoutABuffOffersNothingAndSaysSoOnce) {
  // Even a free booster opens no popup without a definition; it stays in place and leaves one
  // warning.
  PickableBuff& booster = Booster(true, nullptr);
  booster.Execute();
  EXPECT_EQ(BoosterPopup(), nullptr);
  EXPECT_TRUE(booster.isActive);
  EXPECT_EQ(Warnings("the booster has no buff to offer."), 1);
  EXPECT_TRUE(buffs->PlayerUniqueBuffs().empty());
}

TEST_F(ChestAndBooster, BoosterSaveDataRestoresShownOrHidden) {
  struct Case {
    bool saved, respawn, shown;
  };
  UnitBuffScriptable& d = BuffDefinition();
  // Same rule as for chests: saved as hidden, it stays hidden only when it does not respawn, and
  // buffCore has to agree with the value that would be saved next.
  for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
    PickableBuff& booster = Booster(true, &d);
    booster.respawnAfterGather = c.respawn;
    booster.SetSaveData(c.saved);
    EXPECT_EQ(booster.GetSaveData(), c.shown);
    EXPECT_EQ(booster.buffCore->activeSelf(), c.shown);
  }
}

}  // namespace
}  // namespace isle::test

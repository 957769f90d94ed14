// The rate-us prompt (once per installation), the HUD's buff strip and the information popup.
#include "rewards_world.h"

#include "platform/services/UrlOpener.h"
#include "ui/UIPopupCustomInfo.h"
#include "ui/hud/UIBoostTab.h"

namespace isle::test {
namespace {

// Checks three pieces of interface through state they leave behind: active flags, time scale,
// texts, recorded links and the last requested ad placement. The rate prompt runs in games of its
// own, because a restart is modelled by a second Game that receives nothing but the stored
// preference. The buff strip and the information popup use the fixture's game, with their slots
// and texts built by hand and frames run before the results are read.
class RateUsAndHud : public RewardsWorld {
 protected:
  // The popup object is switched off before it is handed over, so a later active flag can only
  // come from ShowRateUs.
  RateUs& Prompt(Game& g) {
    RateUs& r = g.CreateObject("RateUs").AddComponent<RateUs>();
    GameObject& popup = g.CreateObject("RateUsPopup");
    popup.SetActive(false);
    r.rateUsPopup = &popup;
    return r;
  }
};

TEST_F(RateUsAndHud, TheRatePromptShowsOnceAndNeverAgainAfterRateOrCloseEvenAfterARestart) {
  // Each way of leaving the prompt gets a fresh Game, so the flag stored by the first round cannot
  // hide the prompt in the second.
  for (bool rate : {false, true}) {
    SCOPED_TRACE(rate ? "rate" : "close");
    Game run;
    RegisterGameTypes(run.types());
    run.log().SetQuiet(true);
    RateUs& r = Prompt(run);
    r.ShowRateUs();
    EXPECT_TRUE(r.rateUsPopup->activeSelf());
    EXPECT_EQ(run.time().timeScale, 0);
    if (rate)
      r.GoToRateUs();
    else
      r.CloseRateUs();
    EXPECT_FALSE(r.rateUsPopup->activeSelf());
    EXPECT_EQ(run.time().timeScale, 1);
    r.ShowRateUs();
    EXPECT_FALSE(r.rateUsPopup->activeSelf());
    auto* opener = dynamic_cast<RecordingUrlOpener*>(&UrlService::Of(run).opener());
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->urls().size(), rate ? 1u : 0u);

    // The next start carries the stored flag.
    Game restarted;
    RegisterGameTypes(restarted.types());
    restarted.log().SetQuiet(true);
    // Just this one key is copied, so a prompt that stays hidden in the second game proves the
    // preference alone decides it.
    restarted.prefs().SetInt(RateUs::kKey, run.prefs().GetInt(RateUs::kKey));
    RateUs& again = Prompt(restarted);
    again.ShowRateUs();
    EXPECT_FALSE(again.rateUsPopup->activeSelf());
  }
}

TEST_F(RateUsAndHud, TheBuffStripShowsTheFirstBuffsWithTheirSecondsLeft) {
  UIBoostTab& tab = game.CreateObject("BoostTab").AddComponent<UIBoostTab>();
  std::vector<UIBoostItem*> slots;
  for (int i = 0; i < 3; ++i) {
    GameObject& o = game.CreateObject("Slot " + std::to_string(i), &tab.transform());
    UIBoostItem& item = o.AddComponent<UIBoostItem>();
    item.imageIcon = &o.AddComponent<Image>();
    item.textTime = &game.CreateObject("Time", &o.transform()).AddComponent<Text>();
    tab.boostItems.emplace_back(&item);
    slots.push_back(&item);
  }
  // Buff i lasts 10.5 + i seconds. The half second keeps the two frames below from crossing a
  // whole second: the first buff has about 10.47 s left and its label, rounded up, reads 11s.
  for (int i = 0; i < 5; ++i) buffs->AddBuff(BuffDefinition("Buff " + std::to_string(i), 10.5f + i).BuffData());
  Frames(2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(slots[i]->gameObject().activeSelf());
    EXPECT_EQ(slots[i]->buff, buffs->PlayerUniqueBuffs()[static_cast<size_t>(i)]);
    EXPECT_EQ(slots[i]->textTime->text, std::to_string(11 + i) + "s");
  }
  // The first buff runs out: the others move up and the last slot empties.
  Frames(60 * 11);
  // About 11.03 s have passed: more than the first buff's 10.5 s, less than the second's 11.5 s,
  // so exactly one of five is gone. Four more seconds pass the longest, 14.5 s.
  EXPECT_EQ(buffs->PlayerUniqueBuffs().size(), 4u);
  EXPECT_EQ(slots[0]->buff, buffs->PlayerUniqueBuffs()[0]);
  Frames(60 * 4);
  EXPECT_TRUE(buffs->PlayerUniqueBuffs().empty());
  for (UIBoostItem* s : slots) EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST_F(RateUsAndHud, AFlaggedInfoPopupAsksForTheInterstitialWheneverItIsDestroyed) {
  for (bool flagged : {true, false}) {
    // Both rounds share one ads front, so the placement of the flagged round must be wiped or the
    // unflagged round would read it as its own.
    ads->placement.clear();
    GameObject& o = game.CreateObject("Info");
    auto& info = o.AddComponent<UIPopupCustomInfo>();
    info.textHeader = &game.CreateObject("Header", &o.transform()).AddComponent<Text>();
    info.textTooltip = &game.CreateObject("Tooltip", &o.transform()).AddComponent<Text>();
    info.showInterstitialOnClose = flagged;
    info.SetStats("Chests", "Open them for free or for an ad.");
    EXPECT_EQ(info.textHeader->text, "Chests");
    EXPECT_EQ(info.textTooltip->text, "Open them for free or for an ad.");
    game.Destroy(o);  // not through its close button
    Frames(1);
    EXPECT_EQ(ads->placement, flagged ? "custom_popup" : "");
  }
}

}  // namespace
}  // namespace isle::test

// The cards window: the HUD button and its badge, the texts and buttons of the tiers, the
// button's shake cool-down, and the button's state across restarts of the game.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "game_registration.h"
#include "items/Cards.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/CardsUI.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kDmg = 0, kCrit = 1;
constexpr int kCommon = 0, kRare = 1, kEpic = 3;

// A level with the card keeper and a window laid out as the game screen has it: the HUD
// button (hidden) with badge and hint, the window (closed) and the rest of the interface.
struct CardsWindowLevel {
  // The store goes in before the first component is added, so that cards and window start from
  // what an earlier level saved. Called without a store, the level keeps the one the game came
  // with.
  explicit CardsWindowLevel(std::unique_ptr<PreferenceStore> store = nullptr) {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    if (store) game.SetPrefs(std::move(store));
    cards = &game.CreateObject("Cards").AddComponent<Cards>();
    // Both lists decide the numbers the tests expect. A tier's buff is its base times its stage
    // plus one: rare at stage 1 gives 10 * 2 = 20, at stage 2 it gives 30. The second list is
    // indexed by stage, not by tier: 2 cards for the first upgrade, 5 for the second, 8 for the
    // third.
    cards->baseBuff = {5, 10, 20, 40};
    cards->cardsAmountToUpgrade = {2, 5, 8};

    GameObject& root = game.CreateObject("CardsWindow");
    // The root stays inactive while the window's fields are filled, so the component does not
    // start with empty lists. Turning it on further down is what starts it, and the one frame
    // after that lets it settle before a test looks.
    root.SetActive(false);
    ui = &root.AddComponent<CardsUI>();
    auto object = [&](const char* name, bool active) {
      GameObject& o = game.CreateObject(name, &root.transform());
      o.AddComponent<RectTransform>();
      o.SetActive(active);
      return &o;
    };
    GameObject* hud = object("CardsButton", false);
    hudButton = &hud->AddComponent<Button>();
    ui->cardWindowBtn = hud;
    ui->upgradeSignal = object("Badge", false);
    ui->arrowHint = object("Hint", false);
    ui->CameraCanvas = object("CameraCanvas", false);
    ui->ArtsWindow = object("ArtsWindow", false);
    ui->otherUI = object("Hud", true);
    GameObject* close = object("Close", true);
    ui->buttonClose = &close->AddComponent<Button>();
    // The order of the pushes matters: tiers are appended from 0 to 3, so a tier's number is its
    // index in the four lists of its type.
    for (int type = 0; type < 4; ++type) {
      ui->fullTypeBuffObject.emplace_back(object("Total", true));
      ui->fullTypeBuffText.emplace_back(&object("TotalText", true)->AddComponent<Text>());
      for (int tier = 0; tier < 4; ++tier) {
        Markers(type).emplace_back(object("Marker", false));
        BuffTexts(type).emplace_back(&object("Buff", true)->AddComponent<Text>());
        AmountTexts(type).emplace_back(&object("Amount", true)->AddComponent<Text>());
        Buttons(type).emplace_back(&object("Upgrade", true)->AddComponent<Button>());
      }
    }
    root.SetActive(true);
    game.Frame(kStep);
  }

  // Maps a type number to the window's own list. The array is a temporary, but it holds just
  // pointers, so the returned reference stays good as long as the window lives. The type must be 0
  // to 3, as the index is not checked; the three accessors below work the same way.
  std::vector<Handle<GameObject>>& Markers(int type) {
    auto* lists = std::array{&ui->firstSignalTypeTierBtn, &ui->secondSignalTypeTierBtn, &ui->therdSignalTypeTierBtn,
                             &ui->fourthSignalTypeTierBtn}[static_cast<size_t>(type)];
    return *lists;
  }
  std::vector<Handle<Text>>& BuffTexts(int type) {
    return *std::array{&ui->firstTypeTierBuffText, &ui->secondTypeTierBuffText, &ui->therdTypeTierBuffText,
                       &ui->fourthTypeTierBuffText}[static_cast<size_t>(type)];
  }
  std::vector<Handle<Text>>& AmountTexts(int type) {
    return *std::array{&ui->firstTypeTierCardsAmountText, &ui->secondTypeTierCardsAmountText,
                       &ui->therdTypeTierCardsAmountText, &ui->fourthTypeTierCardsAmountText}[static_cast<size_t>(type)];
  }
  std::vector<Handle<Button>>& Buttons(int type) {
    return *std::array{&ui->upgradeFirstTypeTierBtn, &ui->upgradeSecondTypeTierBtn, &ui->upgradeTherdTypeTierBtn,
                       &ui->upgradeFourthTypeTierBtn}[static_cast<size_t>(type)];
  }
  // Looks at the object's own switch and not at its parents, so a badge inside a closed window
  // would still count as shown. An empty handle counts as hidden.
  bool Shown(const Handle<GameObject>& o) const { return o.get() && o->activeSelf(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }

  // The game owns the objects; the pointers below are views into it and end with it.
  Game game;
  Cards* cards = nullptr;
  CardsUI* ui = nullptr;
  Button* hudButton = nullptr;
};

TEST(CardsWindow, ThePickupThatMakesATierUpgradableShowsTheBadgeAndOpeningClearsIt) {
  CardsWindowLevel level;
  level.cards->CollectCard(kDmg, kCommon);
  EXPECT_TRUE(level.Shown(level.ui->cardWindowBtn)) << "the first card shows the HUD button";
  EXPECT_TRUE(level.Shown(level.ui->arrowHint));
  EXPECT_FALSE(level.Shown(level.ui->upgradeSignal)) << "1 of 2: nothing to upgrade yet";
  level.cards->CollectCard(kDmg, kCommon);
  EXPECT_TRUE(level.Shown(level.ui->upgradeSignal));
  // The fallback is the opposite of the expected value, here and in the later check after opening.
  // A key that was never written would therefore fail the test instead of passing by default.
  EXPECT_EQ(level.game.prefs().GetInt(CardsUI::kUpgradeSignalStateKey, 0), 1);

  level.hudButton->Click();
  EXPECT_TRUE(level.ui->IsOpen());
  EXPECT_TRUE(level.Shown(level.ui->ArtsWindow));
  EXPECT_FALSE(level.Shown(level.ui->otherUI));
  EXPECT_FALSE(level.Shown(level.ui->upgradeSignal));
  EXPECT_FALSE(level.Shown(level.ui->arrowHint));
  EXPECT_EQ(level.game.prefs().GetInt(CardsUI::kUpgradeSignalStateKey, 1), 0);
  level.ui->buttonClose->Click();
  EXPECT_FALSE(level.ui->IsOpen());
  EXPECT_TRUE(level.Shown(level.ui->otherUI));

  // Still upgradable, but the badge waits for the next pickup that finds an upgradable tier.
  EXPECT_FALSE(level.Shown(level.ui->upgradeSignal));
  // This card is the first of its tier, 1 of 2, so it makes nothing upgradable itself. The badge
  // returns because the pickup finds the common damage tier still at 2 of 2.
  level.cards->CollectCard(kCrit, kEpic);
  EXPECT_TRUE(level.Shown(level.ui->upgradeSignal));
}

TEST(CardsWindow, TheTiersShowTheirPercentageTheirCountAndAnUpgradeButtonOnlyWhenItPays) {
  CardsWindowLevel level;
  // Writing the stage straight into the store skips the first upgrade. The tier then asks for 5
  // cards, and the three collected below leave it two short.
  level.game.prefs().SetInt("critdmg_rare_card_stage", 1);
  for (int i = 0; i < 3; ++i) level.cards->CollectCard(kCrit, kRare);
  level.hudButton->Click();
  EXPECT_EQ(level.BuffTexts(kCrit)[kRare]->text, "+20% crit dmg");
  EXPECT_EQ(level.AmountTexts(kCrit)[kRare]->text, "3 / 5");
  EXPECT_FALSE(level.Buttons(kCrit)[kRare]->interactable);
  // The total equals the rare tier's 20 because no other crit tier has been collected; a locked
  // tier adds nothing, whatever its base buff.
  EXPECT_EQ(level.ui->fullTypeBuffText[kCrit]->text, "+20%");
  EXPECT_TRUE(level.Shown(level.Markers(kCrit)[kRare])) << "unlocked";
  EXPECT_FALSE(level.Shown(level.Markers(kCrit)[kCommon])) << "never collected";
  EXPECT_EQ(level.AmountTexts(kDmg)[kCommon]->text, "0 / 2");
  EXPECT_EQ(level.BuffTexts(kDmg)[kCommon]->text, "+0% dmg");

  for (int i = 0; i < 2; ++i) level.cards->CollectCard(kCrit, kRare);
  // The window was already open when the last two cards came in, so the test asks for the refresh
  // itself before it reads the texts.
  level.ui->UIFullUpdate();
  EXPECT_EQ(level.AmountTexts(kCrit)[kRare]->text, "5 / 5");
  ASSERT_TRUE(level.Buttons(kCrit)[kRare]->interactable);
  // The row's button upgrades its own type, whatever type was chosen before.
  level.cards->ChooseUpgradeType(kDmg);
  level.Buttons(kCrit)[kRare]->Click();
  // One click moves several values together: the stage goes from 1 to 2, the five cards are spent,
  // the buff becomes 10 * 3 = 30 and the next price is 8. With 0 of 8 cards the button locks
  // again.
  EXPECT_EQ(level.game.prefs().GetInt("critdmg_rare_card_stage", 0), 2);
  EXPECT_EQ(level.BuffTexts(kCrit)[kRare]->text, "+30% crit dmg");
  EXPECT_EQ(level.AmountTexts(kCrit)[kRare]->text, "0 / 8");
  EXPECT_FALSE(level.Buttons(kCrit)[kRare]->interactable);
  EXPECT_EQ(level.ui->fullTypeBuffText[kCrit]->text, "+30%");
  // A lower bound, so that other tweens running at this moment do not break the test.
  EXPECT_GE(TweenSystem::Of(level.game).ActiveCount(), 2) << "the marker and the total shake";

  // At the top of its stages a tier says so.
  level.game.prefs().SetInt("critdmg_rare_card_stage", 3);
  level.ui->UIFullUpdate();
  EXPECT_EQ(level.AmountTexts(kCrit)[kRare]->text, "0 / MAX");
}

TEST(CardsWindow, TwoPickupsWithinTheCoolDownShakeTheButtonOnce) {
  CardsWindowLevel level;
  TweenSystem& tweens = TweenSystem::Of(level.game);
  level.cards->CollectCard(kDmg, kCommon);
  // Exactly one tween runs in this level at this point, which lets the count of active tweens
  // stand for the button's shake.
  EXPECT_EQ(tweens.ActiveCount(), 1);
  EXPECT_TRUE(level.ui->animWinBtnDelay);
  level.Frames(30);  // 0.5 s
  level.cards->CollectCard(kDmg, kRare);
  // 30 + 33 frames make 63, or 1.05 s. Had the second pickup started a shake at 0.5 s, it would
  // run until 1.5 s and the count would still be 1. The delay flag outlasts the shake, so it must
  // still be set here.
  level.Frames(33);  // 1.05 s after the first: its 1 s shake is over, and none began again
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_TRUE(level.ui->animWinBtnDelay);
  // 69 frames in all are 1.15 s, beyond the end of the cool-down with a few frames to spare for
  // rounding.
  level.Frames(6);  // past 1.1 s
  EXPECT_FALSE(level.ui->animWinBtnDelay);
  level.cards->CollectCard(kDmg, kRare);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST(CardsWindow, TheHudButtonStaysHiddenUntilTheFirstCardAcrossRestarts) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's store. Removing
  // the directory first clears what an aborted run with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("isle_cards_window_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string path = (dir / "prefs.db").string();
  // Declared ahead of the levels because each store is opened with it, so it outlives them.
  Log log;
  // One call stands for one launch of the game. Each block below ends its level before the next
  // one opens the same path, and saves first so that the next launch finds the state.
  auto start = [&] {
    auto level = std::make_unique<CardsWindowLevel>(PreferenceStore::OpenFile(path, log));
    level->Frames(1);
    return level;
  };
  {
    auto level = start();
    EXPECT_FALSE(level->Shown(level->ui->cardWindowBtn));
    level->game.prefs().Save();
  }
  {
    auto level = start();
    EXPECT_FALSE(level->Shown(level->ui->cardWindowBtn)) << "no card yet after a restart either";
    level->cards->CollectCard(kDmg, kCommon);
    // The second card completes 2 of 2 and raises the badge, which gives the next launch a badge
    // state to restore.
    level->cards->CollectCard(kDmg, kCommon);
    level->game.prefs().Save();
  }
  {
    auto level = start();
    EXPECT_TRUE(level->Shown(level->ui->cardWindowBtn));
    EXPECT_TRUE(level->Shown(level->ui->upgradeSignal)) << "the badge as it was left";
    EXPECT_EQ(level->cards->CurrentCardAmount(kDmg, kCommon), 2) << "card state lives in the store";
    // Common damage at stage 0 gives its plain base buff of 5; collecting cards without upgrading
    // does not raise it.
    EXPECT_EQ(level->cards->CurrentCardBuff(kDmg, kCommon), 5);
    // Opening the window clears the badge, and the save that follows carries the cleared state
    // into the last launch.
    level->hudButton->Click();
    level->game.prefs().Save();
  }
  {
    auto level = start();
    EXPECT_TRUE(level->Shown(level->ui->cardWindowBtn));
    EXPECT_FALSE(level->Shown(level->ui->upgradeSignal)) << "opened: the badge stays cleared";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace isle

// The shipped main level's cards: its card keeper and rules, the dropped card with a look for
// every type and tier and a burst for every tier, the player's artifacts, and the cards window
// wired to every slot; a card collected there shows up in the window.
#include <gtest/gtest.h>

#include "game_registration.h"
#include "items/ArtifactsModule.h"
#include "items/Cards.h"
#include "items/LootCards.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "player/Player.h"
#include "ui/CardsUI.h"

namespace isle {
namespace {

// Loads Map_1 itself and checks its wiring first, then sends one card through collection, the HUD
// button and the window. ASSERT is used where later lines index or dereference what was checked,
// since they would crash on a missing object; EXPECT lets the remaining checks go on.
TEST(ShippedCards, Map1HasTheCardRulesTheDroppedCardAndAWindowWiredToEverySlot) {
  Game game;
  RegisterGameTypes(game.types());
  game.log().SetQuiet(true);
  game.prefs().SetInt("playerWasChosen", 1);  // a later start: no character choice over the interface
  ASSERT_TRUE(game.scenes().LoadNow("Map_1"));
  for (int i = 0; i < 3; ++i) game.Frame(1.0 / 60);

  Cards* cards = Cards::instance(game);
  ASSERT_NE(cards, nullptr);
  ASSERT_EQ(cards->baseBuff.size(), 4u);
  // Starts at 1 because each entry is compared with the one before it. The comparison is strict,
  // so two equal neighbouring tiers fail too.
  for (size_t i = 1; i < cards->baseBuff.size(); ++i) EXPECT_GT(cards->baseBuff[i], cards->baseBuff[i - 1]);
  // Entry 0 is read again near the end to build the expected amount text, so an empty list has to
  // stop the test here.
  ASSERT_FALSE(cards->cardsAmountToUpgrade.empty());
  for (int need : cards->cardsAmountToUpgrade) EXPECT_GE(need, 1);
  EXPECT_GT(cards->mobTierLootCoef, 0);

  ASSERT_TRUE(cards->cardTemplate);
  const LootCards* loot = cards->cardTemplate->GetComponent<LootCards>();
  ASSERT_NE(loot, nullptr);
  const Collider* trigger = cards->cardTemplate->GetComponent<Collider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger());
  EXPECT_NE(cards->cardTemplate->GetComponent<Rigidbody>(), nullptr);
  EXPECT_FALSE(loot->hardTierActive);
  // Four lists of four looks make sixteen objects, and a handle left unset in the scene counts as
  // false.
  for (const auto* looks : {&loot->artsOne, &loot->artsTwo, &loot->artsThree, &loot->artsFour}) {
    ASSERT_EQ(looks->size(), 4u);
    for (const Handle<GameObject>& look : *looks) EXPECT_TRUE(look);
  }
  ASSERT_EQ(loot->explosionVfx.size(), 4u);
  for (const Handle<GameObject>& vfx : loot->explosionVfx) EXPECT_TRUE(vfx);

  Player* player = Player::Instanse(game);
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->ArtModule(), nullptr);

  CardsUI* ui = CardsUI::Instanse(game);
  ASSERT_NE(ui, nullptr);
  // Types and tiers count from zero, as in the CollectCard call below: (1, 2) is the second type's
  // third tier.
  for (int type = 0; type < 4; ++type)
    for (int tier = 0; tier < 4; ++tier) EXPECT_NE(ui->UpgradeButton(type, tier), nullptr) << type << " " << tier;
  for (const auto* markers : {&ui->firstSignalTypeTierBtn, &ui->secondSignalTypeTierBtn, &ui->therdSignalTypeTierBtn,
                              &ui->fourthSignalTypeTierBtn}) {
    ASSERT_EQ(markers->size(), 4u);
    // The handle is tested before it is dereferenced, so an unwired marker is reported as a
    // failure and does not crash the test.
    for (const Handle<GameObject>& m : *markers) EXPECT_TRUE(m && !m->activeSelf()) << "locked until collected";
  }
  for (const auto* texts : {&ui->firstTypeTierBuffText, &ui->secondTypeTierCardsAmountText, &ui->therdTypeTierBuffText,
                            &ui->fourthTypeTierCardsAmountText, &ui->fullTypeBuffText}) {
    ASSERT_EQ(texts->size(), 4u);
    for (const Handle<Text>& t : *texts) EXPECT_TRUE(t);
  }
  ASSERT_EQ(ui->fullTypeBuffObject.size(), 4u);
  ASSERT_TRUE(ui->buttonClose);
  ASSERT_TRUE(ui->cardWindowBtn && ui->upgradeSignal && ui->arrowHint && ui->otherUI && ui->ArtsWindow);
  Button* hud = ui->cardWindowBtn->GetComponent<Button>();
  ASSERT_NE(hud, nullptr);
  // Checked before the collection, so that the active button seen afterwards can be put down to
  // CollectCard.
  EXPECT_FALSE(ui->cardWindowBtn->activeSelf()) << "no card collected yet";
  EXPECT_FALSE(ui->IsOpen());

  // The first card brings the HUD button up; the window shows what was collected.
  cards->CollectCard(1, 2);
  // activeInHierarchy also requires the parents to be active; activeSelf reads just the object's
  // own flag.
  EXPECT_TRUE(ui->cardWindowBtn->activeInHierarchy());
  EXPECT_TRUE(ui->arrowHint->activeSelf());
  // Opening through the click tests the button's wiring as well as the window.
  hud->Click();
  EXPECT_TRUE(ui->IsOpen());
  EXPECT_TRUE(ui->ArtsWindow->activeInHierarchy());
  EXPECT_FALSE(ui->otherUI->activeSelf());
  EXPECT_EQ(ui->secondTypeTierBuffText[2]->text, "+20% crit dmg");
  // One card is held out of the number the first upgrade needs: if that entry were 5, the text
  // would read "1 / 5".
  EXPECT_EQ(ui->secondTypeTierCardsAmountText[2]->text, "1 / " + std::to_string(cards->cardsAmountToUpgrade[0]));
  // The total is indexed by type alone. With a single card collected it equals that card's own
  // 20%.
  EXPECT_EQ(ui->fullTypeBuffText[1]->text, "+20%");
  EXPECT_TRUE(ui->secondSignalTypeTierBtn[2]->activeSelf());
  ui->buttonClose->Click();
  EXPECT_FALSE(ui->IsOpen());
  EXPECT_TRUE(ui->otherUI->activeSelf());
}

}  // namespace
}  // namespace isle

// The player and the cards: the damage and critical-damage cards reach the composed stats
// through the artifacts module, and monsters drop cards only from level 8 on.
#include "frame/base/GameEvents.h"
#include "items/Cards.h"
#include "items/LootCards.h"
#include "player_fixture.h"

namespace isle::testing {
namespace {

class PlayerCards : public PlayerLevelTest {
 protected:
  Cards& Keeper() {
    auto& cards = game.CreateObject("Cards").AddComponent<Cards>();
    cards.baseBuff = {5, 10, 20, 40};
    cards.cardsAmountToUpgrade = {1, 1};
    auto& card = game.CreateTemplate("Card");
    card.AddComponent<LootCards>();
    cards.cardTemplate = &card;
    return cards;
  }
};

TEST_F(PlayerCards, DamageAndCritCardsRaiseTheComposedStatsAtTheEndOfTheFrame) {
  Cards& cards = Keeper();
  Frames(1);
  ASSERT_FLOAT_EQ(unit->unitStatsDefault.attackDamage, 10);
  cards.CollectCard(0, 1);  // rare damage: +10 %
  EXPECT_TRUE(stats->updateStatsOnNextFrame) << "recomposed late in the frame, not at once";
  EXPECT_FLOAT_EQ(unit->unitStatsDefault.attackDamage, 10);
  Frames(1);
  EXPECT_NEAR(arts->dmg, 0.1f, 1e-6);
  EXPECT_NEAR(unit->unitStatsDefault.attackDamage, 11, 1e-4);
  EXPECT_NEAR(unit->unitStatsCurrent.attackDamage, 11, 1e-4);

  cards.CollectCard(1, 2);  // legendary critical damage: +20 %
  Frames(1);
  EXPECT_NEAR(unit->unitStatsDefault.critMultiplier, 2.4f, 1e-4);
  EXPECT_EQ(unit->unitStatsDefault.health, 100) << "a card touches only its own stat";

  // Upgraded: rare damage at stage 1 is +20 %; the fractions add to an item's.
  cards.ChooseUpgradeType(0);
  cards.UpgradeCard(1);
  items->bonusStatsMultipliers.attackDamage = 0.2f;
  items->OnItemChange.Invoke();
  Frames(1);
  EXPECT_NEAR(unit->unitStatsDefault.attackDamage, 10 * (1 + 0.2f + 0.2f), 1e-4);
  const UnitStats record = arts->GetUnitStats();
  EXPECT_NEAR(record.attackDamage, 0.2f, 1e-6);
  EXPECT_NEAR(record.critMultiplier, 0.2f, 1e-6);
  EXPECT_EQ(record.attackSpeed + record.health + record.armor + record.critChanse, 0);
}

TEST_F(PlayerCards, MonstersDropCardsOnlyFromLevelEightOn) {
  Keeper();
  auto kill = [&] {
    // Tier 9 drops for certain, so only the level decides.
    GameEvents::Raise(game, UnitKilled{.raiser = "Goblin", .position = {2, 0, 3}, .mobTier = 9});
    Frames(1);
    return game.FindObjectsOfType<LootCards>().size();
  };
  experience->SetLevel(7);
  EXPECT_EQ(kill(), 0u);
  experience->SetLevel(8);
  EXPECT_EQ(kill(), 1u);
  EXPECT_EQ(kill(), 2u);
}

TEST_F(PlayerCards, ALevelWithoutCardsSaysSoAndDropsNothing) {
  experience->SetLevel(9);
  GameEvents::Raise(game, UnitKilled{.raiser = "Goblin", .position = {}, .mobTier = 9});
  Frames(1);
  EXPECT_TRUE(game.FindObjectsOfType<LootCards>().empty());
  int said = 0;
  for (const LogLine& line : game.log().Lines()) said += line.text == "Goblin : no cards to drop.";
  EXPECT_EQ(said, 1);
  arts->UpdateArtsBuffs();
  EXPECT_EQ(arts->dmg, 0);
}

}  // namespace
}  // namespace isle::testing

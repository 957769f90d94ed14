// The card keeper and the dropped cards: the loot roll and its gate, the tier roll with the
// monster's shift and the hard tiers, collecting and upgrading in stages, the stored keys read
// with a check, and what the analytics and ads hear of an upgrade.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/level/SelfRemovingObjects.h"
#include "game_registration.h"
#include "items/ArtifactsModule.h"
#include "items/Cards.h"
#include "items/LootCards.h"
#include "monetization/AllAds.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/services/Analytics.h"
#include "platform/store/PreferenceStore.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

class CardsLevel : public ::testing::Test {
 protected:
  CardsLevel() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    // The service takes ownership of the recorder; the plain pointer kept here is for reading the
    // events and must not outlive the game.
    auto memory = std::make_unique<MemoryAnalytics>();
    analytics = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));
    GameObject& managers = game.CreateObject("Managers");
    managers.AddComponent<AllAnalytics>();
    ads = &managers.AddComponent<AllAds>();
    ads->interDelay = false;
    ads->adsStartsFrom = 0;
    cards = &game.CreateObject("Cards").AddComponent<Cards>();
    // Base buffs are indexed by tier, so common is 5 and epic 40. The amounts on the next line are
    // indexed by stage: 2 cards to leave stage 0, 4 for stage 1 and 6 for stage 2.
    cards->baseBuff = {5, 10, 20, 40};
    cards->cardsAmountToUpgrade = {2, 4, 6};
    cardTemplate = &game.CreateTemplate("Card");
    cardTemplate->AddComponent<LootCards>();
    cards->cardTemplate = cardTemplate;
    // One frame passes before the test body, so the managers and the keeper have been through it
    // when a test begins.
    game.Frame(kStep);
  }

  // Counts sent events by name in both lists, so the result does not depend on whether a flush has
  // happened yet.
  int Events(const std::string& name) const {
    int n = 0;
    for (const auto* list : {&analytics->pending, &analytics->flushed})
      for (const AnalyticsEvent& e : *list)
        if (e.name == name) ++n;
    return n;
  }
  // Counts captured log lines containing the fragment, whatever their level. Call ClearLines first
  // to count from a certain point on.
  int Warnings(const std::string& fragment) {
    int n = 0;
    for (const LogLine& line : game.log().Lines())
      if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
  // A missing key reads as 0 here, so a test that must tell absent from zero uses HasKey or
  // another fallback.
  int Key(const std::string& key) { return game.prefs().GetInt(key, 0); }
  // Finds the cards in the scene; the template is not among them, which lets the tests expect
  // exact counts.
  std::vector<LootCards*> Dropped() { return game.FindObjectsOfType<LootCards>(); }

  Game game;
  MemoryAnalytics* analytics = nullptr;
  AllAds* ads = nullptr;
  Cards* cards = nullptr;
  GameObject* cardTemplate = nullptr;
};

constexpr int kDmg = 0, kCrit = 1, kIncome = 2, kRewards = 3;
// Card tiers count from 0, while the fixed tier numbers given for monsters and cards count from 1.
constexpr int kCommon = 0, kRare = 1, kLegendary = 2, kEpic = 3;

// ---- the tier roll --------------------------------------------------------------------------

TEST(LootCardsTierRoll, TheThresholdsFallWhereTheShiftPutsThem) {
  // The limits are 650 - a / 2, 950 - a / 4 and 995 - a / 6, and a roll equal to a limit belongs
  // to the lower tier. The cases come in pairs on either side of a limit: with a = 40 the last one
  // is 988.33, so 988 is legendary and 989 epic.
  struct Case {
    float a;
    int roll;
    int tier;
  };
  // a = 0: common up to 650, rare up to 950, legendary up to 995; a = 40 moves them to 630, 940
  // and 988.33; a = 120 to 590, 920 and 975.
  const Case cases[] = {{0, 0, kCommon},     {0, 650, kCommon},      {0, 651, kRare},     {0, 950, kRare},
                        {0, 951, kLegendary}, {0, 995, kLegendary}, {0, 996, kEpic},     {0, 1000, kEpic},
                        {40, 630, kCommon},  {40, 631, kRare},      {40, 940, kRare},    {40, 941, kLegendary},
                        {40, 988, kLegendary}, {40, 989, kEpic},    {120, 590, kCommon}, {120, 591, kRare},
                        {120, 920, kRare},   {120, 921, kLegendary}, {120, 975, kLegendary}, {120, 976, kEpic}};
  for (const Case& c : cases)
    EXPECT_EQ(LootCards::TierOfRoll(c.a, c.roll), c.tier) << "a " << c.a << ", roll " << c.roll;
}

TEST(LootCardsTierRoll, TheRollsBoundIsRoundedHalfToEven) {
  // The bound is exclusive: at a = 0 the rolls are 0 to 1000. Halves go to the even neighbour, so
  // 1000.5 and 999.5 both give 1000. The floor of 1 leaves roll 0 possible however large the shift
  // is.
  struct Case {
    float a;
    int bound;
  };
  // 1001 − a / 8: 1000.5 → 1000, 999.5 → 1000, 998.5 → 998, 996 stays; never below 1.
  const Case cases[] = {{0, 1001}, {4, 1000}, {12, 1000}, {20, 998}, {40, 996}, {1e6f, 1}};
  for (const Case& c : cases) EXPECT_EQ(LootCards::TierRollBound(c.a), c.bound) << "a " << c.a;
}

TEST(LootCardsTierRoll, AHardTierMonsterFixesTheTier) {
  const std::array<int, 6> monster = {0, 1, 2, 3, 4, 5};
  // Monster tiers 1 to 4 map to card tiers 0 to 3; -1 stands for no fixed tier, as for 0 and 5.
  const std::array<int, 6> tier = {-1, kCommon, kRare, kLegendary, kEpic, -1};
  for (size_t i = 0; i < monster.size(); ++i) EXPECT_EQ(LootCards::HardTierOf(monster[i]), tier[i]) << monster[i];
}

// Many dropped cards set up with a fixed seed, counted by tier.
std::array<int, 4> RollTiers(Game& game, GameObject& original, int count) {
  for (int i = 0; i < count; ++i) game.Instantiate(original);
  // The cards choose their type and tier during this frame, so they cannot be counted before it.
  // The search takes in all cards in the scene, so none may be left over when the function is
  // called.
  game.Frame(kStep);
  std::array<int, 4> tiers{};
  for (LootCards* card : game.FindObjectsOfType<LootCards>()) {
    ++tiers[static_cast<size_t>(card->ti)];
    game.Destroy(card->gameObject());
  }
  // Lets the destroyed cards leave the scene, so that a following call counts its own cards alone.
  game.Frame(kStep);
  return tiers;
}

TEST_F(CardsLevel, TheTierRollFollowsItsChancesAndTheMonsterTierMovesThemUp) {
  // A fixed seed makes the counts the same on each run, so the tolerances below cannot fail by
  // chance.
  game.random().Reseed(7);
  constexpr int kRolls = 4000;
  cards->mobTier = 1;
  // The shift a is the monster's tier times this coefficient, so 0 gives the unshifted limits.
  cards->mobTierLootCoef = 0;
  std::array<int, 4> plain = RollTiers(game, *cardTemplate, kRolls);
  // 65 %, 30 %, 4.5 %, 0.5 %.
  EXPECT_NEAR(plain[kCommon], 0.65 * kRolls, 0.03 * kRolls);
  EXPECT_NEAR(plain[kRare], 0.30 * kRolls, 0.03 * kRolls);
  EXPECT_NEAR(plain[kLegendary], 0.045 * kRolls, 0.015 * kRolls);
  // About 20 of 4000 are expected, too few for a useful lower limit, so the count is held to at
  // most 60.
  EXPECT_LE(plain[kEpic], 0.015 * kRolls);
  EXPECT_EQ(plain[0] + plain[1] + plain[2] + plain[3], kRolls);

  // a = 40 × 3 = 120: 591, 330, 55 and 10 of 986.
  cards->mobTier = 3;
  // The bound is 1001 - 120 / 8 = 986, so the rolls are 0 to 985. Common takes 0 to 590, rare 591
  // to 920, legendary 921 to 975 and epic 976 to 985.
  cards->mobTierLootCoef = 40;
  std::array<int, 4> shifted = RollTiers(game, *cardTemplate, kRolls);
  EXPECT_NEAR(shifted[kCommon], 591.0 / 986 * kRolls, 0.03 * kRolls);
  EXPECT_NEAR(shifted[kRare], 330.0 / 986 * kRolls, 0.03 * kRolls);
  EXPECT_NEAR(shifted[kLegendary], 55.0 / 986 * kRolls, 0.015 * kRolls);
  EXPECT_LT(shifted[kCommon], plain[kCommon]);
  // Legendary and epic together rise from 50 in 1001 to 65 in 986, or from about 200 to about 264
  // cards of 4000.
  EXPECT_GT(shifted[kLegendary] + shifted[kEpic], plain[kLegendary] + plain[kEpic]);
  // Every type turns up.
  for (int i = 0; i < 200; ++i) game.Instantiate(*cardTemplate);
  game.Frame(kStep);
  std::array<int, 4> types{};
  for (LootCards* card : Dropped()) {
    ++types[static_cast<size_t>(card->ty)];
    EXPECT_EQ(card->type, cards->cardType[static_cast<size_t>(card->ty)]);
    EXPECT_EQ(card->tier, cards->cardTier[static_cast<size_t>(card->ti)]);
  }
  // An even split of 200 cards would be 50 of each type, so more than 20 leaves room for an uneven
  // draw.
  for (int n : types) EXPECT_GT(n, 20);
}

TEST_F(CardsLevel, HardTierMonstersAndHardTierCardsFixTheTier) {
  struct Case {
    int mobTier;
    bool hard;
    bool cardHard;
    int cardNumber;
    int tier;
  };
  // The last case sets both: the monster alone would give epic, but the card's own number 1 wins
  // and gives common. A card number is ignored while the card's flag is off.
  const Case cases[] = {{3, true, false, 0, kLegendary}, {4, true, false, 0, kEpic}, {1, true, false, 0, kCommon},
                        {2, true, false, 0, kRare},      {1, false, true, 2, kRare}, {4, true, true, 1, kCommon}};
  for (const Case& c : cases) {
    cards->mobTier = c.mobTier;
    cards->mobHardTier = c.hard;
    // Set on the template before the cards are made, since the instances take their settings from
    // it. Both fields are written for each case, so nothing stays from the one before.
    cardTemplate->GetComponent<LootCards>()->hardTierActive = c.cardHard;
    cardTemplate->GetComponent<LootCards>()->hardTierNmb = c.cardNumber;
    // All 50 must have the expected tier; a tier that was still rolled would scatter them.
    std::array<int, 4> tiers = RollTiers(game, *cardTemplate, 50);
    EXPECT_EQ(tiers[static_cast<size_t>(c.tier)], 50) << "monster tier " << c.mobTier << (c.hard ? " hard" : "")
                                                       << (c.cardHard ? ", card fixed" : "");
  }
}

// ---- the loot roll ----------------------------------------------------------------------------

TEST_F(CardsLevel, ACardDropsExactlyWhenTheRollIsAtMost250Plus50TimesTheTier) {
  // The roll the keeper will draw, found by drawing it first from the same seed.
  auto rollFor = [&](uint64_t seed) {
    game.random().Reseed(seed);
    // The upper end of Range is exclusive, hence the + 1. This must stay the same draw the keeper
    // makes, or the seeds found with it would no longer predict a drop.
    return game.random().Range(0, Cards::kLootRollMax + 1);
  };
  auto drops = [&](uint64_t seed, int tier) {
    // Reseeded directly before CardLoot, because another draw in between would shift the roll.
    game.random().Reseed(seed);
    cards->CardLoot(tier, false, 1, 2, 3);
    game.Frame(kStep);
    const size_t n = Dropped().size();
    // Cleared away again, with a frame to carry it out, so the next call starts from an empty
    // scene.
    for (LootCards* card : Dropped()) game.Destroy(card->gameObject());
    game.Frame(kStep);
    return n;
  };
  // Seeds whose first roll is exactly 300 and 301 (the boundary for an ordinary monster).
  uint64_t at = 0, above = 0;
  // Seeds start at 1 because 0 means not found yet. The search ends once both rolls have turned
  // up, and the limit keeps it from running forever if one does not.
  for (uint64_t seed = 1; (at == 0 || above == 0) && seed < 200000; ++seed) {
    const int r = rollFor(seed);
    if (r == 300 && at == 0) at = seed;
    if (r == 301 && above == 0) above = seed;
  }
  ASSERT_NE(at, 0u);
  ASSERT_NE(above, 0u);
  EXPECT_EQ(drops(at, 1), 1u);
  EXPECT_EQ(drops(above, 1), 0u);
  // The same roll of 301 that failed against 300 for tier 1 passes against 250 + 2 × 50 = 350.
  EXPECT_EQ(drops(above, 2), 1u) << "tier 2 drops up to 350";

  // Over many rolls: about 42.9 % for tier 1; always from tier 9 on.
  int dropped = 0;
  game.random().Reseed(11);
  for (int i = 0; i < 3000; ++i) {
    cards->CardLootRandomizer(1, 1, 0, 0, 0);
  }
  game.Frame(kStep);
  dropped = static_cast<int>(Dropped().size());
  // Tier 1 accepts the 301 rolls from 0 to 300 out of 701, which makes about 1288 drops in 3000.
  EXPECT_NEAR(dropped, 3000 * 301.0 / 701, 90);
  for (LootCards* card : Dropped()) game.Destroy(card->gameObject());
  game.Frame(kStep);
  // For tier 9 the limit is 250 + 9 × 50 = 700, the highest roll there is, so all 100 calls must
  // drop a card.
  for (int i = 0; i < 100; ++i) cards->CardLootRandomizer(9, 1, 0, 0, 0);
  cards->CardLootRandomizer(9, 0, 0, 0, 0);  // no card asked for: none
  game.Frame(kStep);
  EXPECT_EQ(Dropped().size(), 100u);
}

TEST_F(CardsLevel, ADroppedCardAppearsAboveTheMonsterAndRemembersItsTier) {
  game.random().Reseed(3);
  // Tier 9 drops on any roll, so the position can be checked without looking for a seed. The card
  // appears 1 above the height passed in: 0.5 becomes 1.5.
  cards->CardLoot(9, true, 4, 0.5f, -2);
  game.Frame(kStep);
  ASSERT_EQ(Dropped().size(), 1u);
  const Vec3 at = Dropped()[0]->transform().position();
  EXPECT_FLOAT_EQ(at.x, 4);
  EXPECT_FLOAT_EQ(at.y, 1.5f);
  EXPECT_FLOAT_EQ(at.z, -2);
  EXPECT_EQ(Dropped()[0]->mobTier, 9);
  // The tier is checked on the card itself, the hard flag on the keeper.
  EXPECT_TRUE(cards->mobHardTier);
}

// ---- collecting and upgrading ---------------------------------------------------------------

TEST_F(CardsLevel, TheFirstCardUnlocksTheBaseAndStagesMultiplyIt) {
  cards->CollectCard(kDmg, kRare);
  EXPECT_EQ(Key("dmg_rare_card"), 1);
  EXPECT_EQ(Key("dmg_rare_card_buff"), 10);
  EXPECT_EQ(Key("dmg_rare_card_plug"), 1);
  EXPECT_EQ(Key(Cards::kFirstCardLootKey), 1);
  // Written although no income card is held: with the fallback 0, reading 1 shows that the neutral
  // factor was stored.
  EXPECT_FLOAT_EQ(game.prefs().GetFloat(Cards::kCapacityBuffKey, 0), 1.0f);

  cards->CollectCard(kDmg, kRare);
  // UpgradeCard takes the tier alone, so the type has to be chosen before it is called.
  cards->ChooseUpgradeType(kDmg);
  cards->UpgradeCard(kRare);  // 2 spent of 2
  EXPECT_EQ(Key("dmg_rare_card"), 0);
  EXPECT_EQ(Key("dmg_rare_card_stage"), 1);
  // The buff is (stage + 1) × base, here 2 × 10; at stage 2 it becomes 3 × 10.
  EXPECT_EQ(Key("dmg_rare_card_buff"), 20);
  for (int i = 0; i < 4; ++i) cards->CollectCard(kDmg, kRare);
  EXPECT_EQ(Key("dmg_rare_card_buff"), 20) << "a pickup at stage 1 keeps (1 + 1) × base";
  cards->UpgradeCard(kRare);  // 4 spent of 4
  EXPECT_EQ(Key("dmg_rare_card_stage"), 2);
  EXPECT_EQ(Key("dmg_rare_card_buff"), 30);
  // A pickup at stage 2 sets three times the base again; it does not add the base on top.
  cards->CollectCard(kDmg, kRare);
  EXPECT_EQ(Key("dmg_rare_card_buff"), 30);
  EXPECT_FLOAT_EQ(cards->BuffCount(kDmg), 30);
  // The buff is a percentage: 30 gives the factor 1 + 30 / 100. An unknown type such as 7 has no
  // buff and the neutral factor 1.
  EXPECT_FLOAT_EQ(cards->AtrBuff(kDmg), 1.3f);
  EXPECT_FLOAT_EQ(cards->CardBuff(kDmg), 30);
  EXPECT_FLOAT_EQ(cards->CardBuff(7), 0);
  EXPECT_FLOAT_EQ(cards->AtrBuff(7), 1);

  // The income type writes the factories' factor at every pickup and upgrade.
  cards->CollectCard(kIncome, kLegendary);
  EXPECT_FLOAT_EQ(game.prefs().GetFloat(Cards::kCapacityBuffKey, 0), 1.2f);
  // Buffs of one type add up across its tiers: legendary 20 and common 5 make 25 %, or 1.25.
  cards->CollectCard(kIncome, kCommon);
  EXPECT_FLOAT_EQ(game.prefs().GetFloat(Cards::kCapacityBuffKey, 0), 1.25f);
  EXPECT_FLOAT_EQ(cards->AtrBuff(kRewards), 1);
}

TEST_F(CardsLevel, CardsNeededAndTheUpgradeCheckAtTheirBoundaries) {
  struct Case {
    int have;
    bool possible;
  };
  // Stage 0 needs 2.
  const Case cases[] = {{1, false}, {2, true}, {3, true}};
  for (const Case& c : cases) {
    // The count is stored directly, without a pickup. No other card is held, so AnyUpgradePossible
    // must give the same answer as the check for this one card.
    game.prefs().SetInt("critdmg_epic_card", c.have);
    EXPECT_EQ(cards->CardsNeededToUpgrade(kCrit, kEpic), 2);
    EXPECT_EQ(cards->CheckUpgradePossibility(kCrit, kEpic), c.possible) << "have " << c.have;
    EXPECT_EQ(cards->AnyUpgradePossible(), c.possible);
  }
  game.prefs().SetInt("critdmg_epic_card_stage", 2);
  EXPECT_EQ(cards->CardsNeededToUpgrade(kCrit, kEpic), 6);
  // A type or tier outside the tables gives the same answer as a finished card, rather than an
  // amount that could be reached.
  EXPECT_EQ(cards->CardsNeededToUpgrade(9, kEpic), Cards::kNoMoreStages);
  EXPECT_EQ(cards->CardsNeededToUpgrade(kCrit, -1), Cards::kNoMoreStages);
}

TEST_F(CardsLevel, UpgradingWithTooFewCardsChangesAndReportsNothing) {
  game.prefs().SetInt("rewards_common_card", 1);
  game.prefs().SetInt("rewards_common_card_buff", 5);
  cards->ChooseUpgradeType(kRewards);
  cards->UpgradeCard(kCommon);
  EXPECT_EQ(Key("rewards_common_card"), 1);
  EXPECT_EQ(Key("rewards_common_card_stage"), 0);
  EXPECT_EQ(Key("rewards_common_card_buff"), 5);
  // Checked with HasKey, since a refused upgrade must leave the factor unwritten and not merely
  // unchanged.
  EXPECT_FALSE(game.prefs().HasKey(Cards::kCapacityBuffKey));
  EXPECT_EQ(Events("shard_upgraded"), 0);
  EXPECT_NE(ads->placement, "shard_upgrade");

  // With 3 cards one upgrade is paid for: 2 are spent, 1 stays, the stage becomes 1 and the buff 2
  // × 5 = 10.
  game.prefs().SetInt("rewards_common_card", 3);
  cards->UpgradeCard(kCommon);
  EXPECT_EQ(Key("rewards_common_card"), 1) << "2 of 3 spent, once";
  EXPECT_EQ(Key("rewards_common_card_stage"), 1);
  EXPECT_EQ(Key("rewards_common_card_buff"), 10);
  ASSERT_EQ(Events("shard_upgraded"), 1);
  // The event may be in either list. Its tier is the one counted from 0, held as a 32-bit integer,
  // and the type is part of the comparison.
  for (const auto* list : {&analytics->pending, &analytics->flushed})
    for (const AnalyticsEvent& e : *list)
      if (e.name == "shard_upgraded") EXPECT_EQ(e.params.at("shard_tier"), AnalyticsValue(int32_t{0}));
  EXPECT_EQ(ads->placement, "shard_upgrade");
  EXPECT_FLOAT_EQ(game.prefs().GetFloat(Cards::kCapacityBuffKey, 0), 1.0f);
}

TEST_F(CardsLevel, ATierAtTheTopOfItsStagesIsNotUpgradedAgain) {
  // Three stages listed: stage 3 has no entry.
  game.prefs().SetInt("dmg_epic_card_stage", 3);
  game.prefs().SetInt("dmg_epic_card", 50);
  // A pickup still counts at the top stage: the amount goes to 51 and the buff is (3 + 1) × 40 =
  // 160.
  cards->CollectCard(kDmg, kEpic);
  EXPECT_EQ(Key("dmg_epic_card_buff"), 160);
  EXPECT_EQ(cards->CardsNeededToUpgrade(kDmg, kEpic), Cards::kNoMoreStages);
  EXPECT_FALSE(cards->CheckUpgradePossibility(kDmg, kEpic));
  cards->ChooseUpgradeType(kDmg);
  cards->UpgradeCard(kEpic);
  EXPECT_EQ(Key("dmg_epic_card"), 51);
  EXPECT_EQ(Key("dmg_epic_card_stage"), 3);
  EXPECT_EQ(Events("shard_upgraded"), 0);
  // A stage that would cost nothing counts as the top as well (it could be bought for free
  // again and again).
  cards->cardsAmountToUpgrade = {0};
  // One card is more than the cost of 0, so the refusal comes from the cost itself and not from a
  // lack of cards.
  game.prefs().SetInt("dmg_common_card", 1);
  cards->UpgradeCard(kCommon);
  EXPECT_EQ(Key("dmg_common_card_stage"), 0);
  EXPECT_EQ(Key("dmg_common_card"), 1);
}

TEST_F(CardsLevel, AStoredCardValueThatIsNoCountIsReportedAndReadAsZero) {
  struct Case {
    const char* key;
    int value;
  };
  const Case cases[] = {{"dmg_common_card", -5}, {"dmg_common_card", 2000000000}, {"dmg_common_card_stage", -1},
                        {"dmg_common_card_buff", 1 << 30}};
  for (const Case& c : cases) {
    game.log().ClearLines();
    game.prefs().SetInt(c.key, c.value);
    // The two keys not set in a case read as 0, so a sum of 0 means that the bad value was read as
    // 0 as well.
    EXPECT_EQ(cards->CurrentCardAmount(kDmg, kCommon) + cards->CurrentCardStage(kDmg, kCommon) +
                  cards->CurrentCardBuff(kDmg, kCommon),
              0)
        << c.key << " = " << c.value;
    // The closing quote in the fragment keeps dmg_common_card from matching the longer stage and
    // buff keys.
    EXPECT_GE(Warnings(std::string("\"") + c.key + "\""), 1) << c.key;
    game.prefs().DeleteKey(c.key);
  }
  game.prefs().SetString("dmg_rare_card", "lots");
  game.log().ClearLines();
  EXPECT_EQ(cards->CurrentCardAmount(kDmg, kRare), 0);
  EXPECT_EQ(Warnings("not a whole number"), 1);
  // Collecting over a broken count starts it again from 0.
  game.prefs().SetInt("dmg_rare_card", -40);
  // The stored -40 is read as 0 before the new card is added, so the result is 1 and not -39.
  cards->CollectCard(kDmg, kRare);
  EXPECT_EQ(Key("dmg_rare_card"), 1);
  EXPECT_EQ(Key("dmg_rare_card_buff"), 10);
}

// ---- collecting by walking in -----------------------------------------------------------------

TEST_F(CardsLevel, OnlyTheBodyOfThePlayerCollectsACard) {
  auto& vfx = game.CreateTemplate("Burst");
  // Marks the bursts so that they can be counted at the end; this component removes its object
  // after 1 s, long after the single frame that follows the pickup.
  vfx.AddComponent<DestroyThis>();
  cardTemplate->GetComponent<LootCards>()->explosionVfx = {&vfx, &vfx, &vfx, &vfx};
  cardTemplate->GetComponent<LootCards>()->hardTierActive = true;
  // Fixes the tier to rare, so the keys to check are known. The type is still drawn at random and
  // is read from the card below.
  cardTemplate->GetComponent<LootCards>()->hardTierNmb = 2;
  game.Instantiate(*cardTemplate, Vec3{1, 1, 1}, Quat{});
  game.Frame(kStep);
  ASSERT_EQ(Dropped().size(), 1u);
  LootCards& card = *Dropped()[0];
  // Copied while the card exists, because the keys are still checked after it has been destroyed.
  const int type = card.ty;

  GameObject& monster = game.CreateObject("Monster");
  monster.SetTag("Unit");
  monster.AddComponent<Rigidbody>();
  Collider& monsterBody = monster.AddComponent<SphereCollider>();
  GameObject& loose = game.CreateObject("Loose");
  loose.SetTag("Player");
  Collider& noBody = loose.AddComponent<SphereCollider>();
  card.OnTriggerEnter(monsterBody);
  card.OnTriggerEnter(noBody);  // tagged, but not a rigid body
  game.Frame(kStep);
  ASSERT_EQ(Dropped().size(), 1u);
  EXPECT_EQ(Key(cards->CardKey(type, kRare, "_card")), 0);
  EXPECT_EQ(Key(Cards::kFirstCardLootKey), 0);

  GameObject& player = game.CreateObject("Player");
  player.SetTag("Player");
  player.AddComponent<Rigidbody>();
  // The collider sits on an untagged child without a body of its own, so the player has to be
  // recognised through the rigid body on the parent.
  GameObject& trigger = game.CreateObject("Trigger", &player.transform());
  Collider& playerCollider = trigger.AddComponent<SphereCollider>();
  card.OnTriggerEnter(playerCollider);
  // No frame has passed since the first call, so the card has not left the scene yet and must
  // itself ignore the second contact; otherwise the count would be 2.
  card.OnTriggerEnter(playerCollider);  // a second collider of the player in the same step
  game.Frame(kStep);
  EXPECT_TRUE(Dropped().empty());
  EXPECT_EQ(Key(cards->CardKey(type, kRare, "_card")), 1) << "collected once";
  EXPECT_EQ(Key(cards->CardKey(type, kRare, "_card_plug")), 1);
  EXPECT_EQ(game.FindObjectsOfType<DestroyThis>().size(), 1u) << "the tier's burst where the card was";
}

}  // namespace
}  // namespace isle

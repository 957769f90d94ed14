// The game-wide keeper of card state and loot rules (cards are shown to the player as
// artifacts). Monsters that die while the player is at level 8 or above roll here for a dropped
// card object; walking into one collects a card of a random type and tier (`LootCards`).
//
// Four types, each boosting one thing by the sum p of its tiers' percentages: "dmg" (attack
// damage multiplier + p / 100, through the player's `ArtifactsModule`), "critdmg" (critical-hit
// multiplier + p / 100, the same way), "resincome" (factories' capacity factor 1 + p / 100,
// stored as "capacityBuff") and "rewards" (reward factor `AtrBuff(3)` = 1 + p / 100). Four tiers
// per type: "common", "rare", "legendary", "epic". The first card of a type and tier unlocks
// the tier's base percentage; spending collected cards raises its stage, and stage s gives
// (s + 1) × base.
//
// All card state lives in the preference store, never in the level save, under the keys
// type + "_" + tier + "_card" (unspent cards), "_card_stage", "_card_buff" (the tier's current
// percentage) and "_card_plug" (1 once a card of it was collected), plus "capacityBuff" and
// "firstCardLoot". A stored card value outside its range (a negative or absurd number, or no
// integer at all) is reported and read as 0.
//
// A tier whose stage has no entry in `cardsAmountToUpgrade` is at its top: it cannot be
// upgraded further (`CardsNeededToUpgrade` answers kNoMoreStages), and cards of it still count.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class Cards : public Component {
 public:
  /// Type key words, indexed by card type.
  std::vector<std::string> cardType = {"dmg", "critdmg", "resincome", "rewards"};
  /// Tier key words, indexed by tier.
  std::vector<std::string> cardTier = {"common", "rare", "legendary", "epic"};
  /// The dropped card object (carries `LootCards`).
  Handle<GameObject> cardTemplate;
  /// Base percentage of each tier.
  std::vector<int> baseBuff;
  /// Cards needed to upgrade a tier from each stage (index = the stage).
  std::vector<int> cardsAmountToUpgrade;
  /// Tier of the last monster that rolled for loot.
  int mobTier = 0;
  /// Whether that monster was a hard-tier monster.
  bool mobHardTier = false;
  /// How strongly the monster tier shifts the tier roll (a = coef × monster tier).
  float mobTierLootCoef = 0;
  /// Card type selected in the window for upgrading.
  int upgradeType = 0;

  /// Upper end (inclusive) of the loot roll; a roll above 250 + 50 × tier drops nothing.
  static constexpr int kLootRollMax = 700;
  /// What `CardsNeededToUpgrade` answers for a tier at its top (no further stage).
  static constexpr int kNoMoreStages = INT_MAX;
  /// Stored int: 1 once the first card was collected.
  static constexpr const char* kFirstCardLootKey = "firstCardLoot";
  /// Stored float: the factories' capacity factor, 1 + the "resincome" total / 100.
  static constexpr const char* kCapacityBuffKey = "capacityBuff";
  /// The largest value a card key may hold (unspent cards, stage, percentage, plug); above it
  /// the stored value is taken for damage and read as 0.
  static constexpr int kMaxStoredCardValue = 1000000;

  static Cards* instance(Game& game) { return game.Instance<Cards>(); }
  static const Cards* instance(const Game& game) { return game.Instance<Cards>(); }

  /// Registers as the level's card keeper (a second one destroys itself).
  void Awake() override { game().RegisterInstance(*this); }

  /// Remembers the monster's tier and rolls for one card at (x, y, z).
  void CardLoot(int _mobTier, bool hardTier, float x, float y, float z);
  /// Rolls once; on a win creates `cardsAmount` card objects at (x, y + 1, z), unrotated.
  void CardLootRandomizer(int _mobTier, int cardsAmount, float x, float y, float z);

  /// The sum over all tiers of the stored percentages of `type`; 0 for an unknown type.
  float BuffCount(int type) const;
  /// `BuffCount` for types 0–3, else 0.
  float CardBuff(int _cardType) const;
  /// The factor of card type `artType` (0–3): 1 + BuffCount / 100; 1 for any other type.
  float AtrBuff(int artType) const;

  /// Recomputes and stores the tier's percentage from its stage: base below stage 1, else
  /// (stage + 1) × base.
  void CurrentTypeTierCardBuffCount(int type, int tier);
  /// The tier's stored percentage.
  int CurrentCardBuff(int type, int tier) const;
  /// The tier's unspent cards.
  int CurrentCardAmount(int type, int tier) const;
  /// The tier's stored stage.
  int CurrentCardStage(int type, int tier) const;
  /// Whether a card of the tier was ever collected (its window slot is unlocked).
  bool CardPlug(int type, int tier) const;
  /// Cards needed to upgrade the tier from its stage; kNoMoreStages at its top.
  int CardsNeededToUpgrade(int type, int tier) const;
  /// The unspent cards suffice for the next stage.
  bool CheckUpgradePossibility(int type, int tier) const;
  /// Any tier of any type can be upgraded now.
  bool AnyUpgradePossible() const;
  /// Selects the type the upgrade buttons act on.
  void ChooseUpgradeType(int type);
  /// Upgrades tier `tier` of `upgradeType` when its unspent cards suffice: the cards are spent,
  /// the stage rises, the bonuses and the window follow, and the upgrade is reported. Does
  /// nothing (and reports nothing) otherwise.
  void UpgradeCard(int tier);
  /// After a pickup: the player's artifacts, "capacityBuff", and the tier's plug.
  void RemovePlug(int type, int tier);
  /// A card of (type, tier) was collected (`LootCards`): the count, the tier's percentage,
  /// the HUD button and badge, the plug. Unknown indices change nothing.
  void CollectCard(int type, int tier);

  /// The stored key of (type, tier) with `suffix` ("_card", "_card_stage", ...); empty for
  /// unknown indices.
  std::string CardKey(int type, int tier, const char* suffix) const;
  bool ValidType(int type) const { return type >= 0 && type < static_cast<int>(cardType.size()); }
  bool ValidTier(int tier) const { return tier >= 0 && tier < static_cast<int>(cardTier.size()); }

  static void Describe(FieldList<Cards>& f) {
    f.Add("cardType", &Cards::cardType)
        .Add("cardTier", &Cards::cardTier)
        .Add("cardTemplate", &Cards::cardTemplate)
        .Add("baseBuff", &Cards::baseBuff)
        .Add("cardsAmountToUpgrade", &Cards::cardsAmountToUpgrade)
        .Add("mobTier", &Cards::mobTier)
        .Add("mobHardTier", &Cards::mobHardTier)
        .Add("mobTierLootCoef", &Cards::mobTierLootCoef)
        .Add("upgradeType", &Cards::upgradeType);
  }

 private:
  /// A stored card value, checked: 0 (with a diagnostic line) when it is not an integer in
  /// 0..kMaxStoredCardValue.
  int ReadCardValue(const std::string& key) const;
  void AddToKey(const std::string& key, int amount);
  /// The player's artifacts module recomputes its bonuses, and "capacityBuff" is rewritten.
  void UpdateBonuses();
  int BaseBuff(int tier) const;
};

}  // namespace isle

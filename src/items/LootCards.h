// A dropped card lying where a monster died. At its start of play it rolls its type (uniform)
// and its tier (shifted towards the rarer tiers by the monster's tier, or fixed by a hard-tier
// monster or by the object's own `hardTierActive`), and shows the look of that type and tier.
// Walking into it collects the card (only a body whose rigid body carries the tag "Player"
// counts): the sound "loot", the card keeper's collection, the tier's burst effect, and the
// object is gone.
//
// Tier roll, with a = `mobTierLootCoef` × the monster tier: r is uniform in [0, n) with
// n = 1001 − a / 8 rounded half to even; r ≤ 650 − a / 2 is "common", else r ≤ 950 − a / 4
// "rare", else r ≤ 995 − a / 6 "legendary", else "epic". With a = 0 that is 65 %, 30 %, 4.5 %
// and 0.5 %.
//
// Layout: the card object carries this, a rigid body and a trigger collider. The look (one of
// `artsOne`..`artsFour` at the tier) becomes its child, placed as the look's template places
// itself relative to the card.
#pragma once

#include <string>
#include <vector>

#include "items/Cards.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class LootCards : public Component {
 public:
  /// The level's card keeper (found at the start of play).
  Handle<Cards> cards;
  /// Looks per type (0 "dmg" .. 3 "rewards"), each indexed by tier.
  std::vector<Handle<GameObject>> artsOne, artsTwo, artsThree, artsFour;
  /// Burst effect per tier, played where the card was collected.
  std::vector<Handle<GameObject>> explosionVfx;
  /// The keeper's key words.
  std::vector<std::string> cardType, cardTier;
  /// The rolled type and tier key words and their indices.
  std::string type, tier;
  int ty = 0;
  int ti = 0;
  /// The tier of the monster that dropped the card (copied from the keeper).
  int mobTier = 0;
  /// A fixed tier for this card object: the tier is `hardTierNmb` − 1 (1..4).
  bool hardTierActive = false;
  int hardTierNmb = 0;

  /// Rolls the type and tier and shows the look (see the header comment).
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  /// The exclusive upper bound n of the tier roll for shift a (at least 1).
  static int TierRollBound(float a);
  /// The tier a roll r gives with shift a.
  static int TierOfRoll(float a, int r);
  /// The tier a hard-tier monster of tier `monsterTier` fixes (1..4 → 0..3), or -1 for none.
  static int HardTierOf(int monsterTier);

  static void Describe(FieldList<LootCards>& f) {
    f.Add("cards", &LootCards::cards)
        .Add("artsOne", &LootCards::artsOne)
        .Add("artsTwo", &LootCards::artsTwo)
        .Add("artsThree", &LootCards::artsThree)
        .Add("artsFour", &LootCards::artsFour)
        .Add("explosionVfx", &LootCards::explosionVfx)
        .Add("cardType", &LootCards::cardType)
        .Add("cardTier", &LootCards::cardTier)
        .Add("type", &LootCards::type)
        .Add("tier", &LootCards::tier)
        .Add("ty", &LootCards::ty)
        .Add("ti", &LootCards::ti)
        .Add("mobTier", &LootCards::mobTier)
        .Add("hardTierActive", &LootCards::hardTierActive)
        .Add("hardTierNmb", &LootCards::hardTierNmb);
  }

  /// True once collected (a second touch in the same frame collects nothing).
  bool Collected() const { return collected_; }

 private:
  const std::vector<Handle<GameObject>>* Looks(int typeIndex) const;
  bool collected_ = false;
};

}  // namespace isle

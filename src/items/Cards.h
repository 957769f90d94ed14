// The game-wide keeper of card state and loot rules. Monsters that die while the player is at
// level 8 or above roll here for a dropped card object.
//
// So far the loot roll: the chance grows with the monster's tier, and a won roll creates card
// objects from the template above the monster. Collecting and upgrading cards join with the
// card rules.
#pragma once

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
  /// The dropped card object.
  Handle<GameObject> cardTemplate;
  /// Base percentage of each tier.
  std::vector<int> baseBuff;
  /// Cards needed to upgrade a tier from each stage.
  std::vector<int> cardsAmountToUpgrade;
  /// Tier of the last monster that rolled for loot.
  int mobTier = 0;
  /// Whether that monster was a hard-tier monster.
  bool mobHardTier = false;
  /// How strongly the monster tier shifts the tier roll.
  float mobTierLootCoef = 0;
  /// Card type selected in the window for upgrading.
  int upgradeType = 0;

  /// Upper end (inclusive) of the loot roll; a roll above 250 + 50 × tier drops nothing.
  static constexpr int kLootRollMax = 700;

  static Cards* instance(Game& game) { return game.Instance<Cards>(); }

  void Awake() override { game().RegisterInstance(*this); }

  /// The sum over all tiers of the stored percentages ("<type>_<tier>_card_buff") of `type`.
  float BuffCount(int type) const;
  /// The factor of card type `artType` (0–3): 1 + BuffCount / 100; 1 for any other type.
  float AtrBuff(int artType) const;

  /// Remembers the monster's tier and rolls for one card at (x, y, z).
  void CardLoot(int _mobTier, bool hardTier, float x, float y, float z);
  /// Rolls once; on a win creates `cardsAmount` card objects at (x, y + 1, z), unrotated.
  void CardLootRandomizer(int _mobTier, int cardsAmount, float x, float y, float z);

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
};

}  // namespace isle

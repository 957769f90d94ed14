#include "items/Cards.h"

namespace isle {

void Cards::CardLoot(int _mobTier, bool hardTier, float x, float y, float z) {
  mobHardTier = hardTier;
  mobTier = _mobTier;
  CardLootRandomizer(_mobTier, 1, x, y, z);
}

void Cards::CardLootRandomizer(int _mobTier, int cardsAmount, float x, float y, float z) {
  int roll = game().random().Range(0, kLootRollMax + 1);
  if (roll > 250 + 50 * _mobTier || cardsAmount < 1) return;
  GameObject* original = cardTemplate.get();
  if (!original) {
    game().log().Warning(name() + " : has no card template to drop.");
    return;
  }
  for (int i = 0; i < cardsAmount; ++i) game().Instantiate(*original, Vec3{x, y + 1, z}, Quat{});
}

}  // namespace isle

#include "items/Cards.h"

#include "platform/core/Game.h"
#include "platform/store/PreferenceStore.h"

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

float Cards::BuffCount(int type) const {
  if (type < 0 || type >= static_cast<int>(cardType.size())) return 0;
  float sum = 0;
  for (const std::string& tier : cardTier)
    sum += static_cast<float>(game().prefs().GetInt(cardType[static_cast<size_t>(type)] + "_" + tier + "_card_buff", 0));
  return sum;
}

float Cards::AtrBuff(int artType) const {
  if (artType < 0 || artType > 3) return 1;
  return BuffCount(artType) / 100.0f + 1.0f;
}

}  // namespace isle

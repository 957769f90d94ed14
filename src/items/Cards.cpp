/*
 * Keeps the card collection in the preference store, where each type and tier has its own keys for
 * amount, stage, percentage and plug. Collecting and upgrading follow the same path: change the
 * amount or stage, store the card's new percentage, then let UpdateBonuses pass the totals on.
 * That order matters, because the totals are summed from the stored percentages. Bad stored values
 * are read as 0, so they cannot spread into the sums.
 */
#include "items/Cards.h"

#include <algorithm>
#include <cstdint>

#include "items/CardsWindowBase.h"
#include "monetization/AllAds.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "resources/PlayerBase.h"

namespace isle {

namespace {

// Saved progress is found through these endings; changing one would cut players off from what is
// stored under it.
constexpr const char* kCardSuffix = "_card";
constexpr const char* kStageSuffix = "_card_stage";
constexpr const char* kBuffSuffix = "_card_buff";
constexpr const char* kPlugSuffix = "_card_plug";

}  // namespace

// The tier and the hard flag are remembered, but only the tier affects the roll.
void Cards::CardLoot(int _mobTier, bool hardTier, float x, float y, float z) {
  mobHardTier = hardTier;
  mobTier = _mobTier;
  CardLootRandomizer(_mobTier, 1, x, y, z);
}

void Cards::CardLootRandomizer(int _mobTier, int cardsAmount, float x, float y, float z) {
  int roll = game().random().Range(0, kLootRollMax + 1);
  // One roll decides for all the cards together. Tier 2 drops on rolls 0 to 350, and each further
  // tier adds 50 winning values.
  if (roll > 250 + 50 * _mobTier || cardsAmount < 1) return;
  GameObject* original = cardTemplate.get();
  if (!original) {
    game().log().Warning(name() + " : has no card template to drop.");
    return;
  }
  for (int i = 0; i < cardsAmount; ++i) game().Instantiate(*original, Vec3{x, y + 1, z}, Quat{});
}

// A bad type or tier gives an empty key, which ReadCardValue reads as 0 and AddToKey ignores. Code
// that writes a key directly has to check for this first.
std::string Cards::CardKey(int type, int tier, const char* suffix) const {
  if (!ValidType(type) || !ValidTier(tier)) return {};
  return cardType[static_cast<size_t>(type)] + "_" + cardTier[static_cast<size_t>(tier)] + suffix;
}

int Cards::ReadCardValue(const std::string& key) const {
  if (key.empty()) return 0;
  const PreferenceStore& prefs = game().prefs();
  const PreferenceStore::ValueKind kind = prefs.KindOf(key);
  // A card that was never collected has no entry, so this case is normal and is not logged.
  if (kind == PreferenceStore::ValueKind::Missing) return 0;
  if (kind != PreferenceStore::ValueKind::Int) {
    game().log().Warning(name() + " : the stored \"" + key + "\" is not a whole number; read as 0.");
    return 0;
  }
  const int value = prefs.GetInt(key, 0);
  if (value < 0 || value > kMaxStoredCardValue) {
    game().log().Warning(name() + " : the stored \"" + key + "\" " + std::to_string(value) + " is outside 0.." +
                         std::to_string(kMaxStoredCardValue) + "; read as 0.");
    return 0;
  }
  return value;
}

void Cards::AddToKey(const std::string& key, int amount) {
  if (key.empty()) return;
  // Added in 64 bits so the sum cannot overflow before it is clamped. A negative amount stops at
  // 0.
  const int64_t sum = static_cast<int64_t>(ReadCardValue(key)) + amount;
  game().prefs().SetInt(key, static_cast<int>(std::clamp<int64_t>(sum, 0, kMaxStoredCardValue)));
}

// baseBuff can be shorter than cardTier, so even a valid tier may have no percentage; it then
// counts as 0.
int Cards::BaseBuff(int tier) const {
  if (tier < 0 || tier >= static_cast<int>(baseBuff.size())) {
    game().log().Warning(name() + " : has no base percentage for tier " + std::to_string(tier) + ".");
    return 0;
  }
  return baseBuff[static_cast<size_t>(tier)];
}

float Cards::BuffCount(int type) const {
  if (!ValidType(type)) return 0;
  float sum = 0;
  for (int tier = 0; tier < static_cast<int>(cardTier.size()); ++tier)
    sum += static_cast<float>(ReadCardValue(CardKey(type, tier, kBuffSuffix)));
  return sum;
}

float Cards::CardBuff(int _cardType) const {
  if (_cardType < 0 || _cardType > 3) return 0;
  return BuffCount(_cardType);
}

// Returns a factor to multiply by: a total of 25 gives 1.25. An unknown type gives 1, which leaves
// the caller's amount unchanged.
float Cards::AtrBuff(int artType) const {
  if (artType < 0 || artType > 3) return 1;
  return BuffCount(artType) / 100.0f + 1.0f;
}

void Cards::CurrentTypeTierCardBuffCount(int type, int tier) {
  if (!ValidType(type) || !ValidTier(tier)) return;
  const int stage = CurrentCardStage(type, tier);
  const int64_t base = BaseBuff(tier);
  // With a base of 5, stages 0, 1 and 2 give 5, 10 and 15. The value is worked out from the stage
  // and not added to the old one, so repeating the call does no harm.
  const int64_t buff = stage < 1 ? base : (static_cast<int64_t>(stage) + 1) * base;
  game().prefs().SetInt(CardKey(type, tier, kBuffSuffix),
                        static_cast<int>(std::clamp<int64_t>(buff, 0, kMaxStoredCardValue)));
}

int Cards::CurrentCardBuff(int type, int tier) const { return ReadCardValue(CardKey(type, tier, kBuffSuffix)); }

int Cards::CurrentCardAmount(int type, int tier) const { return ReadCardValue(CardKey(type, tier, kCardSuffix)); }

int Cards::CurrentCardStage(int type, int tier) const { return ReadCardValue(CardKey(type, tier, kStageSuffix)); }

bool Cards::CardPlug(int type, int tier) const { return ReadCardValue(CardKey(type, tier, kPlugSuffix)) == 1; }

int Cards::CardsNeededToUpgrade(int type, int tier) const {
  if (!ValidType(type) || !ValidTier(tier)) return kNoMoreStages;
  // The stage is the index of the next price. With prices 2 and 4, stage 0 needs 2 cards, stage 1
  // needs 4, and stage 2 has nothing left to buy.
  const int stage = CurrentCardStage(type, tier);
  if (stage >= static_cast<int>(cardsAmountToUpgrade.size())) return kNoMoreStages;
  const int need = cardsAmountToUpgrade[static_cast<size_t>(stage)];
  // A stage that would cost nothing could be bought again and again for free.
  if (need < 1) return kNoMoreStages;
  return need;
}

bool Cards::CheckUpgradePossibility(int type, int tier) const {
  const int need = CardsNeededToUpgrade(type, tier);
  // kNoMoreStages is a marker and not a number of cards, so it is ruled out before the amounts are
  // compared.
  return need != kNoMoreStages && CurrentCardAmount(type, tier) >= need;
}

bool Cards::AnyUpgradePossible() const {
  for (int type = 0; type < static_cast<int>(cardType.size()); ++type)
    for (int tier = 0; tier < static_cast<int>(cardTier.size()); ++tier)
      if (CheckUpgradePossibility(type, tier)) return true;
  return false;
}

// The type is not checked here; UpgradeCard rejects a bad one when it uses it.
void Cards::ChooseUpgradeType(int type) { upgradeType = type; }

// Works on the type last set by ChooseUpgradeType, so that call has to come first. Too few cards
// or no further stage ends it without a message.
void Cards::UpgradeCard(int tier) {
  const int type = upgradeType;
  if (!ValidType(type) || !ValidTier(tier)) {
    game().log().Warning(name() + " : no card type " + std::to_string(type) + " tier " + std::to_string(tier) +
                         " to upgrade.");
    return;
  }
  const int have = CurrentCardAmount(type, tier);
  const int need = CardsNeededToUpgrade(type, tier);
  if (need == kNoMoreStages || have < need) return;
  PreferenceStore& prefs = game().prefs();
  // Cards beyond the price are kept: 7 cards at a price of 5 leave 2.
  prefs.SetInt(CardKey(type, tier, kCardSuffix), have - need);
  prefs.SetInt(CardKey(type, tier, kStageSuffix), CurrentCardStage(type, tier) + 1);
  // Must follow the stage write, since it reads the stage back, and must come before
  // UpdateBonuses, which sums the percentage stored here.
  CurrentTypeTierCardBuffCount(type, tier);
  if (CardsWindowBase* window = CardsWindowBase::Instanse(game())) window->CardUpgradeUiUpdate(type, tier);
  UpdateBonuses();
  if (AllAnalytics* analytics = AllAnalytics::instance(game())) analytics->SendArtUpgraded(tier);
  if (AllAds* ads = AllAds::instance(game())) ads->ShowInterstitialAd("shard_upgrade", 1.6f);
}

void Cards::UpdateBonuses() {
  if (PlayerBase* player = PlayerBase::Instanse(game())) player->UpdateArtsBuffs();
  // Stored as a factor, so a total of 50 is written as 1.5. This happens even when there is no
  // player to update.
  game().prefs().SetFloat(kCapacityBuffKey, BuffCount(2) / 100.0f + 1.0f);
}

void Cards::RemovePlug(int type, int tier) {
  UpdateBonuses();
  const std::string plug = CardKey(type, tier, kPlugSuffix);
  if (!plug.empty()) game().prefs().SetInt(plug, 1);
}

void Cards::CollectCard(int type, int tier) {
  if (!ValidType(type) || !ValidTier(tier)) {
    game().log().Warning(name() + " : no card type " + std::to_string(type) + " tier " + std::to_string(tier) +
                         " to collect.");
    return;
  }
  PreferenceStore& prefs = game().prefs();
  CardsWindowBase* window = CardsWindowBase::Instanse(game());
  // The button and the hint are switched on for the very first card only; the stored flag keeps
  // later cards from doing it again.
  if (prefs.GetInt(kFirstCardLootKey, 0) != 1) {
    prefs.SetInt(kFirstCardLootKey, 1);
    if (window) {
      if (GameObject* button = window->cardWindowBtn.get()) button->SetActive(true);
      if (GameObject* hint = window->arrowHint.get()) hint->SetActive(true);
    }
  }
  AddToKey(CardKey(type, tier, kCardSuffix), 1);
  // Gives a new card its base percentage. Further copies at the same stage leave the percentage as
  // it is and only count towards an upgrade.
  CurrentTypeTierCardBuffCount(type, tier);
  if (window) {
    window->PlayAnimOnCardWindowBtn();
    // Runs after the new amount is stored, so the check already counts this card.
    window->CheckAllUpgradePossibilityes();
  }
  // Also refreshes the bonuses, which is why this method does not call UpdateBonuses itself.
  RemovePlug(type, tier);
}

}  // namespace isle

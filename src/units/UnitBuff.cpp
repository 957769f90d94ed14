/*
 * Keeps active buffs in two lists and rebuilds the totals from zero after an add or an expiry, so
 * a departed buff leaves nothing behind in them. Both paths finish with the same two
 * recomputations, bonuses first and effects second, and each raises its own event.
 */
#include "units/UnitBuff.h"

#include <algorithm>

#include "platform/core/Game.h"

namespace isle {

void UnitBuffModule::AddBuff(std::shared_ptr<UnitBuff> buff) {
  if (!buff) {
    game().log().Warning(name() + " : no buff to add.");
    return;
  }
  if (buff->stackType == UnitBuffStackType::Stackable) {
    playerStackableBuffs.push_back(std::move(buff));
  } else {
    // Erasing before the push makes the new record's remaining time replace the old one's instead
    // of extending it.
    std::erase_if(playerUniqueBuffs, [&](const std::shared_ptr<UnitBuff>& b) { return b->name == buff->name; });
    playerUniqueBuffs.push_back(std::move(buff));
  }
  UpdateBonuses();
  UpdateBuffEffects();
}

void UnitBuffModule::AddBuff(const std::vector<std::shared_ptr<UnitBuff>>& buffs) {
  // Each non-null buff triggers its own recomputation, so adding three raises both events three
  // times.
  for (const auto& b : buffs) AddBuff(b);
}

void UnitBuffModule::UpdateBuffs() {
  const float t = game().time().deltaTime;
  bool removed = false;
  auto countDown = [&](std::vector<std::shared_ptr<UnitBuff>>& list) {
    // The predicate also does the countdown: with 0.5 s left and 0.2 s frames, a buff leaves on
    // the third frame.
    removed |= std::erase_if(list, [t](const std::shared_ptr<UnitBuff>& b) {
                 b->timeLeft -= t;
                 return b->timeLeft <= 0;
               }) > 0;
  };
  countDown(playerStackableBuffs);
  countDown(playerUniqueBuffs);
  if (!removed) return;
  UpdateBonuses();
  UpdateBuffEffects();
}

void UnitBuffModule::UpdateBonuses() {
  bonusStatsAbsolute = {};
  bonusStatsMultipliers = {};
  bonusStatsGatherAbsolute = {};
  bonusStatsGatherMultipliers = {};
  for (const auto* list : {&playerStackableBuffs, &playerUniqueBuffs}) {
    for (const auto& b : *list) {
      if (b->bonusType == UnitStatsBonusType::Multiplier) {
        bonusStatsMultipliers.Add(b->bonusStats);
        bonusStatsGatherMultipliers.Add(b->bonusStatsGather);
      } else {
        bonusStatsAbsolute.Add(b->bonusStats);
        bonusStatsGatherAbsolute.Add(b->bonusStatsGather);
      }
    }
  }
  OnBonusUpdate.Invoke();
}

void UnitBuffModule::UpdateBuffEffects() {
  buffEffects = {};
  for (const auto* list : {&playerStackableBuffs, &playerUniqueBuffs})
    for (const auto& b : *list) buffEffects.Add(b->buffEffects);
  OnBuffEffectsUpdate.Invoke();
}

}  // namespace isle

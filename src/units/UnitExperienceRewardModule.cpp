/*
 * Grants the player experience when the sibling unit dies. Creation subscribes to the unit's death
 * event, the handler works out the reward and hands it to the player, and destruction
 * unsubscribes.
 */
#include "units/UnitExperienceRewardModule.h"

#include "platform/core/Game.h"
#include "resources/PlayerBase.h"
#include "units/UnitBase.h"

namespace isle {

float UnitExperienceRewardModule::UnitExperienceReward() const {
  const UnitBase* unit = unitBase.get();
  // The level is read at the moment of the call, so level changes after creation count; without a
  // unit the reward is 0.
  return unit ? GetExperienceReward(unit->level) : 0;
}

void UnitExperienceRewardModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  if (UnitBase* unit = unitBase.get())
    subscription_ = unit->OnDeath.Add([this](UnitBase& u, const std::string& source) { OnDeathExecute(u, source); });
  else
    game().log().Warning(name() + " : UnitExperienceRewardModule has no unit core; it never rewards.");
}

void UnitExperienceRewardModule::OnDestroy() {
  if (UnitBase* unit = unitBase.get()) unit->OnDeath.Remove(subscription_);
}

void UnitExperienceRewardModule::OnDeathExecute(UnitBase& deadUnit, const std::string& sourceName) {
  if (PlayerBase* player = PlayerBase::Instanse(game()))
    player->AddExperience(UnitExperienceReward());
  else
    game().log().Warning(name() + " has no player to reward.");
}

}  // namespace isle

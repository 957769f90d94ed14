/*
 * Turns the bonuses of the player's sibling modules into the unit's default stats. Change
 * notifications merely set a flag, which the late update consumes with one full recomputation.
 * Nothing is carried over between recomputations, so a source's current records are all that
 * counts.
 */
#include "player/PlayerStatsModule.h"

#include "items/ArtifactsModule.h"
#include "items/PlayerItemModule.h"
#include "platform/core/Game.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerSkillsModule.h"
#include "units/UnitBase.h"
#include "units/UnitBuff.h"

namespace isle {

int PlayerStatsModule::FreeSkillPointsAmount() const {
  const PlayerExperienceModule* experience = experienceModule.get();
  const PlayerSkillsModule* learned = skillsModule.get();
  // A missing module counts as 0. Level 5 with 3 learned skills leaves 2; the result goes negative
  // when more skills are learned than levels gained.
  return (experience ? experience->PlayerLevel() : 0) - (learned ? learned->SkillsCount() : 0);
}

void PlayerStatsModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  playerItemModule = GetComponent<PlayerItemModule>();
  experienceModule = GetComponent<PlayerExperienceModule>();
  skillsModule = GetComponent<PlayerSkillsModule>();
  buffModule = GetComponent<UnitBuffModule>();
  artifactsModule = GetComponent<ArtifactsModule>();
  if (!unitBase) game().log().Warning(name() + " : PlayerStatsModule has no unit core to compose into.");
  // The callback captures this module, so the ids stored below are needed to unsubscribe before it
  // goes away.
  auto queue = [this] { QueueUpdateStats(); };
  if (PlayerItemModule* m = playerItemModule.get()) itemChange_ = m->OnItemChange.Add(queue);
  if (PlayerExperienceModule* m = experienceModule.get()) experienceChange_ = m->OnBonusUpdate.Add(queue);
  if (PlayerSkillsModule* m = skillsModule.get()) skillsChange_ = m->OnBonusUpdate.Add(queue);
  if (UnitBuffModule* m = buffModule.get()) buffChange_ = m->OnBonusUpdate.Add(queue);
  if (ArtifactsModule* m = artifactsModule.get()) artsChange_ = m->OnUpdateArts.Add(queue);
}

void PlayerStatsModule::OnDestroy() {
  // The sources may outlive this module (a component can be destroyed alone).
  if (PlayerItemModule* m = playerItemModule.get()) m->OnItemChange.Remove(itemChange_);
  if (PlayerExperienceModule* m = experienceModule.get()) m->OnBonusUpdate.Remove(experienceChange_);
  if (PlayerSkillsModule* m = skillsModule.get()) m->OnBonusUpdate.Remove(skillsChange_);
  if (UnitBuffModule* m = buffModule.get()) m->OnBonusUpdate.Remove(buffChange_);
  if (ArtifactsModule* m = artifactsModule.get()) m->OnUpdateArts.Remove(artsChange_);
}

void PlayerStatsModule::LateUpdate() {
  if (!updateStatsOnNextFrame) return;
  // The flag is cleared after the update, so a request queued while it runs is absorbed instead of
  // causing another pass next frame. Calling UpdateStats directly leaves the flag alone.
  UpdateStats();
  updateStatsOnNextFrame = false;
}

void PlayerStatsModule::UpdateStats() {
  UnitStats absolute;
  // Starting at one lets absolute values pass unchanged when no source gives a multiplier.
  // Starting at zero would wipe out the stats.
  UnitStats multipliers = UnitStats::One();
  UnitStatsGather gatherAbsolute;
  UnitStatsGather gatherMultipliers = UnitStatsGather::One();
  // The level contributes absolute amounts only, to both stats and gathering.
  if (const PlayerExperienceModule* m = experienceModule.get()) {
    absolute.Add(m->bonusStatsFinal);
    gatherAbsolute.Add(m->bonusStatsGatherFinal);
  }
  if (const PlayerSkillsModule* m = skillsModule.get()) {
    absolute.Add(m->bonusStatsAbsolute);
    multipliers.Add(m->bonusStatsMultipliers);
    gatherAbsolute.Add(m->bonusStatsGatherAbsolute);
    gatherMultipliers.Add(m->bonusStatsGatherMultipliers);
  }
  if (const PlayerItemModule* m = playerItemModule.get()) {
    absolute.Add(m->bonusStatsAbsolute);
    multipliers.Add(m->bonusStatsMultipliers);
    gatherAbsolute.Add(m->bonusStatsGatherAbsolute);
    gatherMultipliers.Add(m->bonusStatsGatherMultipliers);
  }
  if (const UnitBuffModule* m = buffModule.get()) {
    absolute.Add(m->bonusStatsAbsolute);
    multipliers.Add(m->bonusStatsMultipliers);
    gatherAbsolute.Add(m->bonusStatsGatherAbsolute);
    gatherMultipliers.Add(m->bonusStatsGatherMultipliers);
  }
  // Artifacts feed the stats multipliers alone, and their values are added as fractions: 0.1 means
  // ten percent more, not a factor of 0.1.
  if (const ArtifactsModule* m = artifactsModule.get()) multipliers.Add(m->GetUnitStats());
  UnitBase* unit = unitBase.get();
  if (!unit) return;
  // Multiplying waits until all sources are summed, so a multiplier also raises absolute amounts
  // from other sources. Damage 10 from the level and 5 from an item, with fractions 0.1 and 0.1,
  // gives 15 × 1.2 = 18.
  absolute.Multiply(multipliers);
  gatherAbsolute.Multiply(gatherMultipliers);
  unit->unitStatsDefault = absolute;
  unit->unitStatsGatherDefault = gatherAbsolute;
  // The defaults must be written first, since the current stats are refilled from them.
  unit->ResetStats(true);
}

}  // namespace isle

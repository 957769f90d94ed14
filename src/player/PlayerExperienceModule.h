// The player's level and experience, and the level-based part of the player's stats
// (base values plus a per-level increment times the level).
//
// So far it holds the values; gaining experience, levelling up and the bonus recomputation
// join with the experience rules.
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "units/UnitStats.h"

namespace isle {

class PlayerExperienceModule : public Component {
 public:
  /// Current level, 0-based (the game screen shows it plus 1).
  int playerLevel = 0;
  /// Experience needed to complete the current level.
  float experienceDefault = 10;
  /// Experience collected in the current level.
  float experienceCurrent = 0;
  UnitStats bonusStatsDefault;
  UnitStats bonusStatsPerLevelBonus;
  UnitStatsGather bonusStatsGatherDefault;
  UnitStatsGather bonusStatsGatherPerLevelBonus;
  UnitStats bonusStatsFinal;
  UnitStatsGather bonusStatsGatherFinal;
  /// Raised after every recomputation of the final values.
  CallbackList<> OnBonusUpdate;

  int PlayerLevel() const { return playerLevel; }
  float ExperienceCurrent() const { return experienceCurrent; }
  /// The share of the current level already earned (the fill of the experience bar); 0 when
  /// the level needs no experience.
  float ExperienceValue() const { return experienceDefault > 0 ? experienceCurrent / experienceDefault : 0; }

  void OnDestroy() override { OnBonusUpdate.Clear(); }

  static void Describe(FieldList<PlayerExperienceModule>& f) {
    f.Add("playerLevel", &PlayerExperienceModule::playerLevel)
        .Add("experienceDefault", &PlayerExperienceModule::experienceDefault)
        .Add("experienceCurrent", &PlayerExperienceModule::experienceCurrent)
        .Add("bonusStatsDefault", &PlayerExperienceModule::bonusStatsDefault)
        .Add("bonusStatsPerLevelBonus", &PlayerExperienceModule::bonusStatsPerLevelBonus)
        .Add("bonusStatsGatherDefault", &PlayerExperienceModule::bonusStatsGatherDefault)
        .Add("bonusStatsGatherPerLevelBonus", &PlayerExperienceModule::bonusStatsGatherPerLevelBonus)
        .Add("bonusStatsFinal", &PlayerExperienceModule::bonusStatsFinal)
        .Add("bonusStatsGatherFinal", &PlayerExperienceModule::bonusStatsGatherFinal);
  }
};

}  // namespace isle

// The player's level and experience, and the level-based part of the player's stats
// (base values plus a per-level increment times the level).
//
// Experience beyond the current level's requirement (strictly beyond: a full bar waits for the
// next gain) pays for further level-ups, each raising the requirement by the level formula.
// A level-up recomputes the bonuses, raises the new level on the game-event hub and opens the
// skill-choice popup from `TemplateManager.templateUIPopupChooseSkill` (when the level names
// one) as a pausing popup: the game waits until a skill is chosen.
//
// The player's module also decides on card loot: it hears each kill on the game-event hub at
// the cards rank (the player subscribes it) and from `kCardLootPlayerLevel` on hands the
// monster's tier and place to the cards.
#pragma once

#include "frame/base/GameEvents.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "units/UnitStats.h"

namespace isle {

class PlayerExperienceModule : public Component {
 public:
  /// From this player level on, killed monsters roll for card loot.
  static constexpr int kCardLootPlayerLevel = 8;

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

  const UnitStats& BonusStats() const { return bonusStatsFinal; }
  const UnitStatsGather& BonusStatsGather() const { return bonusStatsGatherFinal; }

  /// Experience needed to complete `level`: step × (level + 1), the step growing by 2 every
  /// ten levels from 5 (levels up to 10) to 15 (above 50).
  static float GetExperienceRequirement(int level);

  /// Adds experience and levels up as often as it suffices.
  void AddExperience(float experienceAmount);
  /// Sets the level directly (a restored save): no popup, no report.
  void SetLevel(int level);
  /// Sets the collected experience directly and levels up as often as it suffices.
  void SetExperience(float experienceAmount);
  /// One level up: requirement of the new level, bonuses, skill-choice popup, report. The
  /// experience carried over is the caller's business.
  void LevelUp();
  /// `count` level-ups.
  void AddLevel(int count);
  /// Levels up as often as the current experience suffices.
  void TryLevelUp();
  /// final = per-level × level + default, for both records; then raises OnBonusUpdate.
  void UpdateBonuses();

  /// A monster died: from `kCardLootPlayerLevel` on, the cards roll for loot at its place.
  void OnUnitKilled(const UnitKilled& e);

  void Awake() override { UpdateBonuses(); }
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

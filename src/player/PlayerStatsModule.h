// Composes the player's effective stats from its sources — the level (base values included),
// the learned skills, the equipped items, the active buffs and the card artifacts — into the
// unit core's default stats, and refills
// the current stats (health included) from them.
//
// Sources add field by field into four accumulators: absolute stats, stats multipliers,
// absolute gathering stats and gathering multipliers. Multiplier bonuses are fractions summed
// onto `One` across all sources (two sources of +0.1 give ×1.2), never multiplied together.
// The result is absolute × multipliers, field by field.
//
// Any number of change notifications within one frame cause one recomputation, late in that
// frame; the composition allocates nothing.
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class UnitBase;
class PlayerItemModule;
class PlayerExperienceModule;
class PlayerSkillsModule;
class UnitBuffModule;
class ArtifactsModule;

class PlayerStatsModule : public Component {
 public:
  Handle<UnitBase> unitBase;
  Handle<PlayerItemModule> playerItemModule;
  Handle<PlayerExperienceModule> experienceModule;
  Handle<PlayerSkillsModule> skillsModule;
  Handle<UnitBuffModule> buffModule;
  Handle<ArtifactsModule> artifactsModule;
  /// Set by any source's change; consumed late in the frame. Starts set, so the stats are
  /// composed once in the first frame.
  bool updateStatsOnNextFrame = true;

  /// The player's level minus the number of learned skills: the skills still to choose.
  int FreeSkillPointsAmount() const;

  /// Takes the sibling modules and subscribes to their change notifications.
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void QueueUpdateStats() { updateStatsOnNextFrame = true; }
  /// Composes the stats now and refills the unit core's current stats (health included).
  void UpdateStats();

  static void Describe(FieldList<PlayerStatsModule>& f) {
    f.Add("updateStatsOnNextFrame", &PlayerStatsModule::updateStatsOnNextFrame);
  }

 private:
  CallbackList<>::Id itemChange_ = 0, experienceChange_ = 0, skillsChange_ = 0, buffChange_ = 0, artsChange_ = 0;
};

}  // namespace isle

// Lets a monster that is removed after its death leave a spawn point at its post, so that a
// fresh monster is created there later: on the monster's death a copy of `templateSpawnPoint`
// appears where the monster stood when play started for it (after any random placement at
// that start), named after the monster. The spawn point's template decides what it creates and
// how often; with `useCustomRespawnTime` the point works at `customRespawnTime` instead, and
// hands that time on to the monster it creates.
//
// A disabled module, or one without a spawn-point template, leaves nothing behind. Reviving
// the same unit in place is the AI's own, independent way back.
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"
#include "units/UnitSpawnPoint.h"

namespace isle {

class UnitBase;

class UnitRespawnModule : public Component, public UnitSpawnCooldownUser {
 public:
  /// The sibling unit, found on creation.
  Handle<UnitBase> unitBase;
  /// The spawn point left behind on death (level data), or none.
  Handle<GameObject> templateSpawnPoint;
  bool useCustomRespawnTime = false;
  /// Seconds; used instead of the template's spawn cooldown when `useCustomRespawnTime`.
  float customRespawnTime = 10;
  /// The post: where the spawn point is placed.
  Vec3 startPosition{};
  Quat startRotation = Quat::Identity();

  /// Seconds from the death to the next monster: `customRespawnTime` when
  /// `useCustomRespawnTime`, else the spawn cooldown of the template's spawn point (0 when there
  /// is no template or it has no spawn point).
  float RespawnTime() const;

  /// Takes the unit and its placement.
  void Awake() override;
  /// Listens to the unit's death, and takes the placement again one frame later.
  void Start() override;
  void OnDestroy() override;

  /// `customRespawnTime` := `spawnTime`, and it is used.
  void SetCustomSpawnTime(float spawnTime) override;
  /// Leaves the spawn point behind (when enabled and a template is set).
  void OnDeathExecute(UnitBase& deadUnit, const std::string& sourceName);

  static void Describe(FieldList<UnitRespawnModule>& f) {
    f.Add("templateSpawnPoint", &UnitRespawnModule::templateSpawnPoint)
        .Add("useCustomRespawnTime", &UnitRespawnModule::useCustomRespawnTime)
        .Add("customRespawnTime", &UnitRespawnModule::customRespawnTime);
  }

 private:
  void RecordPlacement();
  Sequence RecordPlacementNextFrame();
  CallbackList<UnitBase&, const std::string&>::Id subscription_ = 0;
};

}  // namespace isle

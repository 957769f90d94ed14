// Creates monsters from a template on a timer, within limits: every `spawnCooldown` seconds a
// copy of the template appears within `randomRadius` (horizontally) of the point, facing as
// the point faces, under the point's parent.
//
// Limits: while `maxAliveUnitAmount` (0 = no limit) of its monsters are alive the timer stands
// still, and runs on from where it stopped when one dies; after `maxTotalUnitAmount` monsters
// (0 = no limit) the point destroys itself. The point only remembers the monsters it created,
// to count the living ones; they are independent objects.
//
// With `overrideUnitSpawnCooldown`, each created monster's respawn module takes the spawn
// cooldown as its own respawn time, so the point its death leaves behind works at the same
// pace.
//
// A point without a template creates nothing (one diagnostic line); a template without a unit
// core is created and counted, but cannot be watched for the alive limit.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class UnitBase;

/// A module of a created monster that takes the spawn point's cooldown as its own respawn
/// time (the monster's respawn module).
class UnitSpawnCooldownUser {
 public:
  /// The monster's custom respawn time := `spawnTime` seconds, and it is used.
  virtual void SetCustomSpawnTime(float spawnTime) = 0;

 protected:
  ~UnitSpawnCooldownUser() = default;
};

class UnitSpawnPoint : public Component {
 public:
  /// The monster to create (`template` in level data).
  Handle<GameObject> template_;
  /// Hand the spawn cooldown to each created monster as its custom respawn time.
  bool overrideUnitSpawnCooldown = false;
  /// Seconds between spawns.
  float spawnCooldown = 10;
  /// Seconds until the next spawn.
  float spawnCooldownCurrent = 0;
  /// At most this many created monsters alive at once; 0 = no limit.
  int maxAliveUnitAmount = 0;
  /// The point destroys itself after creating this many; 0 = no limit.
  int maxTotalUnitAmount = 0;
  /// Monsters created so far.
  int totalUnitAmount = 0;
  /// Horizontal scatter of the spawn position, world units.
  float randomRadius = 0.25f;
  /// Monsters created here and still alive (as of the last frame).
  std::vector<Handle<UnitBase>> linkedUnits;

  float SpawnCooldown() const { return spawnCooldown; }

  void Start() override;
  void Update() override;

  void Init(GameObject* unitTemplate, float cooldown, int maxAlive, int maxTotal, float radius);
  /// `spawnCooldown` := `spawnCooldownCurrent` := the value, and created monsters take it as
  /// their respawn time.
  void SetCustomSpawnCooldown(float cooldown);
  /// Creates one monster now (the limits are the per-frame step's business).
  void SpawnNewUnit();

  static void Describe(FieldList<UnitSpawnPoint>& f) {
    f.Add("template", &UnitSpawnPoint::template_)
        .Add("overrideUnitSpawnCooldown", &UnitSpawnPoint::overrideUnitSpawnCooldown)
        .Add("spawnCooldown", &UnitSpawnPoint::spawnCooldown)
        .Add("spawnCooldownCurrent", &UnitSpawnPoint::spawnCooldownCurrent)
        .Add("maxAliveUnitAmount", &UnitSpawnPoint::maxAliveUnitAmount)
        .Add("maxTotalUnitAmount", &UnitSpawnPoint::maxTotalUnitAmount)
        .Add("totalUnitAmount", &UnitSpawnPoint::totalUnitAmount)
        .Add("randomRadius", &UnitSpawnPoint::randomRadius);
  }

 private:
  /// Writes the no-template line once.
  void WarnNoTemplate();
  bool warnedNoTemplate_ = false;
};

}  // namespace isle

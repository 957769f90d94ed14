// Game-wide tuning switches and AI intervals, set in level data. A persistent single instance.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "frame/base/FlyingItemStats.h"

namespace isle {

class GameSettings : public Component {
 public:
  /// Interval between path requests while a unit follows or chases, seconds.
  float AIPathFindCooldown = 0.25f;
  /// Interval between target searches of a unit, seconds.
  float AITargetFindCooldown = 0.5f;
  /// Distance under which a destination counts as reached, metres.
  float AIDistanceThreshold = 0.15f;
  bool ShowHealthbars = true;
  bool ShowDamageNumbers = true;
  bool ShowHealNumbers = true;
  bool ShowHitEffects = true;
  /// How dropped resources leave their source.
  PickableItemDropStats ResourceDropStats;

  static GameSettings* Instanse(const Game& game) { return game.Instance<GameSettings>(); }

  void Awake() override;

  static void Describe(FieldList<GameSettings>& f) {
    f.Add("AIPathFindCooldown", &GameSettings::AIPathFindCooldown)
        .Add("AITargetFindCooldown", &GameSettings::AITargetFindCooldown)
        .Add("AIDistanceThreshold", &GameSettings::AIDistanceThreshold)
        .Add("ShowHealthbars", &GameSettings::ShowHealthbars)
        .Add("ShowDamageNumbers", &GameSettings::ShowDamageNumbers)
        .Add("ShowHealNumbers", &GameSettings::ShowHealNumbers)
        .Add("ShowHitEffects", &GameSettings::ShowHitEffects)
        .Add("ResourceDropStats", &GameSettings::ResourceDropStats);
  }
};

}  // namespace isle

// Developer shortcuts on the keyboard, read each frame in this order:
//   Q  every catalog resource kind +500 into the player's inventory   "Player go +500 resources!"
//   W  one level-up (with its popup and report)                      "Player got +1 level!"
//   E  every catalog skill learned five times, then thirty levels at once without popups or
//      reports (so the thirty new levels come with their thirty skills) "Player got +30 levels!"
//   A  every learned skill forgotten, back to level 0 with no experience "Player level reseted!"
//   S  the level-0 catalog item in every equipment slot              "Player items reseted!"
//
// The game's flow never depends on these keys. The first instance registers as the game's
// cheats; later ones stay alive but are not registered.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/data/Record.h"

namespace isle {

class PlayerCheats : public Component {
 public:
  static constexpr int32_t kResourceAmount = 500;
  static constexpr int kLevelsAtOnce = 30;
  /// How often E learns the whole skill catalog.
  static constexpr int kSkillRounds = 5;

  static PlayerCheats* Instanse(const Game& game) { return game.Instance<PlayerCheats>(); }

  static void Describe(FieldList<PlayerCheats>&) {}

  void Awake() override;
  void Update() override;

  /// Adds 500 of every catalog kind to the player's inventory.
  void AddResources();
  /// One level-up of the player's experience.
  void AddLevel();
  /// Every catalog skill five times, then level + 30 through a direct level set.
  void AddThirtyLevels();
  /// No skills, level 0, experience 0.
  void ResetLevel();
  /// The level-0 catalog item in every slot.
  void ResetItems();
};

}  // namespace isle

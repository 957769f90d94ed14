// The root of the player character: the one player of a level, through which every other
// subsystem reaches the player's modules.
//
// Layout: the root object carries the modules; its child "UnitCore" carries `PlayerCore` and
// has the children "Model" (the character model and its animator), "Trigger" (a trigger
// collider) and "CollectPoint" (where collected pickups fly to).
//
// Each frame, while the player is active: the status flags are refreshed from the modules, the
// locomotion animation is played, every 0.1 s — never during an attack or a swing — the next
// task is chosen (an attack when an enemy is in reach, else a gathering swing), and a fall
// below height −4 counts as a death. A knock-out recovers in place after 3 s; a death returns
// the player to `startPosition` after 3 s. Knock-out, death and the return after a death are
// raised on the game-event hub (the statistics count the death, the ads front asks for an
// interstitial on the return).
//
// So far the building module is absent (its slot joins with that module).
#pragma once

#include <string>

#include "items/PlayerCharacterType.h"
#include "items/PlayerWearerBase.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/core/Transform.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "player/PlayerSaveData.h"
#include "resources/PlayerBase.h"

namespace isle {

class Animator;
class ArtifactsModule;
class CameraShake;
class Collider;
class UnitBase;
class UnitBuffModule;
class PlayerInventoryModule;
class PlayerExperienceModule;
class PlayerItemModule;
class PlayerAnimationModule;
class PlayerAttackModule;
class PlayerCore;
class PlayerGatherModule;
class PlayerMovementModule;
class PlayerSkillsModule;
class PlayerStatsModule;
class PlayerTooltipModule;

enum class PlayerState { Active = 0, Inactive = 1 };
ISLE_ENUM(PlayerState, Active, Inactive)

class Player : public PlayerWearerBase {
 public:
  /// The "UnitCore" child and its core.
  Handle<GameObject> playerCoreObject;
  Handle<PlayerCore> playerCore;
  /// The animator on "UnitCore/Model", the collider on "UnitCore/Trigger" and the object
  /// "UnitCore/CollectPoint".
  Handle<Animator> animator;
  Handle<Collider> trigger;
  Handle<GameObject> collectPoint;
  Handle<UnitBase> unitBase;
  Handle<PlayerMovementModule> movementModule;
  Handle<PlayerAttackModule> attackModule;
  Handle<PlayerGatherModule> gatherModule;
  Handle<PlayerInventoryModule> inventoryModule;
  Handle<PlayerItemModule> itemModule;
  Handle<PlayerStatsModule> statsModule;
  Handle<PlayerExperienceModule> experienceModule;
  Handle<PlayerSkillsModule> skillsModule;
  Handle<UnitBuffModule> buffModule;
  /// The card-driven bonuses.
  Handle<ArtifactsModule> artifactsModule;
  Handle<PlayerAnimationModule> animationModule;
  Handle<PlayerTooltipModule> tooltipModule;
  /// The level's camera shake, found anywhere in the scene.
  Handle<CameraShake> cameraShake;
  PlayerCharacterType characterType = PlayerCharacterType::MaleWhite;
  PlayerState playerState = PlayerState::Active;
  /// Refreshed each frame while active.
  bool isAttacking = false;
  bool isGathering = false;
  bool isBuilding = false;
  bool isMoving = false;
  /// Where the player stands when the level starts and after death, set on creation.
  Vec3 startPosition{};
  /// Seconds until the next task choice.
  float findNewTaskTimer = 0;

  /// Seconds between two task choices.
  static constexpr float kFindNewTaskInterval = 0.1f;
  /// Below this world height the player has fallen off the island.
  static constexpr float kFallHeight = -4;
  /// Seconds a knock-out or a death keeps the player down.
  static constexpr float kRecoveryTime = 3;

  static Player* Instanse(Game& game) { return game.Instance<Player>(); }

  /// The animator of the current character model (the model is replaced when body armor or
  /// the look changes, so it is looked up through the core).
  Animator* GetAnimator() const;
  PlayerMovementModule* MovementModule() const { return movementModule.get(); }
  PlayerAttackModule* AttackModule() const { return attackModule.get(); }
  PlayerGatherModule* GatherModule() const { return gatherModule.get(); }
  PlayerInventoryModule* InventoryModule() const override { return inventoryModule.get(); }
  PlayerItemModule* ItemModule() const { return itemModule.get(); }
  PlayerStatsModule* StatsModule() const { return statsModule.get(); }
  PlayerExperienceModule* ExperienceModule() const { return experienceModule.get(); }
  PlayerSkillsModule* SkillsModule() const { return skillsModule.get(); }
  UnitBuffModule* BuffModule() const { return buffModule.get(); }
  ArtifactsModule* ArtModule() const { return artifactsModule.get(); }
  PlayerAnimationModule* AnimationModule() const { return animationModule.get(); }
  void SetAnimationModule(PlayerAnimationModule* module);
  PlayerTooltipModule* TooltipModule() const { return tooltipModule.get(); }
  /// Offers the tooltip module's new-resource tooltip.
  void OnWeakResourceHit() override;
  /// Through the experience module.
  void AddExperience(float experienceAmount) override;
  /// Through the artifacts module, when there is one.
  void UpdateArtsBuffs() override;
  /// The collect point's transform; the root's own when there is none.
  Transform* CollectPoint() const;
  PlayerCore* GetPlayerCore() const { return playerCore.get(); }
  PlayerCharacterType CharacterType() const override { return characterType; }
  /// Through the animation module, when there is one.
  void ReloadAnimation() override;
  void PlayActionAnimation(UnitAnimationType animation, bool restartAnimation, float speed,
                           float customAnimationTime) override;

  /// Finds the core, its children and the sibling modules, initialises the core with this
  /// player, takes the class-wide character look and registers as the level's player (a
  /// second player destroys itself), also as the level's `PlayerBase`.
  void Awake() override;
  /// Shows the character's name and listens to the unit core's knock-out and death.
  void Start() override;
  void Update() override;

  /// Sets the world position at once.
  /// Puts the character at `position` at once, its navigation agent with it (the agent keeps its
  /// own place on the mesh: left behind, a stick held in the same frame would walk the
  /// character on from where it stood).
  void Teleport(Vec3 position);
  /// Puts the player back at `startPosition`.
  void ReturnToStartPosition() { Teleport(startPosition); }
  /// Sets the look here and class-wide, rebuilds the model for it and shows the name.
  void SetCharacterType(PlayerCharacterType type);
  /// "Triss" for the female looks, "Lambert" for the male ones, through the game screen; any
  /// other value changes nothing.
  void UpdateName(PlayerCharacterType type);

  /// The unit core was knocked out: down for 3 s, then up again where it fell.
  void OnNockOutExecute(UnitBase* deadUnit, const std::string& sourceName);
  /// The unit core died, or the player fell (`sourceName` "Fall"): down for 3 s, then back at
  /// `startPosition`; counted, reported, and the first-death tooltip offered.
  void OnDeathExecute(UnitBase* deadUnit, const std::string& sourceName);

  /// The level save's record of the player: activity, world placement, the inventory's
  /// entries, level and experience, the look, the learned skills, the levels of the seven
  /// equipped items (0 for an empty slot) and the tooltip flags.
  PlayerSaveData GetSaveData() const;
  /// Restores a record, in this order: activity; the inventory (emptied, then the saved
  /// entries); the look (this player's only; the class-wide look is kept) and the shown name;
  /// the level, then the experience (excess levels up, each with its popup); the saved skills,
  /// added to those learned; for each slot the catalog item of the saved level, equipped without celebration (a
  /// level the catalog lacks leaves that slot as it is, with a diagnostic line); the tooltip
  /// flags. The saved placement is not applied: the player stays where the level put it.
  void SetSaveData(const PlayerSaveData& saveData);

  void UpdateStatus();
  void UpdateAnimator();
  void UpdateFindNewTask();

  static void Describe(FieldList<Player>& f) {
    f.Add("characterType", &Player::characterType).Add("playerState", &Player::playerState);
  }

 private:
  /// Stops the animations and the movement and clears the status flags.
  void GoDown(int vibrations);
  /// Waits 0.3 s, then shakes the camera (power 3 for 0.3 s).
  Sequence IECritCameraShake(float attackSpeed);
  Sequence NockOutRecovery();
  Sequence DeathSequence();
  /// Back on the feet: movement on, unit revived, idle, active.
  void StandUp();
};

}  // namespace isle

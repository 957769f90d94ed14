/*
 * Enters the player's component types in the type registry, each under a text name, through one
 * function that has to run before those names can be resolved.
 */
#include "player/PlayerRegistration.h"

#include "player/ChoosePlayer.h"
#include "player/Player.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerArmorModule.h"
#include "player/PlayerAttackModule.h"
#include "player/PlayerBuildModule.h"
#include "player/PlayerCharacterContoller.h"
#include "player/PlayerCheats.h"
#include "player/PlayerCore.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerGatherModule.h"
#include "player/PlayerMovementModule.h"
#include "player/PlayerPathfind.h"
#include "player/PlayerRespawnPlace.h"
#include "player/PlayerSkillsManager.h"
#include "player/PlayerSkillsModule.h"
#include "player/PlayerStatsModule.h"
#include "player/PlayerTooltipModule.h"
#include "player/PlayerUseModule.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterPlayerTypes(TypeRegistry& types) {
  types.Register<PlayerBuildModule>("PlayerBuildModule");
  types.Register<PlayerUseModule>("PlayerUseModule");
  types.Register<Player>("Player");
  types.Register<ChoosePlayer>("ChoosePlayer");
  // The two agent-driven modules are entered separately because each is a concrete type of its
  // own. Their bases, PlayerMovementModule and PlayerAgentMovement, have pure virtual methods and
  // cannot be created, so they get no entry.
  types.Register<PlayerMovementModuleNavMesh>("PlayerMovementModuleNavMesh");
  types.Register<PlayerMovementModulePathA>("PlayerMovementModulePathA");
  // Needs its own entry although it derives from PathAgent; its Describe first adds the fields of
  // that base and then its own.
  types.Register<PlayerPathfind>("PlayerPathfind");
  // The text repeats the spelling of the class exactly. It is a plain string, so renaming the
  // class would not change it.
  types.Register<PlayerCharacterContoller>("PlayerCharacterContoller");
  types.Register<PlayerCheats>("PlayerCheats");
  types.Register<PlayerExperienceModule>("PlayerExperienceModule");
  types.Register<PlayerCore>("PlayerCore");
  types.Register<PlayerStatsModule>("PlayerStatsModule");
  types.Register<PlayerGatherModule>("PlayerGatherModule");
  types.Register<PlayerAttackModule>("PlayerAttackModule");
  types.Register<PlayerTooltipModule>("PlayerTooltipModule");
  types.Register<PlayerArmorModule>("PlayerArmorModule");
  types.Register<PlayerRespawnPlace>("PlayerRespawnPlace");
  types.Register<PlayerAnimationModule>("PlayerAnimationModule");
  types.Register<PlayerSkillsModule>("PlayerSkillsModule");
  types.Register<PlayerSkillsManager>("PlayerSkillsManager");
}

}  // namespace isle

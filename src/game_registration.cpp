#include "game_registration.h"

#include "audio/AudioManager.h"
#include "frame/TransformGeneralOperations.h"
#include "items/Cards.h"
#include "platform/core/TypeRegistry.h"
#include "platform/platform_registration.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "quests/QuestLineManager.h"
#include "resources/InventoryModule.h"
#include "resources/ResourcesManager.h"
#include "save/GameStatistics.h"
#include "units/UnitBase.h"
#include "units/UnitCollider.h"
#include "units/UnitCollisionModule.h"
#include "units/UnitCore.h"
#include "units/UnitStatsManager.h"
#include "units/UnitStatsModule.h"

namespace isle {

void RegisterGameTypes(TypeRegistry& types) {
  RegisterPlatformTypes(types);
  types.Register<TransformGeneralOperations>("TransformGeneralOperations");
  types.Register<InventoryModule>("InventoryModule");
  types.Register<PlayerInventoryModule>("PlayerInventoryModule");
  types.Register<ResourcesManager>("ResourcesManager");
  types.Register<UnitBase>("UnitBase");
  types.Register<UnitCore>("UnitCore");
  types.Register<UnitCollider>("UnitCollider");
  types.Register<UnitCollisionModule>("UnitCollisionModule");
  types.Register<UnitStatsManager>("UnitStatsManager");
  types.Register<UnitStatsModule>("UnitStatsModule");
  types.Register<GameStatistics>("GameStatistics");
  types.Register<AudioManager>("AudioManager");
  types.Register<QuestLineManager>("QuestLineManager");
  types.Register<Player>("Player");
  types.Register<PlayerExperienceModule>("PlayerExperienceModule");
  types.Register<Cards>("Cards");
}

}  // namespace isle

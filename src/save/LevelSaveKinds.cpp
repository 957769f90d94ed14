#include "save/LevelSaveKinds.h"

#include "buildings/BuildingBase.h"
#include "frame/TagManager.h"
#include "resources/ResourceGroundPack.h"

namespace isle {

LevelSaveKinds DefaultLevelSaveKinds() {
  LevelSaveKinds kinds;
  kinds.buildings = SaveableKind<BuildingSaveData>::Of<BuildingBase>(TagManager::TagBuilding);
  kinds.nps.tag = TagManager::TagNPS;
  kinds.resourceGroundPacks = SaveableKind<PickableObjectSaveData>::OfFlag<ResourceGroundPack>(TagManager::TagResourcePack);
  kinds.pickableBuffs.tag = TagManager::TagPickableBuff;
  // Scripted characters, pickable buffs and the player join as their components gain their save
  // operations, for example:
  //   kinds.player = PlayerSaveHook::Of<Player>();
  return kinds;
}

}  // namespace isle

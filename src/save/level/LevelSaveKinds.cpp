/*
 * Ties each kind of saveable object to its tag and component type, so the level save can work
 * without knowing those types.
 */
#include "save/level/LevelSaveKinds.h"

#include "buildings/BuildingBase.h"
#include "frame/base/TagManager.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"
#include "rewards/PickableBuff.h"
#include "rewards/ResourceGroundPack.h"
#include "characters/UnitAINPSModule.h"

namespace isle {

LevelSaveKinds DefaultLevelSaveKinds() {
  LevelSaveKinds kinds;
  kinds.buildings = SaveableKind<BuildingSaveData>::Of<BuildingBase>(TagManager::TagBuilding);
  kinds.nps = SaveableKind<NPSSaveData>::Of<UnitAINPSModule>(TagManager::TagNPS);
  // `OfFlag` suits components that save a single bool; `Of` needs one that returns the whole
  // record type.
  kinds.resourceGroundPacks = SaveableKind<PickableObjectSaveData>::OfFlag<ResourceGroundPack>(TagManager::TagResourcePack);
  kinds.pickableBuffs = SaveableKind<PickableObjectSaveData>::OfFlag<PickableBuff>(TagManager::TagPickableBuff);
  kinds.player = PlayerSaveHook::Of<Player>();
  return kinds;
}

}  // namespace isle

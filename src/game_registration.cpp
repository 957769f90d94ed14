#include "game_registration.h"

#include "audio/AudioRegistration.h"
#include "buildings/BuildingsRegistration.h"
#include "camera/CameraRegistration.h"
#include "characters/CharactersRegistration.h"
#include "frame/base/FrameBaseRegistration.h"
#include "frame/level/FrameLevelRegistration.h"
#include "items/ItemsRegistration.h"
#include "monetization/MonetizationRegistration.h"
#include "player/PlayerRegistration.h"
#include "quests/QuestsRegistration.h"
#include "resources/ResourcesRegistration.h"
#include "rewards/RewardsRegistration.h"
#include "save/SaveRegistration.h"
#include "save/level/SaveLevelRegistration.h"
#include "triggers/TriggersRegistration.h"
#include "triggers/actions/TriggersActionsRegistration.h"
#include "ui/UIRegistration.h"
#include "ui/hud/UIHudRegistration.h"
#include "units/UnitsRegistration.h"
#include "platform/platform_registration.h"

namespace isle {

// Each folder registers the types it holds, bottom to top in the layer order of src/README.md.
// Types carry no ids and are found by name or by C++ type only, so no result depends on this
// order; it is fixed all the same.
void RegisterGameTypes(TypeRegistry& types) {
  RegisterPlatformTypes(types);
  RegisterFrameBaseTypes(types);
  RegisterAudioTypes(types);
  RegisterCameraTypes(types);
  RegisterSaveTypes(types);
  RegisterMonetizationTypes(types);
  RegisterTriggersTypes(types);
  RegisterResourcesTypes(types);
  RegisterUnitsTypes(types);
  RegisterItemsTypes(types);
  RegisterUITypes(types);
  RegisterCharactersTypes(types);
  RegisterRewardsTypes(types);
  RegisterBuildingsTypes(types);
  RegisterPlayerTypes(types);
  RegisterQuestsTypes(types);
  RegisterUIHudTypes(types);
  RegisterTriggersActionsTypes(types);
  RegisterSaveLevelTypes(types);
  RegisterFrameLevelTypes(types);
}

}  // namespace isle

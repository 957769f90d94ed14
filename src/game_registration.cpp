#include "game_registration.h"

#include "camera/CameraController.h"
#include "camera/CameraShake.h"
#include "camera/Swipe.h"
#include "frame/GameManager.h"
#include "frame/GameSettings.h"
#include "frame/TransformGeneralOperations.h"
#include "frame/WorldBehaviours.h"
#include "platform/core/TypeRegistry.h"
#include "platform/platform_registration.h"

namespace isle {

void RegisterGameTypes(TypeRegistry& types) {
  RegisterPlatformTypes(types);
  types.Register<CameraController>("CameraController");
  types.Register<CameraServiceObject>("CameraServiceObject");
  types.Register<CameraShake>("CameraShake");
  types.Register<Swipe>("Swipe");
  types.Register<Zoom>("Zoom");
  types.Register<GameManager>("GameManager");
  types.Register<GameSettings>("GameSettings");
  types.Register<TransformGeneralOperations>("TransformGeneralOperations");
  types.Register<AO_Cannon>("AO_Cannon");
  types.Register<AO_Wheel>("AO_Wheel");
  types.Register<DestroySceneObject>("DestroySceneObject");
  types.Register<DestroyThis>("DestroyThis");
  types.Register<HideOnCreation>("HideOnCreation");
  types.Register<OffsetAnimation>("OffsetAnimation");
}

}  // namespace isle

/*
 * Fills the caller's type table, pairing each component class listed here with a string. Data
 * files refer to the types by these strings, so a class that is renamed in code must keep its
 * string, or existing data no longer finds it.
 */
#include "frame/base/FrameBaseRegistration.h"

#include "frame/base/DynamicCollider.h"
#include "frame/base/GameManager.h"
#include "frame/base/GameSettings.h"
#include "frame/base/ShakeAnimations.h"
#include "frame/base/TemplateManager.h"
#include "frame/base/TransformGeneralOperations.h"
#include "frame/base/Vibration.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterFrameBaseTypes(TypeRegistry& types) {
  types.Register<DynamicCollider>("DynamicCollider");
  types.Register<DynamicColliderQueue>("DynamicColliderQueue");
  types.Register<GameManager>("GameManager");
  types.Register<GameSettings>("GameSettings");
  types.Register<TransformGeneralOperations>("TransformGeneralOperations");
  types.Register<ShakeAnimations>("ShakeAnimations");
  types.Register<Vibration>("Vibration");
  types.Register<TemplateManager>("TemplateManager");
}

}  // namespace isle

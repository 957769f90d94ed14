#include "platform/platform_registration.h"

#include "platform/core/Camera.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshShapes.h"

namespace isle {

void RegisterPlatformTypes(TypeRegistry& types) {
  types.Register<Camera>("Camera");
  types.Register<BoxShape>("BoxShape");
  types.Register<CylinderShape>("CylinderShape");
  types.Register<ConeShape>("ConeShape");
  types.Register<SphereShape>("SphereShape");
  types.Register<CapsuleShape>("CapsuleShape");
  types.Register<CloudShape>("CloudShape");
  types.Register<TerrainShape>("TerrainShape");
  types.Register<WaterShape>("WaterShape");
  types.Register<Light>("Light");
  types.Register<RenderSettings>("RenderSettings");
}

}  // namespace isle

#include "platform/platform_registration.h"

#include "platform/core/Camera.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavAgents.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/physics/Collider.h"

namespace isle {

void RegisterPlatformTypes(TypeRegistry& types) {
  types.Register<Camera>("Camera");
  types.Register<Rigidbody>("Rigidbody");
  types.Register<BoxCollider>("BoxCollider");
  types.Register<SphereCollider>("SphereCollider");
  types.Register<CapsuleCollider>("CapsuleCollider");
  types.Register<MeshCollider>("MeshCollider");
  types.Register<NavigationGraph>("NavigationGraph");
  types.Register<NavMeshCut>("NavMeshCut");
  types.Register<NavMeshAgent>("NavMeshAgent");
  types.Register<PathAgent>("PathAgent");
}

}  // namespace isle

/*
 * Gives a caller-supplied TypeRegistry the runtime's component classes, each paired with a text
 * name. Control runs straight down one list of Register calls, with no branch, no result and no
 * state kept here, so whatever lasts is held by the registry. Class and string are written
 * separately, and in each row they are spelled alike.
 */
#include "platform/platform_registration.h"

#include "platform/animation/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/navigation/NavAgents.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshShapes.h"
#include "platform/graphics/Outline.h"
#include "platform/graphics/Silhouette.h"

namespace isle {

// Each call repeats the whole list on the registry it is given, so a second registry can be filled
// the same way. A class missing from the list is not registered by this function.
void RegisterPlatformTypes(TypeRegistry& types) {
  // Renaming a class in C++ changes just the template argument; the registry still receives the
  // old text until the string is edited too.
  types.Register<Animator>("Animator");
  types.Register<Camera>("Camera");
  types.Register<CameraNoise>("CameraNoise");
  types.Register<CameraTransposer>("CameraTransposer");
  types.Register<VirtualCamera>("VirtualCamera");
  types.Register<RectTransform>("RectTransform");
  types.Register<Canvas>("Canvas");
  types.Register<CanvasScaler>("CanvasScaler");
  types.Register<CanvasGroup>("CanvasGroup");
  types.Register<WorldUICover>("WorldUICover");
  types.Register<Image>("Image");
  types.Register<Text>("Text");
  types.Register<Button>("Button");
  types.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  types.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  types.Register<LayoutElement>("LayoutElement");
  types.Register<ContentSizeFitter>("ContentSizeFitter");
  types.Register<Joystick>("Joystick");
  types.Register<AudioSource>("AudioSource");
  // No header above is named after Rigidbody, so its declaration arrives through one of the
  // others.
  types.Register<Rigidbody>("Rigidbody");
  types.Register<BoxCollider>("BoxCollider");
  types.Register<SphereCollider>("SphereCollider");
  types.Register<CapsuleCollider>("CapsuleCollider");
  types.Register<MeshCollider>("MeshCollider");
  types.Register<CharacterController>("CharacterController");
  types.Register<NavigationGraph>("NavigationGraph");
  types.Register<NavMeshCut>("NavMeshCut");
  types.Register<NavMeshAgent>("NavMeshAgent");
  types.Register<PathAgent>("PathAgent");
  // The suffix keeps names apart: a box is BoxCollider among the colliders and BoxShape here.
  types.Register<BoxShape>("BoxShape");
  types.Register<CylinderShape>("CylinderShape");
  types.Register<ConeShape>("ConeShape");
  types.Register<SphereShape>("SphereShape");
  types.Register<CapsuleShape>("CapsuleShape");
  types.Register<CloudShape>("CloudShape");
  types.Register<TerrainShape>("TerrainShape");
  types.Register<WaterShape>("WaterShape");
  types.Register<Outline>("Outline");
  types.Register<Silhouette>("Silhouette");
  types.Register<Light>("Light");
  types.Register<RenderSettings>("RenderSettings");
}

}  // namespace isle

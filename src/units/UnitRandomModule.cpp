/*
 * Applies up to three independent random changes once at start, drawing them from the game's own
 * random source.
 */
#include "units/UnitRandomModule.h"

#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"

namespace isle {

void UnitRandomModule::Start() {
  Random& random = game().random();
  if (randomModel && !availableModels.empty()) {
    const int chosen = random.Range(0, static_cast<int>(availableModels.size()));
    for (int i = 0; i < static_cast<int>(availableModels.size()); ++i)
      if (GameObject* model = availableModels[i].get()) model->SetActive(i == chosen);
  }
  if (randomPositionRadius > 0) {
    // Dropping the sphere point's height keeps the offset within the radius but makes small
    // offsets likelier: x 0.5 and z -0.5 with radius 2 shift the unit by (1, 0, -1).
    const Vec3 p = random.InsideUnitSphere();
    transform().Translate(Vec3{p.x * randomPositionRadius, 0, p.z * randomPositionRadius});
  }
  if (randomRotation) {
    const Vec3 angles = transform().eulerAngles();
    transform().SetEulerAngles(Vec3{angles.x, random.Range(0.0f, 360.0f), angles.z});
  }
}

}  // namespace isle

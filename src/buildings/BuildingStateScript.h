// One stage of a building's model (bare site, foundation, walls ... finished building): the
// stage's object, and how the building's obstacle box is to stand while this stage is shown.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"

namespace isle {

class BuildingStateScript : public Component {
 public:
  /// Whether the obstacle box (and its navigation cut) is on while this stage shows.
  bool colliderIsActive = true;
  /// Use `colliderPosition` / `colliderScale` instead of the box's own centre and size.
  bool customColliderStats = false;
  /// Centre offset of the obstacle box, metres in the box object's space.
  Vec3 colliderPosition{};
  /// Size of the obstacle box, metres (x width, y height, z depth).
  Vec3 colliderScale{1, 1, 1};

  bool ColliderIsActive() const { return colliderIsActive; }
  bool CustomColliderStats() const { return customColliderStats; }
  Vec3 ColliderPosition() const { return colliderPosition; }
  Vec3 ColliderScale() const { return colliderScale; }

  /// Shows or hides the stage's object.
  void SetActive(bool active) { gameObject().SetActive(active); }
  void Activate() { SetActive(true); }
  void Deactivate() { SetActive(false); }

  static void Describe(FieldList<BuildingStateScript>& f) {
    f.Add("colliderIsActive", &BuildingStateScript::colliderIsActive)
        .Add("customColliderStats", &BuildingStateScript::customColliderStats)
        .Add("colliderPosition", &BuildingStateScript::colliderPosition)
        .Add("colliderScale", &BuildingStateScript::colliderScale);
  }
};

}  // namespace isle

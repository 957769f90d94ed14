// The navigation obstacles buildings cut into the walkable mesh, and the switch that applies
// their pending changes at once.
//
// A `DynamicCollider` sits on an object with a box collider and a mesh cut; on first use the
// cut takes the box's scaled size, and that size and the cut's centre are remembered as the
// defaults. Changes only queue; `DynamicColliderQueue` applies them all together in the first
// frame after someone asked.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/Collider.h"

namespace isle {

class DynamicCollider : public Component {
 public:
  Handle<NavMeshCut> navmeshCut;
  Handle<BoxCollider> _collider;
  Vec3 defaultCenter{};
  Vec3 defaultSize{};
  bool inited = false;

  /// Switches the cut on and activates the object.
  void Activate();
  /// Switches the cut off and deactivates the object.
  void Deactivate();
  /// The cut's centre becomes `positionOffset`; its rectangle `size.x` by `size.z`, its
  /// height `size.y`.
  void SetStats(Vec3 positionOffset, Vec3 size);
  /// Restores the remembered centre and size.
  void SetDefaultStats();

 private:
  void Init();
};

class DynamicColliderQueue : public Component {
 public:
  bool requestUpdate = false;

  static DynamicColliderQueue* Instanse(const Game& game) { return game.Instance<DynamicColliderQueue>(); }
  static void Describe(FieldList<DynamicColliderQueue>& f) {
    f.Add("requestUpdate", &DynamicColliderQueue::requestUpdate);
  }

  void Awake() override;
  void Update() override;
  void RequestUpdate() { requestUpdate = true; }
  /// Switch the per-frame work on or off.
  void Activate() { SetEnabled(true); }
  void Deactivate() { SetEnabled(false); }
};

}  // namespace isle

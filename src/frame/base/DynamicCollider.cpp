/*
 * Sizes a navigation cut from its box collider on first use and lets callers move, resize or
 * restore it. The queue applies pending cuts once per request flag, however many callers set it
 * that frame.
 */
#include "frame/base/DynamicCollider.h"

#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationGraph.h"

namespace isle {

void DynamicCollider::Init() {
  if (inited) return;
  navmeshCut = Handle<NavMeshCut>(GetComponent<NavMeshCut>());
  _collider = Handle<BoxCollider>(GetComponent<BoxCollider>());
  // Scale (2, 1, 3) on a box of (1, 4, 2) gives (2, 4, 6): a cut of 2 by 6, height 4. Without a
  // collider the size is zero.
  Vec3 size = _collider ? Vec3::Scale(transform().localScale(), _collider->size()) : Vec3{};
  if (NavMeshCut* cut = navmeshCut.get()) {
    cut->SetSize(size.x, size.z, size.y);
    defaultCenter = cut->center();
  } else {
    game().log().Warning(name() + " : has no navigation mesh cut.");
  }
  defaultSize = size;
  inited = true;
}

void DynamicCollider::Activate() {
  Init();
  if (NavMeshCut* cut = navmeshCut.get()) cut->SetEnabled(true);
  gameObject().SetActive(true);
}

void DynamicCollider::Deactivate() {
  Init();
  if (NavMeshCut* cut = navmeshCut.get()) cut->SetEnabled(false);
  gameObject().SetActive(false);
}

void DynamicCollider::SetStats(Vec3 positionOffset, Vec3 size) {
  Init();
  if (NavMeshCut* cut = navmeshCut.get()) {
    cut->SetCenter(positionOffset);
    cut->SetSize(size.x, size.z, size.y);
  }
}

void DynamicCollider::SetDefaultStats() {
  // Needed although SetStats calls it too: the defaults are passed as arguments, so they must be
  // filled in before that call.
  Init();
  SetStats(defaultCenter, defaultSize);
}

void DynamicColliderQueue::Awake() {
  // A duplicate destroys itself and stops before storing anything.
  game().RegisterInstance(*this);
}

void DynamicColliderQueue::Update() {
  if (!requestUpdate) return;
  if (NavigationGraph* graph = NavigationGraph::Of(game())) graph->ApplyPendingCuts();
  // Cleared even when there is no graph, so that request is dropped rather than retried.
  requestUpdate = false;
}

}  // namespace isle

/*
 * Shows one growth stage of a model at a time and fits the obstacle box to it. SetProgress() turns
 * a fraction into an index and SetState() does the switching. Each entry point runs
 * InitComponents() first if needed, so callers need not wait for Awake().
 */
#include "buildings/BuildingModelManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Game.h"

namespace isle {

void BuildingModelManager::InitComponents() {
  // Cleared first so that a repeated call rebuilds the list instead of doubling it.
  states.clear();
  dynamicCollider.reset();
  const auto& children = transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->gameObject();
    if (i == 0) {
      dynamicCollider = Handle<DynamicCollider>(child.GetComponent<DynamicCollider>());
      continue;
    }
    // Children without the script are skipped, so a stage index need not match the child index.
    if (auto* stage = child.GetComponent<BuildingStateScript>()) states.emplace_back(stage);
  }
  componentsInited = true;
}

void BuildingModelManager::Activate() {
  if (!componentsInited) InitComponents();
  gameObject().SetActive(true);
}

void BuildingModelManager::Deactivate() {
  if (!componentsInited) InitComponents();
  gameObject().SetActive(false);
}

void BuildingModelManager::SetProgress(float progress) {
  if (!componentsInited) InitComponents();
  progress = std::clamp(progress, 0.0f, 1.0f);
  const int count = StageCount();
  // With 5 stages, 0.5 gives floor(0.5 × 4) = 2 and 0.99 gives 3. Without stages the index may be
  // negative; SetState() returns before using it.
  int index = 0;
  if (progress == 1.0f)
    index = count - 1;
  else if (progress > 0.0f)
    index = static_cast<int>(std::floor(progress * static_cast<float>(count - 1)));
  SetState(index);
}

void BuildingModelManager::SetState(int index) {
  if (!componentsInited) InitComponents();
  if (states.empty()) {
    game().log().Warning(name() + " model has no states.");
    return;
  }
  // Only valid after the empty check: with no stages the upper bound would be -1, below the lower
  // one.
  index = std::clamp(index, 0, StageCount() - 1);
  // `inited` lets the first call through even for index 0, which currentState already holds by
  // default; without it the other stages would not be hidden.
  if (index == currentState && inited) return;
  inited = true;
  currentState = index;
  for (int i = 0; i < StageCount(); ++i)
    if (BuildingStateScript* stage = states[i].get()) stage->SetActive(i == index);

  BuildingStateScript* stage = states[index].get();
  DynamicCollider* box = dynamicCollider.get();
  if (box && stage) {
    if (!stage->ColliderIsActive()) {
      box->Deactivate();
    } else {
      box->Activate();
      if (stage->CustomColliderStats())
        box->SetStats(stage->ColliderPosition(), stage->ColliderScale());
      else
        box->SetDefaultStats();
    }
  }
  // The cut changes are only queued; the obstacle queue applies them in its next frame.
  if (DynamicColliderQueue* queue = DynamicColliderQueue::Instanse(game())) queue->RequestUpdate();
}

}  // namespace isle

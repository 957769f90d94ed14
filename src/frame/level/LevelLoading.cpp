/*
 * Switches scenes either directly or through a sequence that shows a canvas and reports load
 * progress. LoadSequence writes `_target` each frame while the load runs, and Update eases the bar
 * toward it. The portal stores "tutorial_completed", which LevelManager reads at its next start to
 * skip the tutorial.
 */
#include "frame/level/LevelLoading.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "frame/base/TagManager.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace isle {

void SceneLoaderBase::Update() {
  Image* bar = _progressBar.get();
  if (!bar) return;
  float step = 3.0f * game().time().deltaTime;
  float fill = bar->fillAmount;
  // min and max stop the fill at the target instead of overshooting: fill 0.50, target 0.53 and
  // step 0.06 give 0.53.
  fill = fill < _target ? std::min(_target, fill + step) : std::max(_target, fill - step);
  bar->fillAmount = fill;
}

void SceneLoaderBase::StartAsyncLoad(const std::string& name, bool muteSounds) {
  if (GameObject* canvas = _canvasLoad.get()) canvas->SetActive(true);
  StartSequence(LoadSequence(name, muteSounds));
}

// Takes `name` by value because the sequence lives on across its waits, after the caller's string
// may be gone.
Sequence SceneLoaderBase::LoadSequence(std::string name, bool muteSounds) {
  co_await WaitFrames(1);
  if (muteSounds)
    if (AudioManager* audio = AudioManager::instance(game())) audio->SoundsDelay(4);
  std::shared_ptr<AsyncLoad> load = game().scenes().LoadSceneAsync(name);
  while (!load->isDone()) {
    _target = load->progress();
    co_await WaitFrames(1);
  }
}

void LevelManager::Start() {
  if (game().prefs().GetInt("tutorial_completed", 0) == 0) {
    SceneLoaderBase::LoadScene("Tutorial");
    return;
  }
  LoadSceneAsync("Map_1");
}

void LoadMainScene::Start() {
  if (AllAnalytics* a = AllAnalytics::instance(game())) a->SendTutorialStep("started");
}

bool LoadMainScene::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method != "OpenPortal") return false;
  PortalAvailable = true;
  return true;
}

void LoadMainScene::TryLeave(Collider& other) {
  if (!PortalAvailable || leaving_) return;
  Rigidbody* body = other.attachedRigidbody();
  if (!body || !body->gameObject().CompareTag(TagManager::TagPlayer)) return;
  // Set before the load starts, since the trigger callbacks can repeat while the player stands in
  // the portal.
  leaving_ = true;
  game().prefs().SetInt("tutorial_completed", 1);
  if (AllAnalytics* a = AllAnalytics::instance(game())) a->SendTutorialStep("done");
  LoadScene("Map_1");
  game().Statics<GameLevelStartFlags>().blockRebuildOnStart = true;
}

}  // namespace isle

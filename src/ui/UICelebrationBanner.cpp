/*
 * Shows announcements one at a time on a panel that pops in and fades out. Event handlers build a
 * line and pass it to `Announce`, which shows it at once or queues it. `left_` is the countdown of
 * the current line: `Update` lowers it, and at zero `ShowNext` takes the next line or hides the
 * panel.
 */
#include "ui/UICelebrationBanner.h"

#include <algorithm>
#include <utility>

#include "audio/AudioManager.h"
#include "frame/base/BuildingEffectsHold.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace isle {

void UICelebrationBanner::Awake() {
  GameEvents& events = GameEvents::Of(game());
  events.Subscribe<&UICelebrationBanner::OnCloudOpened>(GameEventRank::Interface, *this);
  events.Subscribe<&UICelebrationBanner::OnBuildingCompleted>(GameEventRank::Interface, *this);
  events.Subscribe<&UICelebrationBanner::OnBuildingTierReached>(GameEventRank::Interface, *this);
  if (GameObject* p = panel.get()) {
    CanvasGroup* group = p->GetComponent<CanvasGroup>();
    // `Present` fades through a canvas group, so one is added if the panel has none.
    group_ = Handle<CanvasGroup>(group ? group : &p->AddComponent<CanvasGroup>());
    p->SetActive(false);
  }
}

void UICelebrationBanner::OnCloudOpened(const CloudOpened&) { Announce("Cloud opened!"); }

void UICelebrationBanner::OnBuildingCompleted(const BuildingCompleted& e) {
  Announce(std::string(e.buildingName) + " built!");
}

void UICelebrationBanner::OnBuildingTierReached(const BuildingTierReached& e) {
  // Tiers count from 0 and levels from 1: tier 1 reads "level 2".
  Announce(std::string(e.buildingName) + " level " + std::to_string(e.tier + 1) + "!");
}

void UICelebrationBanner::Announce(std::string line) {
  // A line arriving while effects are held back is dropped, not queued for later.
  if (!BuildingEffectsHold::EffectsAllowed(game())) return;
  if (Showing()) {
    // `maxQueued` limits the waiting lines, not counting the one on show; further lines are
    // dropped.
    if (static_cast<int>(queue_.size()) < maxQueued) queue_.push_back(std::move(line));
    return;
  }
  queue_.push_front(std::move(line));
  ShowNext();
}

void UICelebrationBanner::ShowNext() {
  if (queue_.empty()) {
    current_.clear();
    left_ = 0;
    if (GameObject* p = panel.get()) p->SetActive(false);
    return;
  }
  current_ = std::move(queue_.front());
  queue_.pop_front();
  // The floor keeps `left_` above zero. At zero `Update` would return early and the panel would
  // stay up.
  left_ = std::max(showSeconds, 0.01f);
  ++shown_;
  if (Text* t = text.get()) t->SetText(current_);
  if (GameObject* p = panel.get()) p->SetActive(true);
  Present(0);
  if (!sound.empty())
    if (AudioManager* audio = AudioManager::instance(game())) audio->Play(sound);
}

void UICelebrationBanner::Present(float elapsed) {
  GameObject* p = panel.get();
  if (!p) return;
  const float pop = popSeconds > 0 ? std::clamp(elapsed / popSeconds, 0.0f, 1.0f) : 1.0f;
  // With `popScale` 0.6, halfway through the pop gives 0.6 + 0.4 * 0.5 * 1.5 = 0.9.
  const float scale = popScale + (1 - popScale) * pop * (2 - pop);  // eases out to 1
  p->transform().SetLocalScale({scale, scale, 1});
  // Driven by the time left, so the alpha stays at 1 until the last `fadeSeconds`.
  if (CanvasGroup* group = group_.get())
    group->alpha = fadeSeconds > 0 ? std::clamp(left_ / fadeSeconds, 0.0f, 1.0f) : 1.0f;
}

void UICelebrationBanner::Update() {
  if (left_ <= 0) return;
  left_ -= game().time().deltaTime;
  if (left_ <= 0) {
    ShowNext();
    return;
  }
  // Uses the same floor as `ShowNext`, so the elapsed time counts from 0.
  Present(std::max(showSeconds, 0.01f) - left_);
}

}  // namespace isle

/*
 * Runs a reward prop whose state, texts and popup follow a timer owned by the level. Start
 * rebuilds the state from that timer, and Use starts the wait and opens the popup. The popup's two
 * callbacks lead either straight to Gather or to a pending reward that calls Gather through
 * PayoutReward. Both routes then restart the wait with Activate(true).
 */
#include "frame/level/WishingWell.h"

#include <cmath>
#include <limits>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingProductionModule.h"
#include "buildings/PickableDrop.h"
#include "frame/level/TimeManager.h"
#include "frame/level/UIWishingWellPopup.h"
#include "items/Cards.h"
#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "resources/InventoryModule.h"
#include "resources/ResourceObjectModules.h"
#include "rewards/RewardsManager.h"
#include "ui/UIController.h"

namespace isle {

namespace {

// An empty handle is skipped, so a well may lack some of its texts or effects.
void ShowIf(const Handle<Text>& text, bool shown) {
  if (Text* t = text.get()) t->gameObject().SetActive(shown);
}

void ShowIf(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void WishingWell::Awake() {
  // A well put up as a building carries the building's store too (what the site still needs):
  // that is never the reward pool.
  if (!inventoryModule)
    for (InventoryModule* inventory : gameObject().GetComponents<InventoryModule>())
      if (!dynamic_cast<BuildingBase*>(inventory)) {
        // The first store that is not the building's own wins. If there is none, the handle stays
        // empty and Rewards returns an empty list.
        inventoryModule = inventory;
        break;
      }
  if (!statusBarModule) statusBarModule = GetComponent<ResourceObjectStatusBarModule>();
}

// Passes false to Activate because the countdown is already running and must go on from where it
// is; true would start it again from the full time. A missing timer ends in Deactivate, which then
// only changes what is shown.
void WishingWell::Start() {
  TimeWatcher* timer = Timer();
  if (timer && timer->IsReady())
    SetReady();
  else if (timer && timer->IsActive())
    Activate(false);
  else
    Deactivate();
  inited = true;
}

TimeWatcher* WishingWell::Timer() {
  TimeManager* manager = TimeManager::Instance(game());
  if (manager && timerNumber >= 0 && timerNumber < static_cast<int>(manager->timeWatcher.size()))
    return &manager->timeWatcher[static_cast<size_t>(timerNumber)];
  // Update asks for the timer every frame while the well is active, so the flag keeps a bad index
  // from filling the log.
  if (!timerReported_) {
    timerReported_ = true;
    game().log().Warning(name() + " : the level has no timer " + std::to_string(timerNumber) + " for the well.");
  }
  return nullptr;
}

void WishingWell::ShowState(bool inactive, bool active, bool ready) {
  ShowIf(textInactive, inactive);
  ShowIf(textActive, active);
  ShowIf(textReady, ready);
  ShowIf(effectNotReady, !ready);
  ShowIf(effectReady, ready);
}

void WishingWell::Deactivate() {
  state = WellState::Inactive;
  ShowState(true, false, false);
  if (TimeWatcher* timer = Timer()) timer->StopTimer();
}

void WishingWell::Activate(bool resetTimer) {
  state = WellState::Active;
  ShowState(false, true, false);
  // Update clamps its seconds to 0 or more, so -1 matches none of them and the next Update is sure
  // to write the text.
  shownSeconds_ = -1;
  if (resetTimer)
    if (TimeWatcher* timer = Timer()) timer->StartTimer();
}

void WishingWell::SetReady() {
  game().log().Info("SetReady");
  state = WellState::Ready;
  ShowState(false, false, true);
}

void WishingWell::Update() {
  if (state != WellState::Active) return;
  TimeWatcher* timer = Timer();
  Text* text = textActive.get();
  if (!timer || !text) return;
  // Only whole seconds are compared, so 12.9 and 12.1 both count as 12 and the text is built once
  // for them. A timer past its end shows as 0.
  const long seconds = timer->secondsLeft > 0 ? static_cast<long>(timer->secondsLeft) : 0;
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  text->SetText(timer->TimeLeftString());
}

// Activation comes first, so the popup opens with the started timer and the new state. An active
// or ready well goes straight to the popup, and its countdown is left alone.
void WishingWell::Use() {
  if (state == WellState::Inactive) Activate(true);
  ShowPopup();
}

std::vector<ResourceBase> WishingWell::Rewards() {
  std::vector<ResourceBase> rewards;
  InventoryModule* pool = inventoryModule.get();
  if (!pool) return rewards;
  const Cards* cards = Cards::instance(game());
  const double f = cards ? cards->AtrBuff(3) : 1.0;
  for (const ResourceBase& entry : pool->resourceStore.Resources()) {
    if (entry.amount <= 0) continue;  // an empty or negative entry is nothing to give
    const double grown = f * entry.amount;
    // A card total of 25 % gives f = 1.25, so an amount of 10 grows to 12.5 and is rounded to 12.
    // The comparison comes before the rounding so that a huge product becomes the largest int32_t
    // instead of overflowing.
    rewards.emplace_back(entry.name, grown < std::numeric_limits<int32_t>::max() ? RoundHalfToEven(grown)
                                                                                 : std::numeric_limits<int32_t>::max());
  }
  return rewards;
}

void WishingWell::ShowPopup() {
  // One popup at a time: a second Use while it is open changes nothing on screen.
  if (currentPopup) return;
  UIController* ui = UIController::Instanse(game());
  if (!ui || !templatePopup) {
    game().log().Warning(name() + " : no interface or popup template for the well's popup.");
    return;
  }
  UIPopup* created = ui->CreateUIPopup(*templatePopup, Vec2{0, 0}, true);
  auto* popup = dynamic_cast<UIWishingWellPopup*>(created);
  if (!popup) {
    if (created) {
      game().log().Warning(name() + " : the well's popup template has no UIWishingWellPopup.");
      // A popup of the wrong type is already on screen and nothing here keeps a handle to it, so
      // it has to be closed now.
      created->Close();
    }
    return;
  }
  currentPopup = Handle<UIWishingWellPopup>(popup);
  popup->SetStats(Rewards(), isFree, isSecret, state == WellState::Ready, Timer());
  popup->OnGetForAds.Add([this] { ShowAds(); });
  popup->OnGetFree.Add([this] { GetFree(); });
}

void WishingWell::HidePopup() {
  if (UIWishingWellPopup* popup = currentPopup.get()) popup->Close();
  // ShowPopup refuses to open while this handle is set, so it is cleared here to let the next call
  // build a new popup.
  currentPopup = {};
}

void WishingWell::ShowAds() {
  AllAds* ads = AllAds::instance(game());
  if (!ads || !ads->RewardedReady()) {
    // No ad to watch: the well stays ready for when one has loaded, instead of restarting its
    // timer for a reward nobody can earn.
    if (ads) ads->ShowRewardedAd("wishing_well");  // reported as not available
    game().log().Warning(name() + " : no rewarded ad is ready; the well keeps its reward.");
    return;
  }
  // The well is handed over before the ad is shown, so the reward is already pending when the ad
  // ends. Which resource it will be is drawn only when PayoutReward runs.
  if (RewardsManager* rewards = RewardsManager::Instanse(game()))
    rewards->AddReward(static_cast<RewardPayout&>(*this));
  else
    game().log().Warning(name() + " : no rewards manager to hold the well's reward for the ad.");
  ads->ShowRewardedAd("wishing_well");
  Activate(true);
}

void WishingWell::GetFree() {
  Gather();
  Activate(true);
}

void WishingWell::Gather() {
  std::vector<ResourceBase> rewards = Rewards();
  if (rewards.empty()) {
    game().log().Warning(name() + " : the well's pool is empty; there is no reward to give.");
    return;
  }
  // The entry is a copy out of a freshly built list, so dropping it cannot change the pool's own
  // amounts.
  ResourceBase entry = rewards[static_cast<size_t>(game().random().Range(0, static_cast<int>(rewards.size())))];
  if (ResourceObjectStatusBarModule* texts = statusBarModule.get()) texts->ShowText(entry, transform().position());
  // The stack size grows with the amount: 25 gives 3 per stack, 7 gives 1. Without the + 1,
  // amounts below 10 would ask for stacks of 0.
  DropItem(entry, entry.amount / 10 + 1);
}

// Names must match exactly. The argument is ignored, and false tells the caller that the well does
// not know the method.
bool WishingWell::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method == "Use")
    Use();
  else if (method == "ShowPopup")
    ShowPopup();
  else if (method == "HidePopup")
    HidePopup();
  else
    return false;
  return true;
}

void WishingWell::DropItem(ResourceBase& resource, int maxAmountPerStack) {
  DropPickables(game(), name(), resource, maxAmountPerStack, transform().position(), 3);
}

}  // namespace isle

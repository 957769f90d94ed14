// The wishing well: gives one random resource of its pool (each amount raised by the collected
// cards' reward bonus), free or for a rewarded ad, and then needs its real-time timer — which
// runs on while the app is closed — before it is ready again.
//
//   Inactive --Use--> Active (timer running) --timer ends--> Ready --take--> Active ...
//
// The state is rebuilt at every start of play from the timer (whose stored state is the only
// record); the well itself stores nothing. Three texts above the well show the state, the
// active one the time left. A reward is one entry of the pool, picked uniformly, shown as
// "+amount" and dropped as flying stacks of amount / 10 + 1 from 3 units above the well.
// A well whose pool is empty, or whose timer the level lacks, is reported and pays nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/base/LevelEvent.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"
#include "resources/ResourceBase.h"
#include "rewards/RewardPayout.h"

namespace isle {

class InventoryModule;
class ResourceObjectStatusBarModule;
class TimeWatcher;
class UIWishingWellPopup;

enum class WellState : int32_t { Inactive = 0, Active = 1, Ready = 2 };

class WishingWell : public Component, public RewardPayout, public LevelEventReceiver {
 public:
  /// The well's popup (carries UIWishingWellPopup).
  Handle<GameObject> templatePopup;
  Handle<Text> textInactive;
  Handle<Text> textActive;
  Handle<Text> textReady;
  Handle<GameObject> effectNotReady;
  Handle<GameObject> effectReady;
  /// The reward pool (kinds and base amounts); taken from the same object.
  Handle<InventoryModule> inventoryModule;
  /// The floating texts; taken from the same object.
  Handle<ResourceObjectStatusBarModule> statusBarModule;
  /// The well's timer: its index in the level's time manager.
  int timerNumber = 0;
  /// Taken with a free button instead of for an ad.
  bool isFree = false;
  /// The popup hides the possible rewards behind a question mark.
  bool isSecret = false;
  WellState state = WellState::Inactive;
  Handle<UIWishingWellPopup> currentPopup;
  bool inited = false;

  void Awake() override;
  void Start() override;
  /// Keeps the active text's countdown up to date.
  void Update() override;

  /// Starts the timer of an inactive well, then opens the popup.
  void Use();
  void ShowPopup();
  void HidePopup();
  void Activate(bool resetTimer);
  void Deactivate();
  /// Called by the well's timer when it ends.
  void SetReady();
  /// Stores the well as the pending reward, asks for a rewarded ad and restarts the timer.
  void ShowAds();
  void GetFree();
  /// Drops one random reward of the pool.
  void Gather();
  void DropItem(ResourceBase& resource, int maxAmountPerStack);
  void PayoutReward() override { Gather(); }
  /// The level binds its zone to "Use" (or "ShowPopup") and "HidePopup".
  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

  /// The well's timer, or null when the level has none at `timerNumber`.
  TimeWatcher* Timer();
  /// The pool with every amount raised by the reward bonus, round(f × amount), ties to even.
  std::vector<ResourceBase> Rewards();

  static void Describe(FieldList<WishingWell>& f) {
    f.Add("templatePopup", &WishingWell::templatePopup)
        .Add("textInactive", &WishingWell::textInactive)
        .Add("textActive", &WishingWell::textActive)
        .Add("textReady", &WishingWell::textReady)
        .Add("effectNotReady", &WishingWell::effectNotReady)
        .Add("effectReady", &WishingWell::effectReady)
        .Add("timerNumber", &WishingWell::timerNumber)
        .Add("isFree", &WishingWell::isFree)
        .Add("isSecret", &WishingWell::isSecret);
  }

 private:
  void ShowState(bool inactive, bool active, bool ready);
  long shownSeconds_ = -1;
  bool timerReported_ = false;
};

}  // namespace isle

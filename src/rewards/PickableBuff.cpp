/*
 * Runs the life of a level booster: the trigger calls Action, which opens a popup and ties its
 * three events to GetForAds, GetFree and CloseBooster. Hide and Show flip isActive, and Update
 * counts a hidden booster back in when it may respawn. A free buff goes straight to the player's
 * buff module, while an ad buff is parked in the rewards manager and paid on confirmation.
 */
#include "rewards/PickableBuff.h"

#include "monetization/AllAds.h"
#include "monetization/RateUs.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "resources/PlayerBase.h"
#include "rewards/RewardsManager.h"
#include "rewards/UIPopupBooster.h"
#include "ui/UIController.h"
#include "units/UnitBuff.h"

namespace isle {

void PickableBuff::Awake() {
  TriggerBase::Awake();
  Transform* core = transform().Find("BuffCore");
  if (!core) game().log().Warning(name() + " has no BuffCore.");
  buffCore = core ? &core->gameObject() : nullptr;
}

// UpdateTimer comes before the early return, so the trigger's own timing goes on while the booster
// is hidden; Action then turns the call away through isActive.
void PickableBuff::Update() {
  UpdateTimer();
  if (!respawnAfterGather || isActive) return;
  respawnTimerCurrent += game().time().deltaTime;
  if (respawnTimerCurrent >= respawnTimer) Show();
}

void PickableBuff::Action() {
  if (currentPopup || !isActive) return;
  const UnitBuffScriptable* definition = unitBuff.get();
  if (!definition) {
    game().log().Warning(name() + " : the booster has no buff to offer.");
    return;
  }
  UIController* ui = UIController::Instanse(game());
  GameObject* popupTemplate = templatePopupBooster.get();
  if (!ui || !popupTemplate) {
    game().log().Warning(name() + " : no interface or booster popup template to offer the buff.");
    return;
  }
  UIPopup* created = ui->CreateUIPopup(*popupTemplate, Vec2{0, 0}, true);
  auto* popup = dynamic_cast<UIPopupBooster*>(created);
  if (!popup) {
    if (created) {
      game().log().Warning(name() + " : the booster popup template has no UIPopupBooster.");
      game().Destroy(created->gameObject());
    }
    return;
  }
  currentPopup = Handle<UIPopupBooster>(popup);
  popup->SetStats(buffIsFree, definition->buffData.timeDefault);
  // The popup's callbacks hold a handle and do nothing once the booster is gone; a captured this
  // would dangle if the popup outlived it.
  Handle<PickableBuff> self(this);
  popup->OnGetForAds.Add([self] {
    if (PickableBuff* b = self.get()) b->GetForAds();
  });
  popup->OnGetFree.Add([self] {
    if (PickableBuff* b = self.get()) b->GetFree();
  });
  popup->OnClose.Add([self] {
    if (PickableBuff* b = self.get()) b->CloseBooster();
  });
}

// Only the BuffCore child is switched off, not the booster's own object, so Update can go on
// counting. Zeroing the timer here gives each hiding a full respawnTimer wait, 180 s by default.
void PickableBuff::Hide() {
  respawnTimerCurrent = 0;
  isActive = false;
  if (GameObject* c = buffCore.get()) c->SetActive(false);
  if (UIPopupBooster* popup = currentPopup.get()) game().Destroy(popup->gameObject());
  currentPopup.reset();
}

void PickableBuff::Show() {
  isActive = true;
  if (GameObject* c = buffCore.get()) c->SetActive(true);
}

// A booster saved as hidden shows at once if it can respawn: the rest of its wait is not resumed.
// Without respawn it stays hidden, since Update then skips the countdown.
void PickableBuff::SetSaveData(bool saveData) {
  if (saveData || respawnAfterGather)
    Show();
  else
    Hide();
}

void PickableBuff::GetForAds() {
  AllAds* ads = AllAds::instance(game());
  if (!ads || !ads->RewardedReady()) {
    // No ad to watch: the booster stays for later instead of vanishing for nothing.
    if (ads) ads->ShowRewardedAd("booster");  // reported as not available
    game().log().Warning(name() + " : no rewarded ad is ready; the booster stays.");
    return;
  }
  const UnitBuffScriptable* definition = unitBuff.get();
  // The buff has to be in the slot before the ad is asked for, because the confirmation pays
  // whatever the slot holds at that moment.
  if (RewardsManager* rewards = RewardsManager::Instanse(game())) {
    if (definition)
      rewards->AddReward(definition->BuffData());
    else
      game().log().Warning(name() + " : the booster has no buff to offer.");
  } else {
    game().log().Warning(name() + " : no rewards manager to hold the buff for the ad.");
  }
  ads->ShowRewardedAd("booster");
  Hide();
}

void PickableBuff::GetFree() {
  Hide();
  const UnitBuffScriptable* definition = unitBuff.get();
  PlayerBase* player = PlayerBase::Instanse(game());
  UnitBuffModule* module = player ? player->GetComponent<UnitBuffModule>() : nullptr;
  if (!definition)
    game().log().Warning(name() + " : the booster has no buff to offer.");
  else if (!module)
    game().log().Warning(name() + " : no player buff module to give the buff to.");
  else
    module->AddBuff(definition->BuffData());
  if (game().prefs().GetInt(kRateUsKey, 0) == 0) {
    // Stored before the wait begins, so a second free booster taken within the 30 s finds 1 and
    // schedules nothing.
    game().prefs().SetInt(kRateUsKey, 1);
    StartSequence(ShowRateUsLater());
  }
}

void PickableBuff::CloseBooster() {
  currentPopup.reset();
  AllAds* ads = AllAds::instance(game());
  if (ads && ads->RewardedReady()) ads->ShowInterstitialAd("close_booster", 0.5f);
}

Sequence PickableBuff::ShowRateUsLater() {
  co_await WaitSeconds(kRateUsDelay);
  if (RateUs* rateUs = RateUs::Instanse(game()))
    rateUs->ShowRateUs();
  else
    game().log().Warning(name() + " : no rate-us prompt to show.");
}

}  // namespace isle

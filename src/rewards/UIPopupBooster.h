// The booster popup: offers a timed buff for free or for a rewarded ad, and while no rewarded
// ad is loaded counts down the wait ("Loading ad: 10" … "0", then "Please try later") on
// unscaled time (the popup pauses the game). Once an ad was ready the polling stops for good.
// Each of the ad and free buttons raises its callback and then destroys the popup; close
// raises OnClose. The pickable buff that opened it subscribes its handlers.
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "ui/UIPopup.h"

namespace isle {

class UIPopupBooster : public UIPopup {
 public:
  Handle<Button> buttonGetForAds;
  Handle<Button> buttonGetFree;
  Handle<Button> buttonClose;
  Handle<Text> textSeconds;
  Handle<Text> btnForAdsText;
  Handle<Text> btnCloseText;
  CallbackList<> OnGetFree;
  CallbackList<> OnGetForAds;
  bool adIsReady = false;
  /// Unscaled seconds since the last wait step.
  float timer = 0;
  /// Whole seconds waited for an ad.
  int waitSeconds = 0;
  int maxWaitSeconds = 10;

  void Awake() override;
  /// Polls for a rewarded ad until one was ready.
  void Update() override { CheckIfAdIsReady(); }
  void OnDestroy() override;

  /// "FOR {round(seconds)} SECONDS"; free: only the free button; else the ad and close buttons.
  void SetStats(bool isFree, float seconds);
  void StartCheckIfAdIsReady();
  void CheckIfAdIsReady();
  void OnGetForAdsClick();
  void OnGetFreeClick();

  static void Describe(FieldList<UIPopupBooster>& f) {
    f.Add("buttonGetForAds", &UIPopupBooster::buttonGetForAds)
        .Add("buttonGetFree", &UIPopupBooster::buttonGetFree)
        .Add("buttonClose", &UIPopupBooster::buttonClose)
        .Add("textSeconds", &UIPopupBooster::textSeconds)
        .Add("btnForAdsText", &UIPopupBooster::btnForAdsText)
        .Add("btnCloseText", &UIPopupBooster::btnCloseText)
        .Add("maxWaitSeconds", &UIPopupBooster::maxWaitSeconds);
  }

 private:
  void SetAdReady();
};

}  // namespace isle

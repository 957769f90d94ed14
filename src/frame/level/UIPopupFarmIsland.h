// The farm island's popup: "FOR N SECONDS" on the island for a rewarded ad, or close.
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "ui/UIPopup.h"

namespace isle {

class UIPopupFarmIsland : public UIPopup {
 public:
  Handle<Text> textSeconds;
  Handle<Button> buttonGetForAds;
  Handle<Button> buttonClose;
  CallbackList<> OnGetForAds;

  void Awake() override;
  void OnDestroy() override;

  /// Shows "FOR {seconds} SECONDS".
  void SetStats(int seconds);
  /// Raises `OnGetForAds`, then destroys the popup without raising `OnClose`.
  void OnGetForAdsClick();

  static void Describe(FieldList<UIPopupFarmIsland>& f) {
    f.Add("textSeconds", &UIPopupFarmIsland::textSeconds)
        .Add("buttonGetForAds", &UIPopupFarmIsland::buttonGetForAds)
        .Add("buttonClose", &UIPopupFarmIsland::buttonClose);
  }
};

}  // namespace isle

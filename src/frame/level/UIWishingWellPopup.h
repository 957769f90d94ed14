// The wishing well's popup: the possible rewards (or a question mark for a secret well), the
// take button — free or for a rewarded ad — clickable once the well is ready, the countdown
// while it is not, and a close button (absent for a free, ready well: that reward must be
// taken). It only reports the choice and goes; the well decides what a take pays.
#pragma once

#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "resources/ResourceBase.h"
#include "ui/UIPopup.h"
#include "ui/UIResourcesTab.h"

namespace isle {

class TimeWatcher;

class UIWishingWellPopup : public UIPopup {
 public:
  Handle<UIResourcesTab> resourcesTab;
  Handle<Image> imageQuestion;
  Handle<Button> buttonGetForAds;
  Handle<Button> buttonGetFree;
  Handle<Button> buttonClose;
  Handle<Text> textInfo;
  Handle<Text> textTimer;
  CallbackList<> OnGetFree;
  CallbackList<> OnGetForAds;

  void Awake() override;
  /// Keeps the countdown up to date; makes the take buttons clickable once the timer is ready.
  void Update() override;
  void OnDestroy() override;

  /// What the popup offers; `timer` (may be null) is the well's timer, read while the popup is open.
  void SetStats(const std::vector<ResourceBase>& resources, bool isFree, bool isSecret, bool isReady,
                const TimeWatcher* timer);
  void OnGetFreeClick();
  void OnGetForAdsClick();

  static void Describe(FieldList<UIWishingWellPopup>& f) {
    f.Add("resourcesTab", &UIWishingWellPopup::resourcesTab)
        .Add("imageQuestion", &UIWishingWellPopup::imageQuestion)
        .Add("buttonGetForAds", &UIWishingWellPopup::buttonGetForAds)
        .Add("buttonGetFree", &UIWishingWellPopup::buttonGetFree)
        .Add("buttonClose", &UIWishingWellPopup::buttonClose)
        .Add("textInfo", &UIWishingWellPopup::textInfo)
        .Add("textTimer", &UIWishingWellPopup::textTimer);
  }

 private:
  void SetTakeClickable(bool clickable);
  const TimeWatcher* timer_ = nullptr;
  /// The whole seconds the countdown shows, so an unchanged second writes no text.
  long shownSeconds_ = -1;
};

}  // namespace isle

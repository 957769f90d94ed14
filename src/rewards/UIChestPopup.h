// The popup of a ground chest: the chest's contents with a free button (a free chest must be
// taken: no close button) or an ad button and a close button. Each button raises its callback
// and then destroys the popup; close raises OnClose. The ad button can be pressed only while a
// rewarded ad is loaded (greyed out otherwise, as a phone player knows it).
#pragma once

#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "resources/ResourceBase.h"
#include "ui/UIPopup.h"
#include "ui/UIResourcesTab.h"

namespace isle {

class UIChestPopup : public UIPopup {
 public:
  Handle<UIResourcesTab> resourcesTab;
  Handle<Button> buttonGetForAds;
  Handle<Button> buttonGetFree;
  Handle<Button> buttonClose;
  CallbackList<> OnGetFree;
  CallbackList<> OnGetForAds;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// The ad button shows exactly when not free, the free button exactly when free, the close
  /// button exactly when not free; the tab shows `resources`.
  void SetStats(const std::vector<ResourceBase>& resources, bool isFree);
  void OnGetFreeClick();
  void OnGetForAdsClick();

  static void Describe(FieldList<UIChestPopup>& f) {
    f.Add("resourcesTab", &UIChestPopup::resourcesTab)
        .Add("buttonGetForAds", &UIChestPopup::buttonGetForAds)
        .Add("buttonGetFree", &UIChestPopup::buttonGetFree)
        .Add("buttonClose", &UIChestPopup::buttonClose);
  }
};

}  // namespace isle

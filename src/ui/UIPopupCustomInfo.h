// A general information popup: a header, a text and a close button. When flagged it asks for
// the "custom_popup" interstitial whenever it is destroyed (also without its close button).
#pragma once

#include <string>

#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "ui/UIPopup.h"

namespace isle {

class UIPopupCustomInfo : public UIPopup {
 public:
  Handle<Text> textHeader;
  Handle<Text> textTooltip;
  Handle<Button> buttonClose;
  bool showInterstitialOnClose = false;

  void Awake() override;
  void OnDestroy() override;
  void SetStats(const std::string& header, const std::string& tooltip);

  static void Describe(FieldList<UIPopupCustomInfo>& f) {
    f.Add("textHeader", &UIPopupCustomInfo::textHeader)
        .Add("textTooltip", &UIPopupCustomInfo::textTooltip)
        .Add("buttonClose", &UIPopupCustomInfo::buttonClose)
        .Add("showInterstitialOnClose", &UIPopupCustomInfo::showInterstitialOnClose);
  }
};

}  // namespace isle

/*
 * Wires the close button to Close and fills the two texts; the wiring is undone in OnDestroy,
 * which then hands over to the base class.
 */
#include "ui/UIPopupCustomInfo.h"

#include "monetization/AllAds.h"
#include "platform/core/Game.h"

namespace isle {

void UIPopupCustomInfo::Awake() {
  UIPopup::Awake();
  Handle<UIPopupCustomInfo> self(this);
  if (Button* b = buttonClose.get())
    b->onClick.Add([self] {
      if (UIPopupCustomInfo* p = self.get()) p->Close();
    });
}

void UIPopupCustomInfo::OnDestroy() {
  if (showInterstitialOnClose)
    if (AllAds* ads = AllAds::instance(game())) ads->ShowInterstitialAd("custom_popup", 0.5f);
  if (Button* b = buttonClose.get()) b->onClick.Clear();
  UIPopup::OnDestroy();
}

void UIPopupCustomInfo::SetStats(const std::string& header, const std::string& tooltip) {
  if (Text* t = textHeader.get()) t->SetText(header);
  if (Text* t = textTooltip.get()) t->SetText(tooltip);
}

}  // namespace isle

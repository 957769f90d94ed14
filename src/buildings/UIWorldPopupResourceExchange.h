// The exchange stall's world popup: three offers, each a button with what it costs and what it
// gives — a tenth of the trade, the whole trade, and an amount for watching a rewarded ad. It
// only shows the figures and reports clicks; the stall decides what a click does.
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "resources/ResourceBase.h"
#include "ui/UIPopup.h"
#include "ui/UIResourcesTab.h"

namespace isle {

class UIWorldPopupResourceExchange : public UIWorldPopup {
 public:
  Handle<Button> button1;
  Handle<Button> button2;
  Handle<Button> button3;
  /// What button 1 costs and gives, what button 2 costs and gives, what button 3 gives.
  Handle<UIResourceItem> resource1Button1;
  Handle<UIResourceItem> resource2Button1;
  Handle<UIResourceItem> resource1Button2;
  Handle<UIResourceItem> resource2Button2;
  Handle<UIResourceItem> resource1Button3;
  CallbackList<> OnClickButton1;
  CallbackList<> OnClickButton2;
  CallbackList<> OnClickButton3;

  /// Connects the three buttons.
  void Awake() override;
  void OnDestroy() override;

  /// The five records, in the order of the displays above.
  void SetResources(const ResourceBase& cost1, const ResourceBase& gift1, const ResourceBase& cost2,
                    const ResourceBase& gift2, const ResourceBase& gift3);
  void SetButtonsInteractable(bool first, bool second, bool third);
  void ClickButton1() { OnClickButton1.Invoke(); }
  void ClickButton2() { OnClickButton2.Invoke(); }
  void ClickButton3() { OnClickButton3.Invoke(); }

  static void Describe(FieldList<UIWorldPopupResourceExchange>& f) {
    UIWorldPopup::Describe(f);
    f.Add("button1", &UIWorldPopupResourceExchange::button1)
        .Add("button2", &UIWorldPopupResourceExchange::button2)
        .Add("button3", &UIWorldPopupResourceExchange::button3)
        .Add("resource1Button1", &UIWorldPopupResourceExchange::resource1Button1)
        .Add("resource2Button1", &UIWorldPopupResourceExchange::resource2Button1)
        .Add("resource1Button2", &UIWorldPopupResourceExchange::resource1Button2)
        .Add("resource2Button2", &UIWorldPopupResourceExchange::resource2Button2)
        .Add("resource1Button3", &UIWorldPopupResourceExchange::resource1Button3);
  }
};

}  // namespace isle

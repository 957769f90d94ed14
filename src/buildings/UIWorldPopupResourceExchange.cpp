/*
 * Carries figures in and clicks out for a popup with three offers. Awake links each button to a
 * click method that raises the matching callback list, and the owner listens there. A click
 * neither closes the popup nor checks an amount, so the owner has to shut an offer through
 * SetButtonsInteractable.
 */
#include "buildings/UIWorldPopupResourceExchange.h"

namespace isle {

namespace {

void ShowOffer(const Handle<UIResourceItem>& display, const ResourceBase& resource) {
  if (UIResourceItem* item = display.get()) item->SetValue(resource);
}

void SetOfferInteractable(const Handle<Button>& button, bool interactable) {
  if (Button* b = button.get()) b->interactable = interactable;
}

}  // namespace

void UIWorldPopupResourceExchange::Awake() {
  UIWorldPopup::Awake();
  if (Button* b = button1.get()) b->onClick.Add([this] { ClickButton1(); });
  if (Button* b = button2.get()) b->onClick.Add([this] { ClickButton2(); });
  if (Button* b = button3.get()) b->onClick.Add([this] { ClickButton3(); });
}

void UIWorldPopupResourceExchange::OnDestroy() {
  // The owner's callbacks go first, then the button handlers, which capture `this` and must not
  // outlive the popup.
  OnClickButton1.Clear();
  OnClickButton2.Clear();
  OnClickButton3.Clear();
  // Loops over addresses, since a braced list of the handles themselves would copy them.
  for (const Handle<Button>* button : {&button1, &button2, &button3})
    if (Button* b = button->get()) b->onClick.Clear();
  UIWorldPopup::OnDestroy();
}

void UIWorldPopupResourceExchange::SetResources(const ResourceBase& cost1, const ResourceBase& gift1,
                                                const ResourceBase& cost2, const ResourceBase& gift2,
                                                const ResourceBase& gift3) {
  ShowOffer(resource1Button1, cost1);
  ShowOffer(resource2Button1, gift1);
  ShowOffer(resource1Button2, cost2);
  ShowOffer(resource2Button2, gift2);
  // The third offer has no cost display, hence five records for three offers.
  ShowOffer(resource1Button3, gift3);
}

void UIWorldPopupResourceExchange::SetButtonsInteractable(bool first, bool second, bool third) {
  SetOfferInteractable(button1, first);
  SetOfferInteractable(button2, second);
  SetOfferInteractable(button3, third);
}

}  // namespace isle

/*
 * Runs the base set-up, then binds the button to Close through a handle that reads empty after
 * destruction.
 */
#include "ui/UIPopupMessage.h"

#include "platform/ui/Button.h"

namespace isle {

void UIPopupMessage::Awake() {
  UIPopup::Awake();
  if (Button* button = buttonClose.get()) {
    Handle<UIPopupMessage> self(this);
    button->onClick.Add([self] {
      if (UIPopupMessage* popup = self.get()) popup->Close();
    });
  }
}

}  // namespace isle

// A screen popup that tells the player one thing and closes with its button (the one-time
// tooltips: the first death, a tool too weak for a resource).
#pragma once

#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "ui/UIPopup.h"

namespace isle {

class Button;

class UIPopupMessage : public UIPopup {
 public:
  /// Closes the popup when clicked.
  Handle<Button> buttonClose;

  void Awake() override;

  static void Describe(FieldList<UIPopupMessage>& f) { f.Add("buttonClose", &UIPopupMessage::buttonClose); }
};

}  // namespace isle

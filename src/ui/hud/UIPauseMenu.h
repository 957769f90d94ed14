// The way into the pause panel: the HUD's pause button, the Escape key and a phone's back key
// open it; Escape or back again (or its Resume button) closes it. The panel is a pausing
// popup, so the game's time stands still and the stick moves nothing while it is open.
//
// It lives on the game screen, so it listens only while that screen is shown (not behind the
// load screen, nor while the character choice window hides the interface: the Escape that
// closes that window does not open the panel too); keys are ignored while a full-screen ad is
// up. Per frame: two key-bit tests (the ad state is asked only when a key was pressed).
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "ui/hud/UIPopupPause.h"

namespace isle {

class UIPauseMenu : public Component {
 public:
  /// The HUD button that opens the panel.
  Handle<Button> buttonPause;
  /// The panel's template (level data).
  Handle<UIPopupPause> templatePopupPause;

  static void Describe(FieldList<UIPauseMenu>& f) {
    f.Add("buttonPause", &UIPauseMenu::buttonPause).Add("templatePopupPause", &UIPauseMenu::templatePopupPause);
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Opens the panel as a pausing popup; nothing when it is open already.
  void Open();
  /// Closes the panel when it is open.
  void Close();
  bool IsOpen() const { return static_cast<bool>(popup_); }
  /// The open panel, or null.
  UIPopupPause* Popup() const { return popup_.get(); }

 private:
  Handle<UIPopupPause> popup_;
  CallbackList<>::Id buttonListener_ = 0;
};

}  // namespace isle

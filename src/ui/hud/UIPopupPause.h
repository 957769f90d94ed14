// The pause panel: a screen popup that holds the game while it is open (its opener creates it
// as a pausing popup) and carries the player's settings — Resume, sound on/off, vibration on/off
// and, where the level has one, the character choice window.
//
// The toggles store their setting in the preference store at once (`AudioManager::kKeySoundOn`,
// `Vibration::kKeyVibrationOn`) and the sound setting is applied to the audio manager at once;
// each toggle's label reads "ON" or "OFF" and its knob shows the state by colour. "Character"
// closes the panel and opens the character choice window (which the game plays on behind, as
// when its own HUD button opens it); the button is hidden in a level without that window, which
// is looked for once per opening (a walk of the scene on a tap, never per frame).
#pragma once

#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "ui/UIPopup.h"

namespace isle {

class ChoosePlayer;

class UIPopupPause : public UIPopup {
 public:
  Handle<Button> buttonResume;
  Handle<Button> buttonSound;
  Handle<Button> buttonVibration;
  Handle<Button> buttonCharacter;
  /// The toggles' state labels ("ON" / "OFF") and knobs.
  Handle<Text> textSound;
  Handle<Text> textVibration;
  Handle<Image> knobSound;
  Handle<Image> knobVibration;

  static void Describe(FieldList<UIPopupPause>& f);

  /// Connects the buttons and shows the stored settings.
  void Awake() override;
  void OnDestroy() override;

  /// Flips the stored sound setting and applies it.
  void ToggleSound();
  /// Flips the stored vibration setting (a light pulse confirms it switched on).
  void ToggleVibration();
  /// Closes the panel and opens the level's character choice window; nothing without one.
  void OpenCharacterChoice();
  /// Shows the stored settings on the toggles.
  void Refresh();

 private:
  ChoosePlayer* CharacterChoice() const;
  void Click();
};

}  // namespace isle

/*
 * Connects the pause panel's buttons to its actions and shows two stored settings as toggles. The
 * preference store is the only place the settings live: a toggle reads the old value there, writes
 * the opposite, and then Refresh redraws both labels and knobs from the store. The panel keeps no
 * copy of its own, so what it shows cannot drift from what is saved.
 */
#include "ui/hud/UIPopupPause.h"

#include "audio/AudioManager.h"
#include "frame/base/Vibration.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Graphic.h"
#include "player/ChoosePlayer.h"

namespace isle {

namespace {

// The toggles' knob colours: on green, off grey.
constexpr Color kPauseToggleOn{0.30f, 0.72f, 0.34f, 1};
constexpr Color kPauseToggleOff{0.42f, 0.45f, 0.52f, 1};

// Either part may be null, so a template can leave out a label or a knob.
void ShowPauseToggle(Text* label, Image* knob, bool on) {
  if (label) label->SetText(on ? "ON" : "OFF");
  if (knob) knob->color = on ? kPauseToggleOn : kPauseToggleOff;
}

}  // namespace

void UIPopupPause::Describe(FieldList<UIPopupPause>& f) {
  f.Add("buttonResume", &UIPopupPause::buttonResume)
      .Add("buttonSound", &UIPopupPause::buttonSound)
      .Add("buttonVibration", &UIPopupPause::buttonVibration)
      .Add("buttonCharacter", &UIPopupPause::buttonCharacter)
      .Add("textSound", &UIPopupPause::textSound)
      .Add("textVibration", &UIPopupPause::textVibration)
      .Add("knobSound", &UIPopupPause::knobSound)
      .Add("knobVibration", &UIPopupPause::knobVibration);
}

void UIPopupPause::Awake() {
  UIPopup::Awake();
  Handle<UIPopupPause> self(this);
  // Wires one button to one member function and skips a button the template does not have. The
  // handle in the listener turns a click into nothing once the panel is gone.
  auto connect = [&](const Handle<Button>& handle, void (UIPopupPause::*action)()) {
    if (Button* b = handle.get())
      b->onClick.Add([self, action] {
        if (UIPopupPause* popup = self.get()) (popup->*action)();
      });
  };
  connect(buttonResume, &UIPopupPause::Close);
  connect(buttonSound, &UIPopupPause::ToggleSound);
  connect(buttonVibration, &UIPopupPause::ToggleVibration);
  connect(buttonCharacter, &UIPopupPause::OpenCharacterChoice);
  if (GameObject* character = buttonCharacter ? &buttonCharacter->gameObject() : nullptr)
    character->SetActive(CharacterChoice() != nullptr);
  Refresh();
}

void UIPopupPause::OnDestroy() {
  // Clear drops every listener on these buttons, including any added from outside this class.
  for (const Handle<Button>* handle : {&buttonResume, &buttonSound, &buttonVibration, &buttonCharacter})
    if (Button* b = handle->get()) b->onClick.Clear();
  UIPopup::OnDestroy();
}

void UIPopupPause::Refresh() {
  PreferenceStore& prefs = game().prefs();
  ShowPauseToggle(textSound.get(), knobSound.get(), AudioManager::SoundOn(prefs));
  ShowPauseToggle(textVibration.get(), knobVibration.get(), Vibration::VibrationOn(prefs));
}

void UIPopupPause::Click() {
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("click");
}

void UIPopupPause::ToggleSound() {
  PreferenceStore& prefs = game().prefs();
  AudioManager::SetSoundOn(prefs, !AudioManager::SoundOn(prefs));
  // ApplySoundSetting is given no value, so the new setting has to be stored before this call.
  if (AudioManager* audio = AudioManager::instance(game())) audio->ApplySoundSetting();
  Click();  // heard only when sound came on
  Refresh();
}

void UIPopupPause::ToggleVibration() {
  PreferenceStore& prefs = game().prefs();
  const bool on = !Vibration::VibrationOn(prefs);
  Vibration::SetVibrationOn(prefs, on);
  // The pulse comes after the setting is stored as on; switching off gives none.
  if (on)
    if (Vibration* vibration = Vibration::instance(game())) vibration->Vibrate(0);
  Click();
  Refresh();
}

ChoosePlayer* UIPopupPause::CharacterChoice() const { return game().FindObjectOfType<ChoosePlayer>(true); }

void UIPopupPause::OpenCharacterChoice() {
  ChoosePlayer* choice = CharacterChoice();
  if (!choice) return;
  // The window was looked up before closing, so what follows needs only the local pointer and
  // nothing of the panel. The IsOpen test matters because the call below is a toggle and would
  // shut a window that is already open.
  Close();
  // The window's own toggle plays the click.
  if (!choice->IsOpen()) choice->BtnChoosePlayerWindow();
}

}  // namespace isle

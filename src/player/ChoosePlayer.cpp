/*
 * Runs the character selection window: the first start opens it, its buttons or a back key toggle
 * it, and picking a character previews it. A pick goes to the preference store at once and is kept
 * in `gender`, but the player's character changes only when the window closes. Whether the window
 * is open is not stored separately: the active state of `CameraCanvas` decides which way the
 * toggle goes.
 */
#include "player/ChoosePlayer.h"

#include <string>

#include "audio/AudioManager.h"
#include "items/PlayerCharacterType.h"
#include "monetization/AllAnalytics.h"
#include "platform/animation/Animator.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "player/Player.h"

namespace isle {

namespace {

void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void ChoosePlayer::Awake() {
  // The listeners capture a handle instead of `this` and check it on each click, so a click that
  // outlives this component does nothing.
  Handle<ChoosePlayer> self(this);
  for (const Handle<Button>& handle : buttonsChoosePlayerWindow)
    if (Button* b = handle.get())
      b->onClick.Add([self] {
        if (ChoosePlayer* c = self.get()) c->BtnChoosePlayerWindow();
      });
  // A button's position is its player id. An empty slot gets no listener but still uses up its
  // number: with slot 0 empty, the button in slot 1 still chooses 1.
  for (size_t id = 0; id < buttonsChoosePlayer.size(); ++id)
    if (Button* b = buttonsChoosePlayer[id].get())
      b->onClick.Add([self, id] {
        if (ChoosePlayer* c = self.get()) c->BtnChoosePlayer(static_cast<int>(id));
      });
}

void ChoosePlayer::OnDestroy() {
  for (const Handle<Button>& handle : buttonsChoosePlayerWindow)
    if (Button* b = handle.get()) b->onClick.Clear();
  for (const Handle<Button>& handle : buttonsChoosePlayer)
    if (Button* b = handle.get()) b->onClick.Clear();
}

void ChoosePlayer::Start() {
  PreferenceStore& prefs = game().prefs();
  if (prefs.GetInt(kKeyWasChosen, 0) != 0) return;
  // The flag is stored before the window opens, so later starts return early even if the player
  // never picks anything.
  prefs.SetInt(kKeyWasChosen, 1);
  BtnChoosePlayerWindow();
}

void ChoosePlayer::Update() {
  const Input& input = Input::Of(game());
  if ((input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::Back)) && IsOpen()) BtnChoosePlayerWindow();
}

bool ChoosePlayer::IsOpen() const {
  const GameObject* stage = CameraCanvas.get();
  return stage && stage->activeSelf();
}

// The id must index both lists: with three frames and two models, 0 and 1 pass and 2 does not.
bool ChoosePlayer::Selectable(int playerID) const {
  return playerID >= 0 && static_cast<size_t>(playerID) < IDFrame.size() &&
         static_cast<size_t>(playerID) < playerModel.size();
}

void ChoosePlayer::BtnChoosePlayerWindow() {
  if (IsOpen()) {
    SetShown(CameraCanvas, false);
    SetShown(ChoosePlayerWindow, false);
    for (const Handle<GameObject>& o : otherUI) SetShown(o, true);
    SetPlayerModel(gender);
    if (AllAnalytics* analytics = AllAnalytics::instance(game()))
      analytics->SendChoosenGender(gender == 1 ? "gender_she" : "gender_he");
  } else {
    SetShown(CameraCanvas, true);
    SetShown(ChoosePlayerWindow, true);
    for (const Handle<GameObject>& o : otherUI) SetShown(o, false);
    // A stored id that names no character (a damaged or foreign store) preselects the first.
    int stored = game().prefs().GetInt(kKeyChosen, 0);
    // Goes through the same path as a click, so `gender` is set before the window can be closed,
    // and a fallback to 0 also overwrites the stored id.
    BtnChoosePlayer(Selectable(stored) ? stored : 0);
  }
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("click");
}

void ChoosePlayer::BtnChoosePlayer(int playerID) {
  if (!Selectable(playerID)) {
    game().log().Warning(name() + " : has no character " + std::to_string(playerID) + " to choose.");
    return;
  }
  game().prefs().SetInt(kKeyChosen, playerID);
  // All frames are hidden first, so the previous pick loses its highlight without having to be
  // remembered.
  for (const Handle<GameObject>& frame : IDFrame) SetShown(frame, false);
  SetShown(IDFrame[static_cast<size_t>(playerID)], true);
  if (GameObject* model = playerModel[static_cast<size_t>(playerID)].get()) {
    Animator* animator = model->GetComponent<Animator>();
    if (!animator) animator = model->GetComponentInChildren<Animator>();
    if (animator) animator->Play(kDanceState);
  }
  gender = playerID;
}

void ChoosePlayer::SetPlayerModel(int playerID) {
  PlayerCharacterType type;
  switch (playerID) {
    case 0: type = PlayerCharacterType::MaleWhite; break;
    case 1: type = PlayerCharacterType::FemaleWhite; break;
    default: return;
  }
  if (Player* player = Player::Instanse(game())) player->SetCharacterType(type);
}

}  // namespace isle

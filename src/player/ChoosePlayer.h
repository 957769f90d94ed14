// The character choice window: the player picks the look of the character — the male or the
// female one — on a small stage where a preview model of each stands; the choice is applied to
// the player (model rebuilt, name shown) when the window closes.
//
// The window opens by itself once, at the first start of play ever on this device
// ("playerWasChosen"); later its HUD button opens it again with the last selection
// ("chosenPlayer") preselected. While it is open, `CameraCanvas` (the stage with its own camera)
// and `ChoosePlayerWindow` (the panel over it) are shown and `otherUI` (the HUD) is hidden.
//
// Character ids: 0 the male character (`MaleWhite`), 1 the female one (`FemaleWhite`).
// `IDFrame` and `playerModel` are indexed by id.
//
// While the window is open, Escape or a phone's back key closes it as its confirm button does
// (two key-bit tests a frame).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"

namespace isle {

class ChoosePlayer : public Component {
 public:
  /// Stored int: 1 once the window has been opened by itself (0 before).
  static constexpr const char* kKeyWasChosen = "playerWasChosen";
  /// Stored int: the id last selected in the window (0 male, 1 female).
  static constexpr const char* kKeyChosen = "chosenPlayer";
  /// The animation state the selected preview model plays.
  static constexpr const char* kDanceState = "heroDance";

  /// One selection frame per character id; only the selected one is shown.
  std::vector<Handle<GameObject>> IDFrame;
  /// One preview model per character id, each with an animator.
  std::vector<Handle<GameObject>> playerModel;
  /// The preview stage with its own camera: shown exactly while the window is open.
  Handle<GameObject> CameraCanvas;
  Handle<GameObject> ChoosePlayerWindow;
  /// Objects hidden while the window is open and shown again when it closes.
  std::vector<Handle<GameObject>> otherUI;
  /// The selected id.
  int gender = 0;
  /// The buttons that open and close the window (the HUD button, the window's confirm
  /// button), connected to `BtnChoosePlayerWindow` on creation.
  std::vector<Handle<Button>> buttonsChoosePlayerWindow;
  /// One button per character id (its card), connected to `BtnChoosePlayer(id)` on creation.
  std::vector<Handle<Button>> buttonsChoosePlayer;

  /// Connects the buttons.
  void Awake() override;
  /// Opens the window when it has never opened by itself before, and remembers that it did.
  void Start() override;
  /// Escape or back closes the open window.
  void Update() override;
  void OnDestroy() override;

  /// Closes the window when it is open — applying the selection to the player and reporting it
  /// ("gender_he" / "gender_she") — and opens it otherwise, with the stored id preselected
  /// (an id that names no character preselects the male one). Plays "click" either way.
  void BtnChoosePlayerWindow();
  /// Selects a character: stores its id, shows its frame alone and has its preview model dance.
  /// An id without a frame and a model changes nothing (a diagnostic line).
  void BtnChoosePlayer(int playerID);
  /// Applies an id to the player: 0 the male look, 1 the female look, any other id nothing.
  void SetPlayerModel(int playerID);

  /// Whether the window is open (the stage is shown).
  bool IsOpen() const;

  static void Describe(FieldList<ChoosePlayer>& f) {
    f.Add("IDFrame", &ChoosePlayer::IDFrame)
        .Add("playerModel", &ChoosePlayer::playerModel)
        .Add("CameraCanvas", &ChoosePlayer::CameraCanvas)
        .Add("ChoosePlayerWindow", &ChoosePlayer::ChoosePlayerWindow)
        .Add("otherUI", &ChoosePlayer::otherUI)
        .Add("gender", &ChoosePlayer::gender)
        .Add("buttonsChoosePlayerWindow", &ChoosePlayer::buttonsChoosePlayerWindow)
        .Add("buttonsChoosePlayer", &ChoosePlayer::buttonsChoosePlayer);
  }

 private:
  /// Whether `playerID` names a character of this window (a frame and a model).
  bool Selectable(int playerID) const;
};

}  // namespace isle

// Whole screens of the interface and the layers popups are placed on. A screen is shown and
// hidden as one object; the controller switches between the start, game and load screens and
// shows the on-top layer independently of them.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"

namespace isle {

class Image;

enum class UIScreenType { Start = 0, Game = 1, LoadScene = 2 };
ISLE_ENUM(UIScreenType, Start, Game, LoadScene)

class UIScreenBase : public Component {
 public:
  /// Shows the screen's object.
  virtual void Activate();
  /// Hides the screen's object.
  virtual void Deactivate();
  /// Shows the player character's name where the screen has a place for it; most have none.
  virtual void SetPlayerName(const std::string&) {}
};

class UIScreenStart : public UIScreenBase {};
class UIScreenOnTop : public UIScreenBase {};
/// A layer under which world popups or UI popups are placed.
class UIScreenPopup : public UIScreenBase {};

/// The loading screen with its progress bar.
class ScreenLoadScene : public UIScreenBase {
 public:
  /// A fill image; its fill amount is the progress.
  Handle<Image> _progressBar;

  /// Fill = `value` clamped to [0, 1].
  void SetProgress(float value);

  static void Describe(FieldList<ScreenLoadScene>& f) { f.Add("_progressBar", &ScreenLoadScene::_progressBar); }
};

}  // namespace isle

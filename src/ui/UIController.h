// The interface of a level, on one canvas: switches whole screens (start, game, load), shows
// the layer on top of the game screen, and creates the transient elements on their layers —
// flying texts, popups pinned to world points, and dialogs that may pause the game while open.
// Single instance of the level. The world's objects, which sit below the interface, ask for
// their floating texts on the game-event hub; the registered instance hears those requests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/base/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/services/Curve.h"
#include "ui/UIScreenBase.h"

namespace isle {

class Joystick;
class UIFlyingText;
class UIPopup;
class UIWorldPopup;

class UIController : public Component {
 public:
  /// The on-screen movement stick (read by the player's movement).
  Handle<isle::Joystick> joystick;
  Handle<ScreenLoadScene> screenLoadScene;
  Handle<UIScreenStart> screenStart;
  /// The game screen (the HUD), seen through its base: shown, hidden and given the name.
  Handle<UIScreenBase> screenGame;
  Handle<UIScreenOnTop> screenOnTop;
  /// The layer flying texts are placed under.
  Handle<GameObject> screenFlyingText;
  Handle<UIScreenPopup> screenWorldPopup;
  Handle<UIScreenPopup> screenUIPopup;
  /// The switchable screens: start, game, load (filled on creation).
  std::vector<Handle<UIScreenBase>> screens;
  /// Every popup created; closed ones read empty.
  std::vector<Handle<UIWorldPopup>> worldPopups;
  std::vector<Handle<UIPopup>> uiPopups;

  static UIController* Instanse(const Game& game) { return game.Instance<UIController>(); }
  isle::Joystick* Joystick() const { return joystick.get(); }

  static void Describe(FieldList<UIController>& f);

  void Awake() override;

  /// Creates the flying text a world object asked for on the game-event hub.
  void OnFlyingTextRequested(const FlyingTextRequested& request);

  /// Hides every screen, then shows the one of `screenType`; any other value leaves all hidden.
  void ShowScreen(UIScreenType screenType);
  void ShowScreenOnTop(bool show);

  /// A flying text from the game-wide template. `image`: an emoji icon or empty; `color` over
  /// the text's life; sizes in canvas units; velocities in world units per second; `delay` and
  /// `lifeTime` in seconds. `requester` (the object that asked) is accepted and not used.
  UIFlyingText* CreateFlyingText(Vec3 position, std::string_view text, std::string_view image,
                                 const Gradient& color, float startFontSize, float finishFontSize,
                                 const AnimationCurve& fontSizeCurve, Vec3 startVelocity, Vec3 finishVelocity,
                                 float delay, float lifeTime, const GameObject* requester = nullptr);
  /// The same from `customTemplate`, or from the game-wide template when it is null.
  UIFlyingText* CreateFlyingText(const UIFlyingText* customTemplate, Vec3 position, std::string_view text,
                                 std::string_view image, const Gradient& color, float startFontSize,
                                 float finishFontSize, const AnimationCurve& fontSizeCurve, Vec3 startVelocity,
                                 Vec3 finishVelocity, float delay, float lifeTime,
                                 const GameObject* requester = nullptr);
  /// A copy of `popupTemplate` pinned to `worldPosition`; null (logged) when the template has
  /// no UIWorldPopup.
  UIWorldPopup* CreateWorldPopup(const GameObject& popupTemplate, Vec3 worldPosition);
  /// A copy of `popupTemplate` at the anchored `position`; with `pauseGame` the game stays
  /// paused while it exists. Null (logged) when the template has no UIPopup.
  UIPopup* CreateUIPopup(const GameObject& popupTemplate, Vec2 position, bool pauseGame);

  /// Fills the load screen's bar to `value` clamped to [0, 1].
  void SetLoadSceneProgress(float value);
  void SetPlayerName(const std::string& name);
};

}  // namespace isle

// The base of every popup (`UIPopup`) and of popups pinned to a point of the 3D world
// (`UIWorldPopup`). A popup belongs to the component that opened it; closing destroys it, and
// a destroyed popup counts as closed everywhere (handles read empty).
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"

namespace isle {

class CanvasManager;
class RectTransform;

class UIPopup : public Component {
 public:
  /// The popup's canvas rectangle, taken on creation.
  Handle<RectTransform> rectTransform;
  /// Raised by `Close` before the popup is destroyed; cleared when it is destroyed.
  CallbackList<> OnClose;

  void Awake() override;
  void Start() override {}
  virtual void Show();
  virtual void Hide();
  /// Raises `OnClose`, then destroys the popup's object.
  virtual void Close();
  void OnDestroy() override;
};

class UIWorldPopup : public UIPopup {
 public:
  /// The world point the popup is pinned to.
  Vec3 popupPosition{};
  /// The world point from which the player's distance is measured.
  Vec3 distanceControlPosition{};
  /// World units; the popup closes once the player is farther away. 0: never by distance.
  float maxDistance = 7;

  static void Describe(FieldList<UIWorldPopup>& f) { f.Add("maxDistance", &UIWorldPopup::maxDistance); }

  /// Pins the popup (its anchored position becomes the point's canvas position, moved just
  /// enough to keep the whole popup inside the canvas's safe area).
  virtual void Init(Vec3 popupPosition, Vec3 distanceControlPosition);
  /// Closes by distance, then follows the world point as the camera moves (kept whole inside
  /// the safe area, so a popup near the screen's edge slides along it rather than off it).
  void Update() override;

 private:
  Vec2 PinnedPosition(CanvasManager& canvas);
};

}  // namespace isle

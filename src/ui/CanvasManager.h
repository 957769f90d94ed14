// Converts world positions to positions on the game's canvas. Single instance of the level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/math/Vector.h"
#include "platform/ui/Rect.h"

namespace isle {

class RectTransform;

class CanvasManager : public Component {
 public:
  /// The canvas rectangle (this object's).
  Handle<RectTransform> rectTransform;
  /// The canvas's horizontal local scale (screen pixels per canvas unit), refreshed every frame.
  float scale = 1;

  static CanvasManager* Instanse(const Game& game) { return game.Instance<CanvasManager>(); }
  float Scale() const { return scale; }

  void Awake() override;
  void Update() override;

  /// The world point projected through the main camera, in canvas units from the canvas's
  /// bottom-left corner. (0, 0), with one diagnostic line, when there is no main camera.
  Vec2 GetScreenPosition(Vec3 worldPosition);
  /// The part of the canvas that panels pinned to world points are kept inside, canvas units
  /// from its bottom-left corner: the canvas less a small margin.
  Rect SafeArea() const;

 private:
  bool warnedNoCamera_ = false;
};

}  // namespace isle

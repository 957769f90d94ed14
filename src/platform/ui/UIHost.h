// What the UI components tell the game's UI system, and how they find it.
//
// Rect transforms, canvases, graphics, layout groups and buttons register through this
// interface only, so none of them includes the system that lays them out and draws them
// (UISystem.h includes the components, not the other way round). `UISystem` is the one
// implementation.
#pragma once

namespace isle {

class Button;
class Canvas;
class Game;
class RectTransform;
class TextShaper;
class WorldUICover;

class UIHost {
 public:
  /// The game's UI system, added to the frame loop on first use (defined with it; see
  /// UISystem::Of).
  static UIHost& Of(Game& game);

  /// Something changed that the layout depends on (setters call this).
  virtual void MarkLayoutDirty() = 0;
  /// Lays out now if anything changed (queries call this).
  virtual void UpdateLayout() = 0;
  virtual TextShaper& text() = 0;

  virtual void AddRect(RectTransform& r) = 0;
  virtual void RemoveRect(RectTransform& r) = 0;
  virtual void AddCanvas(Canvas& c) = 0;
  virtual void RemoveCanvas(Canvas& c) = 0;
  virtual void AddButton(Button& b) = 0;
  virtual void RemoveButton(Button& b) = 0;
  virtual void AddCover(WorldUICover& c) = 0;
  virtual void RemoveCover(WorldUICover& c) = 0;
  /// A graphic appeared, vanished or was destroyed: the draw list is rebuilt before use.
  virtual void GraphicRemoved() = 0;

 protected:
  ~UIHost() = default;
};

}  // namespace isle

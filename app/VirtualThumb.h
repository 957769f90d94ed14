// A thumb on the touch screen, for the autoplay bot and end-to-end tests: it holds the
// floating stick in a direction, or taps a screen point, through the same touch events a
// player's finger makes. It never reaches into the game's state.
//
// Per frame: the caller starts the input frame (`Input::BeginFrame`), tells the thumb what to
// do, then plays the frame.
#pragma once

#include "platform/math/Vector.h"

namespace isle {

class Game;

class VirtualThumb {
 public:
  /// `fingerId` must differ from any other finger the caller feeds.
  explicit VirtualThumb(Game& game, int fingerId = 42);

  /// Holds the stick pushed in `direction` (x right, y up, as the stick reads it; only the
  /// direction matters, the stick walks at full speed for any push). A zero direction lifts the
  /// thumb. The thumb lands at a free spot of the lower screen half the first time
  /// and pushes from the next frame on (the stick centres where a thumb lands).
  void Hold(Vec2 direction);
  /// Lifts the thumb if it is down.
  void Release();
  /// Presses and lifts at `screenPoint` (pixels, bottom-left origin) within this frame; lifts
  /// the stick thumb first.
  void Tap(Vec2 screenPoint);
  bool IsDown() const { return down_; }

 private:
  Vec2 RestPoint() const;

  Game& game_;
  int fingerId_;
  bool down_ = false;
  Vec2 rest_{};
};

}  // namespace isle

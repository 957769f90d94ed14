// Touches, the mouse and the keyboard as the game sees them in one frame.
//
// Coordinates are screen pixels with the origin at the BOTTOM-LEFT corner, y growing upward (the
// canvas convention); the app converts from the window's top-left origin when it feeds events.
//
// Frame order. The app (or a test) calls `BeginFrame()`, then feeds every event that arrived
// since the last frame (`TouchDown/Move/Up/Cancel`, `MouseDown/Move/Up`, `KeyDown/Up`), then
// plays `Game::Frame`. The state read during a frame is therefore fixed before the first
// component's Update and does not change until the next `BeginFrame`:
//   - a touch that went down this frame reads `Began` (even if it also moved; its delta is then
//     the movement since it went down); one that moved reads `Moved` with `deltaPosition` the sum
//     of this frame's moves; one that went up reads `Ended` (or `Canceled`) for exactly this
//     frame and is gone after the next `BeginFrame`; any other held touch reads `Stationary`.
//   - a touch that went down and up within one frame reads `Began` this frame and `Ended` the
//     next, so no press is lost.
//   - keys and the primary button: `...Down` is true in the frame the press arrived, `...Up` in
//     the frame the release arrived, `...Held` while pressed (a press and release within one
//     frame read down this frame and up the next).
// The mouse acts as one finger (id `kMouseFingerId`) while its primary button is held, so touch
// code serves desktop play; the pointer position follows the mouse, or the first touch.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace isle {

class Game;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  /// Pixels, origin bottom-left.
  Vec2 position;
  /// Pixels moved during this frame.
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  /// Where the touch went down (pixels).
  Vec2 startPosition;
};

/// The keys the game reads (desktop play and development shortcuts). `Back` is a phone's back
/// key (Android's navigation back).
enum class Key : uint8_t {
  W, A, S, D, Up, Down, Left, Right, Escape, Space, Enter, Tab, Backspace,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Q, E, Back,
  Count
};
static_assert(static_cast<int>(Key::Count) <= 32, "the key sets are 32-bit masks");

class Input {
 public:
  /// The finger id the mouse uses while its primary button is held.
  static constexpr int kMouseFingerId = -1;

  /// The input state of `game` (one per running game, created on first use).
  static Input& Of(Game& game);

  // ---- feed (app and tests) -------------------------------------------------------------
  /// Starts a new frame: ended touches leave, phases and per-frame flags reset.
  void BeginFrame();
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position);
  void TouchCancel(int fingerId);
  void MouseMove(Vec2 position);
  void MouseDown(Vec2 position);
  void MouseUp(Vec2 position);
  void KeyDown(Key key);
  void KeyUp(Key key);

  // ---- queries (game) --------------------------------------------------------------------
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touches in the order they went down; `index` in [0, touchCount()).
  const Touch& GetTouch(int index) const { return touches_[index]; }
  const std::vector<Touch>& touches() const { return touches_; }
  /// The touch with this finger id, or null.
  const Touch* FindTouch(int fingerId) const;

  /// The mouse position, or the first touch's when the last event came from a touch.
  Vec2 pointerPosition() const { return pointer_; }
  /// True once any mouse event arrived (hover highlights are shown only then).
  bool mousePresent() const { return mousePresent_; }
  bool primaryButtonDown() const { return buttonDown_; }
  bool primaryButtonHeld() const { return buttonHeld_; }
  bool primaryButtonUp() const { return buttonUp_; }

  bool GetKeyDown(Key key) const { return Bit(keysDown_, key); }
  bool GetKey(Key key) const { return Bit(keysHeld_, key); }
  bool GetKeyUp(Key key) const { return Bit(keysUp_, key); }

  /// The WASD/arrow direction, each axis -1, 0 or 1 (x right, y up), not normalised.
  Vec2 KeyboardDirection() const;

 private:
  Touch* Find(int fingerId);
  static bool Bit(uint32_t set, Key key) { return (set >> static_cast<unsigned>(key)) & 1u; }
  static void SetBit(uint32_t& set, Key key, bool on);

  std::vector<Touch> touches_;
  // Touches that went up in the same frame they went down: they end next frame.
  std::vector<int> endNextFrame_;
  Vec2 pointer_;
  bool mousePresent_ = false;
  bool buttonDown_ = false, buttonHeld_ = false, buttonUp_ = false;
  bool buttonUpNextFrame_ = false;
  uint32_t keysDown_ = 0, keysHeld_ = 0, keysUp_ = 0, keysUpNextFrame_ = 0;
};

}  // namespace isle

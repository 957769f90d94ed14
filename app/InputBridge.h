// Translation of SDL input events into plain pointer and key calls, the one place where the
// app's input meets the runtime's input service: `TranslateInputEvent` turns SDL events into
// `InputListener` calls, and `InputFeed` is the listener that feeds them to `Input`.
//
// Contract of the calls (all on the frame thread, between frames, in event order):
//  - Pointers: every touch finger is a pointer with its SDL finger id; the left mouse button
//    is pointer id -1 (the mouse acts as one finger). Positions are normalised to the window:
//    x 0..1 from the left, y 0..1 from the top. Touch-generated mouse events are dropped, so a
//    finger is never reported twice.
//  - Mouse motion without the left button held is a hover move (`OnMouseMove`).
//  - Keys: SDL key names ("W", "A", "Left", "Space", "Escape" ...) with down/up; key repeats
//    are dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/input/Input.h"

union SDL_Event;

namespace isle {

enum class PointerPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void OnPointer(int64_t pointerId, PointerPhase phase, float x, float y) = 0;
  virtual void OnKey(std::string_view keyName, bool down) = 0;
  /// The mouse moved with no button held (hover), normalised as pointers are.
  virtual void OnMouseMove(float x, float y) {}
  /// The window lost focus: every pointer and key held should be released.
  virtual void OnInputReset() {}
};

/// Forwards `event` to `listener` when it is input; returns whether it was. `windowWidth` and
/// `windowHeight` (screen coordinates) normalise mouse positions.
bool TranslateInputEvent(const SDL_Event& event, int windowWidth, int windowHeight, InputListener& listener);

/// The runtime key an SDL key name stands for ("Return" is Enter), or none for keys the game
/// does not read.
std::optional<Key> KeyFromName(std::string_view keyName);

/// Feeds translated events to a game's `Input`: normalised positions become pixels of the
/// screen set with `SetScreen` (the drawable, which the UI lays out on), with y flipped to the
/// bottom-left origin; pointer -1 is the mouse, every other id a touch finger.
/// Per frame the app calls `input.BeginFrame()`, feeds the events, then plays the frame.
class InputFeed final : public InputListener {
 public:
  explicit InputFeed(Input& input) : input_(input) {}
  void SetScreen(int width, int height);

  void OnPointer(int64_t pointerId, PointerPhase phase, float x, float y) override;
  void OnKey(std::string_view keyName, bool down) override;
  void OnMouseMove(float x, float y) override;
  /// Cancels every touch, releases the mouse button and every held key.
  void OnInputReset() override;

 private:
  Vec2 ToPixels(float x, float y) const;
  Input& input_;
  int width_ = 720, height_ = 1280;
};

}  // namespace isle

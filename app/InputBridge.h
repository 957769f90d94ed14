// Translation of SDL input events into plain pointer and key calls, the one place where the
// app's input meets the runtime's input service. The service implements `InputListener`;
// until it is plugged in, the app passes none and input is ignored.
//
// Contract of the calls (all on the frame thread, between frames, in event order):
//  - Pointers: every touch finger is a pointer with its SDL finger id; the left mouse button
//    is pointer id -1 (the mouse acts as one finger). Positions are normalised to the window:
//    x 0..1 from the left, y 0..1 from the top. Touch-generated mouse events are dropped, so a
//    finger is never reported twice.
//  - Keys: SDL key names ("W", "A", "Left", "Space", "Escape" ...) with down/up; key repeats
//    are dropped.
#pragma once

#include <cstdint>
#include <string_view>

union SDL_Event;

namespace isle {

enum class PointerPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void OnPointer(int64_t pointerId, PointerPhase phase, float x, float y) = 0;
  virtual void OnKey(std::string_view keyName, bool down) = 0;
  /// The window lost focus: every pointer and key held should be released.
  virtual void OnInputReset() {}
};

/// Forwards `event` to `listener` when it is input; returns whether it was. `windowWidth` and
/// `windowHeight` (screen coordinates) normalise mouse positions.
bool TranslateInputEvent(const SDL_Event& event, int windowWidth, int windowHeight, InputListener& listener);

}  // namespace isle

/*
 * Carries input from SDL events to the runtime in two stages. The translator is stateless: it
 * filters an event, normalises its position and calls a listener. The feed is such a listener; it
 * scales positions to its own screen size, maps key names to runtime keys and passes the result to
 * the input object it refers to. Because window size and drawable size enter at different stages,
 * they may differ without shifting where a press lands.
 */
#include "app/InputBridge.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace isle {

bool TranslateInputEvent(const SDL_Event& e, int windowWidth, int windowHeight, InputListener& listener) {
  // The divisor is at least 1, so a zero-sized window cannot divide by zero; the clamp holds a
  // drag that leaves the window at its edge. In a 720-wide window x = 360 gives 0.5 and x = -20
  // gives 0.
  auto nx = [&](int x) { return std::clamp(float(x) / std::max(windowWidth, 1), 0.0f, 1.0f); };
  auto ny = [&](int y) { return std::clamp(float(y) / std::max(windowHeight, 1), 0.0f, 1.0f); };
  constexpr int64_t kMousePointer = -1;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse is reported as itself
      PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Began
                           : e.type == SDL_FINGERUP ? PointerPhase::Ended
                                                    : PointerPhase::Moved;
      listener.OnPointer(static_cast<int64_t>(e.tfinger.fingerId), phase, std::clamp(e.tfinger.x, 0.0f, 1.0f),
                         std::clamp(e.tfinger.y, 0.0f, 1.0f));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Buttons other than the left one are reported as not input, leaving the caller free to use
      // them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      listener.OnPointer(kMousePointer, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Began : PointerPhase::Ended,
                         nx(e.button.x), ny(e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      // Only the left button is tested, so motion with just the right button held still counts as
      // hover.
      if (!(e.motion.state & SDL_BUTTON_LMASK)) {
        listener.OnMouseMove(nx(e.motion.x), ny(e.motion.y));
        return true;
      }
      listener.OnPointer(kMousePointer, PointerPhase::Moved, nx(e.motion.x), ny(e.motion.y));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A repeat returns true without a call: it is input, but the listener sees one press per
      // hold.
      if (e.key.repeat) return true;
      listener.OnKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      listener.OnInputReset();
      return true;
    default:
      return false;
  }
}

// Matching is exact and case-sensitive against SDL's key names; the table is scanned in order, and
// two names lead to Enter.
std::optional<Key> KeyFromName(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    Key key;
  } kKeys[] = {
      {"W", Key::W},          {"A", Key::A},         {"S", Key::S},           {"D", Key::D},
      {"Up", Key::Up},        {"Down", Key::Down},   {"Left", Key::Left},     {"Right", Key::Right},
      {"Escape", Key::Escape}, {"Space", Key::Space}, {"Return", Key::Enter}, {"Keypad Enter", Key::Enter},
      {"Tab", Key::Tab},      {"Backspace", Key::Backspace},
      {"F1", Key::F1},        {"F2", Key::F2},       {"F3", Key::F3},         {"F4", Key::F4},
      {"F5", Key::F5},        {"F6", Key::F6},       {"F7", Key::F7},         {"F8", Key::F8},
      {"F9", Key::F9},        {"F10", Key::F10},     {"F11", Key::F11},       {"F12", Key::F12},
      {"Q", Key::Q},          {"E", Key::E},
      // A phone's back key (SDLK_AC_BACK).
      {"AC Back", Key::Back},
  };
  for (const auto& k : kKeys)
    if (k.name == name) return k.key;
  return std::nullopt;
}

void InputFeed::SetScreen(int width, int height) {
  // A minimised or not yet sized window may report 0; at least one pixel is kept.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

Vec2 InputFeed::ToPixels(float x, float y) const {
  // On a 720 x 1280 screen (0.5, 0.25) becomes (360, 960): a quarter down from the top is three
  // quarters up from the bottom.
  return {x * static_cast<float>(width_), (1.0f - y) * static_cast<float>(height_)};
}

// The mouse id is tested before the mask further down, which would turn -1 into a large positive
// finger id. The mask keeps the low 31 bits, so 0x100000005 becomes finger 5, the same on each
// event of that touch.
void InputFeed::OnPointer(int64_t pointerId, PointerPhase phase, float x, float y) {
  Vec2 p = ToPixels(x, y);
  if (pointerId == Input::kMouseFingerId) {
    switch (phase) {
      case PointerPhase::Began: input_.MouseDown(p); break;
      case PointerPhase::Moved: input_.MouseMove(p); break;
      case PointerPhase::Ended:
      // The mouse has no cancel call here, so a cancelled press ends as a release at the given
      // position.
      case PointerPhase::Cancelled: input_.MouseUp(p); break;
    }
    return;
  }
  // SDL finger ids are 64-bit; the runtime's are non-negative ints (-1 is the mouse).
  int finger = static_cast<int>(static_cast<uint64_t>(pointerId) & 0x7fffffffu);
  switch (phase) {
    case PointerPhase::Began: input_.TouchDown(finger, p); break;
    case PointerPhase::Moved: input_.TouchMove(finger, p); break;
    case PointerPhase::Ended: input_.TouchUp(finger, p); break;
    case PointerPhase::Cancelled: input_.TouchCancel(finger); break;
  }
}

void InputFeed::OnKey(std::string_view keyName, bool down) {
  std::optional<Key> key = KeyFromName(keyName);
  // Keys missing from the table are dropped silently.
  if (!key) return;
  if (down)
    input_.KeyDown(*key);
  else
    input_.KeyUp(*key);
}

void InputFeed::OnMouseMove(float x, float y) { input_.MouseMove(ToPixels(x, y)); }

void InputFeed::OnInputReset() {
  // Ids are gathered first so that no release or cancel runs while the touch list is being
  // iterated. Touches already ended or cancelled are left out, as they need no second ending.
  std::vector<int> fingers;
  for (const Touch& t : input_.touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) fingers.push_back(t.fingerId);
  for (int f : fingers) {
    if (f == Input::kMouseFingerId)
      input_.MouseUp(input_.pointerPosition());
    else
      input_.TouchCancel(f);
  }
  // Relies on the key values running from 0 up to Count without gaps worth skipping; only keys
  // held now get a release.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k)
    if (input_.GetKey(static_cast<Key>(k))) input_.KeyUp(static_cast<Key>(k));
}

}  // namespace isle

#include "app/InputBridge.h"

#include <SDL.h>

#include <algorithm>

namespace isle {

bool TranslateInputEvent(const SDL_Event& e, int windowWidth, int windowHeight, InputListener& listener) {
  auto nx = [&](int x) { return std::clamp(float(x) / std::max(windowWidth, 1), 0.0f, 1.0f); };
  auto ny = [&](int y) { return std::clamp(float(y) / std::max(windowHeight, 1), 0.0f, 1.0f); };
  constexpr int64_t kMousePointer = -1;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Began
                           : e.type == SDL_FINGERUP ? PointerPhase::Ended
                                                    : PointerPhase::Moved;
      listener.OnPointer(static_cast<int64_t>(e.tfinger.fingerId), phase, std::clamp(e.tfinger.x, 0.0f, 1.0f),
                         std::clamp(e.tfinger.y, 0.0f, 1.0f));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      listener.OnPointer(kMousePointer, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Began : PointerPhase::Ended,
                         nx(e.button.x), ny(e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
      listener.OnPointer(kMousePointer, PointerPhase::Moved, nx(e.motion.x), ny(e.motion.y));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return true;
      listener.OnKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      return true;
    default:
      return false;
  }
}

}  // namespace isle

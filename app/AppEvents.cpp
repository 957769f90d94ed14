/*
 * Turns each SDL event into at most one notification on Game; only the quit pair returns true,
 * leaving the shutdown itself to the caller, and an event it does not recognise returns false with
 * no effect.
 */
#include "app/AppEvents.h"

#include <SDL.h>

#include "platform/core/Game.h"

namespace isle {

bool DispatchAppEvent(const SDL_Event& e, Game& game) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      game.SendPause(true);
      return false;
    case SDL_APP_DIDENTERFOREGROUND:
      game.SendPause(false);
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) game.SendFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) game.SendFocus(true);
      return false;
    default:
      return false;
  }
}

}  // namespace isle

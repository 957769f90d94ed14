// The app's lifecycle events, from SDL to the runtime's notifications.
#pragma once

union SDL_Event;

namespace isle {

class Game;

/// Delivers a lifecycle event: entering the background pauses the game
/// (`Game::SendPause(true)`), returning to the foreground resumes it (`SendPause(false)`),
/// window focus lost / gained is `SendFocus(false / true)`. Returns true when the event asks
/// the app to quit (SDL_QUIT, the OS terminating the app); the caller then takes the quit path.
bool DispatchAppEvent(const SDL_Event& event, Game& game);

}  // namespace isle

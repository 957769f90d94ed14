// The frame driver of a windowed run: opens the window and the renderer, then plays one frame
// per displayed frame (real time, paced to the display rate) until the window is closed, the
// stop request is seen or --seconds have been played. With --screenshot it steps 1/60 s per
// frame as fast as it can, draws only the captured frame, writes it as a PNG and stops.
//
// The caller keeps the quit path: whatever this returns, it then sends the quit notification.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace isle {

class Game;
class WindowedDisplay;
struct WindowedDisplayDeleter {
  void operator()(WindowedDisplay* display) const;
};
using WindowedDisplayPtr = std::unique_ptr<WindowedDisplay, WindowedDisplayDeleter>;

/// Opens the window, its GL context and the renderer. Touches no game state, so it may run
/// while the level loads on another thread (the two take about as long each). Null, with the
/// one-line reason in `error` and the exit code in `exitCode`, when there is no display or the
/// context cannot run the renderer.
/// Resetting the pointer closes them.
WindowedDisplayPtr OpenWindowedDisplay(const CommandLine& cl, std::string& error, int& exitCode);

struct WindowedRunResult {
  /// 0 when the run ended normally; non-zero after a one-line message on standard error.
  int exitCode = 0;
  int64_t frames = 0;
};

/// `stopRequested` is polled once per frame (signals). While the window is open the game's
/// input is fed from its events (InputBridge.h: `Input::BeginFrame`, the events, then the
/// frame), its UI is laid out on the drawable size and drawn over the scene (UiOverlay), the
/// mixer plays on an SDL audio device (not self-driven; opened once the first frame is on the
/// screen), and haptics and the URL opener use SDL; when it returns the game is back on the
/// headless devices.
/// `beforeFrame`, when set, runs each frame after the input events were fed and before the
/// frame is played, with the frame's game-time step (the autoplay bot's thumb).
/// `started` is when the program started: the first frame on the screen is reported on
/// standard error as "cloudisle: first frame on screen N ms after start".
WindowedRunResult RunWindowed(Game& game, WindowedDisplay& display, const CommandLine& cl,
                              const std::function<bool()>& stopRequested,
                              const std::function<void(float)>& beforeFrame = {},
                              std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

}  // namespace isle

// The frame driver of a windowed run: opens the window and the renderer, then plays one frame
// per displayed frame (real time, paced to the display rate) until the window is closed, the
// stop request is seen or --seconds have been played. With --screenshot it steps 1/60 s per
// frame as fast as it can, draws only the captured frame, writes it as a PNG and stops.
//
// The caller keeps the quit path: whatever this returns, it then sends the quit notification.
#pragma once

#include <cstdint>
#include <functional>

#include "app/CommandLine.h"

namespace isle {

class Game;
class InputListener;

struct WindowedRunResult {
  /// 0 when the run ended normally; non-zero after a one-line message on standard error.
  int exitCode = 0;
  /// False when no window could be opened (nothing was played).
  bool opened = false;
  int64_t frames = 0;
};

/// `stopRequested` is polled once per frame (signals). `input` receives the window's pointer
/// and key events (see InputBridge.h); null drops them.
WindowedRunResult RunWindowed(Game& game, const CommandLine& cl, const std::function<bool()>& stopRequested,
                              InputListener* input);

}  // namespace isle

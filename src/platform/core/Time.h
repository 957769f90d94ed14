// The clocks of one running game. Read-only for the game; the frame loop advances them.
#pragma once

#include <cstdint>

namespace isle {

struct Time {
  /// Scaled seconds of the current frame (0 while the time scale is 0).
  float deltaTime = 0;
  /// Seconds of the current frame regardless of the time scale.
  float unscaledDeltaTime = 0;
  /// Multiplier of game time; 0 pauses every game-time clock.
  float timeScale = 1;
  /// Scaled seconds since the game started.
  double time = 0;
  /// Unscaled seconds since the game started, advanced by the frame loop.
  double unscaledTime = 0;
  /// Real seconds since start: in the app the wall clock, in headless runs the sum of the
  /// fixed frame steps (so runs stay deterministic).
  double realtimeSinceStartup = 0;
  /// Number of frames begun so far (the first frame is 1).
  int64_t frameCount = 0;
  /// Game seconds per physics step.
  float fixedDeltaTime = 0.02f;
  /// Scaled time at the current physics step.
  double fixedTime = 0;
  /// Upper bound of game seconds one frame may advance the physics steps by.
  float maximumDeltaTime = 0.3333f;
};

}  // namespace isle

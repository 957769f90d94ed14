// The one line a run prints when it ends: how long it ran, where it ended and the game's six
// progress counters (zeros when the level has no statistics), each as name=value.
#pragma once

#include <cstdint>
#include <string>

namespace isle {

class Game;

/// "frames=N game_seconds=S wall_seconds=W scene=NAME cloudsOpened=N buildingsConstructed=N
/// enemiesKilled=N resourcesCollected=N playerDeaths=N adsWatched=N" (seconds with three
/// decimals), without a line break.
std::string RunSummaryLine(Game& game, int64_t frames, double wallSeconds);

}  // namespace isle

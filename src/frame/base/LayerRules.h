// Layers that touch one other layer only: volumes that listen for a single kind of body, so the
// physics world pairs them with nothing else (no narrowphase, no stay events for the rest).
#pragma once

namespace isle {

class Game;

/// Makes `layer` touch `onlyLayer` and no other layer, itself included. Cheap to repeat.
void KeepLayerTouchingOnly(Game& game, int layer, int onlyLayer);

}  // namespace isle

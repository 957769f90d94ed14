// Portals that move the player to their exit, and the level-wide switch that rests every portal
// for a moment after a jump.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

/// Level-wide switches (one per level): portals work only while `portalDelay` is true.
class PublicValues : public Component {
 public:
  bool portalDelay = true;

  static void Describe(FieldList<PublicValues>& f) { f.Add("portalDelay", &PublicValues::portalDelay); }
  static PublicValues* Of(const Game& game);

  /// Switches `portalDelay` off for `seconds`. Runs on this level-wide object, so a portal
  /// that is switched off meanwhile cannot leave every portal blocked.
  void BlockPortals(double seconds) { StartSequence(Block(seconds)); }

 private:
  Sequence Block(double seconds);
};

/// Moves the player to `portalExit` when it walks in; afterwards every portal of the level
/// rests for 5 s so the player does not bounce straight back.
class Portal : public Component {
 public:
  Handle<GameObject> portalExit;

  static void Describe(FieldList<Portal>& f) { f.Add("portalExit", &Portal::portalExit); }

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace isle

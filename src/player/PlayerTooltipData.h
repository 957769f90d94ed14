// Which one-time explanatory popups may still be shown; travels with the level save so a
// restored level remembers what the player has already been told.
#pragma once

#include "platform/data/Record.h"

namespace isle {

struct PlayerTooltipData {
  /// The popup for a hit that does (almost) nothing because the tool is too weak.
  bool newResource = true;
  /// The popup for the first death.
  bool firstDeath = true;

  static void Describe(FieldList<PlayerTooltipData>& f) {
    f.Add("newResource", &PlayerTooltipData::newResource).Add("firstDeath", &PlayerTooltipData::firstDeath);
  }
};

}  // namespace isle

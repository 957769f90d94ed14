// What a building reaches of its upgrade module: the current tier, which the building's save
// record carries, and setting it back when the record is restored. The upgrade module builds on
// its building (it renames it and installs the tiers' models); the building knows only this.
#pragma once

#include "platform/core/Component.h"

namespace isle {

class BuildingTierHolder : public Component {
 public:
  /// The current tier index (0-based).
  virtual int TierNumber() const = 0;
  /// Applies tier `tier`; false, and nothing changes, for an index that is not available.
  virtual bool SetTier(int tier) = 0;
};

}  // namespace isle

// The face of a feature whose reward is its own payout operation (a gather-all, a wishing well,
// a farm island, a free building upgrade): the feature stores itself in the rewards manager's
// pending slot, asks for a rewarded ad, and its payout runs when the reward is confirmed.
//
// Implemented by components (the rewards manager keeps a weak handle to the component, so a
// target destroyed before the reward arrives is skipped).
#pragma once

namespace isle {

class RewardPayout {
 public:
  virtual ~RewardPayout() = default;
  /// Pays what the feature promised for the watched ad.
  virtual void PayoutReward() = 0;
};

}  // namespace isle

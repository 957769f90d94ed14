// The single pending-reward slot. A feature that offers something for a rewarded ad first
// stores what it promises here (`AddReward`: resources, buffs, a ground chest to gather, or a
// feature's own payout), then asks the ads front for the ad; when the ads layer confirms the
// reward (the hub's `AdRewardEarned`, rewards rank) `RecieveReward` pays whatever is pending
// and clears the slot. The quest line pays its rewards through the same slot without an ad.
//
// At most one reward is pending: every AddReward clears the slot first. The slot is not saved;
// the new-skills flag ("3_new_ passive_skills", set by the skill choice before its ad) is, so a
// skill-choice reward survives a restart until the next ClearReward.
//
// One per game; survives scene loads.
#pragma once

#include <memory>
#include <vector>

#include "frame/base/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/Handle.h"
#include "platform/data/Record.h"
#include "resources/ResourceBase.h"
#include "resources/ResourceStore.h"

namespace isle {

class RewardPayout;
class UnitBuff;

class RewardsManager : public Component {
 public:
  /// Stored int: 1 while the pending reward is a new choice of skills.
  static constexpr const char* kNewSkillsKey = "3_new_ passive_skills";

  /// Resources to add to the player's inventory.
  ResourceStore resourceRewards;
  /// Buffs to give the player.
  std::vector<std::shared_ptr<UnitBuff>> buffRewards;
  /// A feature whose payout is to run (a ground chest's Gather, a gather-all, a wishing well,
  /// a farm island, a free upgrade), held by its component; none when empty.
  Handle<Component> payoutTarget;

  static RewardsManager* Instanse(const Game& game) { return game.Instance<RewardsManager>(); }

  /// Becomes the instance (a later copy destroys itself), survives scene loads, hears the hub.
  void Awake() override;

  void AddReward(const ResourceBase& resource);
  void AddReward(const std::vector<ResourceBase>& resources);
  /// A null buff is refused with a diagnostic line (the slot is still cleared).
  void AddReward(std::shared_ptr<UnitBuff> buff);
  void AddReward(const std::vector<std::shared_ptr<UnitBuff>>& buffs);
  /// A feature's own payout (a ground chest, a gather-all ...); `payout` must be a component
  /// (it is held by a weak handle).
  void AddReward(RewardPayout& payout);

  /// Pays what is pending, in order: resources, buffs, the payout, new skills; the slot is
  /// emptied first, so a payout may store a new reward. Nothing pending pays nothing.
  void RecieveReward();
  /// Empties the slot and stores the new-skills flag as 0.
  void ClearReward();
  /// When the new-skills flag is 1, asks the skill choice for new skills (on the hub).
  void NewPassiveSkillsReward();
  /// Whether anything is pending (the flag included).
  bool HasReward() const;

  /// The hub's confirmation of a watched rewarded ad.
  void OnAdRewardEarned(const AdRewardEarned&) { RecieveReward(); }

  static void Describe(FieldList<RewardsManager>&) {}

 private:
  /// Asks the skill choice (on the hub) for a new choice of skills.
  void RaiseNewSkills();
};

}  // namespace isle

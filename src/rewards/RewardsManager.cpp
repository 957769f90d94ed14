/*
 * Holds one promised reward and pays it when the ad event arrives. The AddReward overloads empty
 * the slot and then fill one of its parts: resources, buffs or a payout target. RecieveReward
 * copies the parts out, clears the slot and hands them to the player's modules or back to the
 * feature. The new-skills part lives in the preference store instead of a member, so it is read
 * and cleared there.
 */
#include "rewards/RewardsManager.h"

#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "resources/InventoryModule.h"
#include "resources/PlayerBase.h"
#include "resources/ResourcesManager.h"
#include "rewards/RewardPayout.h"
#include "units/UnitBuff.h"

namespace isle {

void RewardsManager::Awake() {
  // A copy that fails to register stops before subscribing; otherwise one confirmed ad would reach
  // two managers.
  if (!game().RegisterInstance(*this)) return;
  game().DontDestroyOnLoad(gameObject());
  GameEvents::Of(game()).Subscribe<&RewardsManager::OnAdRewardEarned>(GameEventRank::Rewards, *this);
}

void RewardsManager::AddReward(const ResourceBase& resource) {
  ClearReward();
  resourceRewards.AddAmount(resource);
}

void RewardsManager::AddReward(const std::vector<ResourceBase>& resources) {
  ClearReward();
  resourceRewards.AddAmount(resources);
}

void RewardsManager::AddReward(std::shared_ptr<UnitBuff> buff) {
  // Cleared before the null check, so a refused buff also drops the earlier reward, and a later
  // confirmation cannot pay that one by mistake.
  ClearReward();
  if (!buff) {
    game().log().Warning(name() + " : a reward buff has no definition.");
    return;
  }
  buffRewards.push_back(std::move(buff));
}

void RewardsManager::AddReward(const std::vector<std::shared_ptr<UnitBuff>>& buffs) {
  ClearReward();
  for (const auto& buff : buffs) {
    if (buff)
      buffRewards.push_back(buff);
    else
      game().log().Warning(name() + " : a reward buff has no definition.");
  }
}

void RewardsManager::AddReward(RewardPayout& payout) {
  ClearReward();
  auto* component = dynamic_cast<Component*>(&payout);
  if (!component) {
    game().log().Warning(name() + " : a reward payout that is no component cannot be held.");
    return;
  }
  payoutTarget = Handle<Component>(component);
}

bool RewardsManager::HasReward() const {
  return !resourceRewards.resourcesList.empty() || !buffRewards.empty() ||
         static_cast<bool>(payoutTarget) ||
         game().prefs().GetInt(kNewSkillsKey, 0) == 1;
}

void RewardsManager::RecieveReward() {
  PlayerBase* player = PlayerBase::Instanse(game());
  // Taken out first: a payout may store a new reward, which must not be cleared below.
  std::vector<ResourceBase> resources = resourceRewards.Resources();
  std::vector<std::shared_ptr<UnitBuff>> buffs = std::move(buffRewards);
  Handle<Component> payout = payoutTarget;
  // Read before ClearReward, which stores 0 under the same key; read afterwards, the flag could
  // not be 1 and the skill choice would never be raised.
  const bool newSkills = game().prefs().GetInt(kNewSkillsKey, 0) == 1;
  ClearReward();

  if (!resources.empty()) {
    InventoryModule* inventory = player ? player->InventoryModule() : nullptr;
    const ResourcesManager* catalog = ResourcesManager::Instanse(game());
    if (!inventory) game().log().Warning(name() + " : no player inventory to pay the reward into.");
    for (const ResourceBase& r : resources) {
      if (!inventory) break;
      // An unknown kind is reported by the catalog and left out.
      if (catalog && !catalog->GetInfo(r.name)) continue;
      inventory->AddAmount(r);
    }
  }
  if (!buffs.empty()) {
    UnitBuffModule* module = player ? player->GetComponent<UnitBuffModule>() : nullptr;
    if (!module)
      game().log().Warning(name() + " : no player buff module to give the reward buffs to.");
    else
      for (const auto& buff : buffs) {
        if (buff && buff->name.empty()) {
          game().log().Warning(name() + " : a reward buff has no name.");
          continue;
        }
        module->AddBuff(buff);
      }
  }
  if (Component* target = payout.get())
    if (auto* face = dynamic_cast<RewardPayout*>(target)) face->PayoutReward();
  // The flag as it was when the reward was confirmed (the slot was emptied above).
  if (newSkills) RaiseNewSkills();
}

// Raises the choice without clearing the flag, so calling it again raises it again until
// ClearReward runs.
void RewardsManager::NewPassiveSkillsReward() {
  if (game().prefs().GetInt(kNewSkillsKey, 0) == 1) RaiseNewSkills();
}

void RewardsManager::RaiseNewSkills() {
  const std::string raiser = name();
  GameEvents::Raise(game(), NewSkillsRewarded{raiser});
}

// Because each AddReward passes through here, storing any other reward also cancels a pending
// skill choice. The preference is written only when it is not already 0.
void RewardsManager::ClearReward() {
  resourceRewards.Clear();
  buffRewards.clear();
  payoutTarget.reset();
  if (game().prefs().GetInt(kNewSkillsKey, 0) != 0) game().prefs().SetInt(kNewSkillsKey, 0);
}

}  // namespace isle

/*
 * Offers a ground chest in a popup and turns its contents into flying items. Action opens the
 * popup; the free button leads to Gather, the ad button to GetForAds, and closing to CloseChest.
 * For an ad the pack hands itself to the rewards manager, which later calls PayoutReward and so
 * Gather. All three ways end in Hide, from which Update can bring the pack back.
 */
#include "rewards/ResourceGroundPack.h"

#include <algorithm>
#include <cmath>

#include "items/Cards.h"
#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceObjectBase.h"
#include "resources/ResourceObjectModules.h"
#include "resources/ResourcesManager.h"
#include "rewards/RewardsManager.h"
#include "rewards/UIChestPopup.h"
#include "ui/UIController.h"

namespace isle {

void ResourceGroundPack::Awake() {
  TriggerBase::Awake();
  Transform* core = transform().Find("PackCore");
  if (!core) game().log().Warning(name() + " has no PackCore.");
  packCore = core ? &core->gameObject() : nullptr;
  inventoryModule = GetComponent<InventoryModule>();
  statusBarModule = GetComponent<ResourceObjectStatusBarModule>();
  isInited = true;
}

void ResourceGroundPack::Update() {
  UpdateTimer();
  if (!respawnAfterGather || isActive) return;
  respawnTimerCurrent += game().time().deltaTime;
  if (respawnTimerCurrent >= respawnTimer) Show();
}

void ResourceGroundPack::Action() {
  // A hidden pack (gathered, waiting to respawn) offers nothing, though its zone may still fire.
  if (currentPopup || !isActive) return;
  UIController* ui = UIController::Instanse(game());
  GameObject* popupTemplate = chestPopup.get();
  if (!ui || !popupTemplate) {
    game().log().Warning(name() + " : no interface or chest popup template to offer the chest.");
    return;
  }
  UIPopup* created = ui->CreateUIPopup(*popupTemplate, Vec2{0, 0}, true);
  auto* popup = dynamic_cast<UIChestPopup*>(created);
  if (!popup) {
    if (created) {
      game().log().Warning(name() + " : the chest popup template has no UIChestPopup.");
      game().Destroy(created->gameObject());
    }
    return;
  }
  currentPopup = &popup->gameObject();
  popup->SetStats(OfferedContents(), isFree);
  Handle<ResourceGroundPack> self(this);
  popup->OnGetForAds.Add([self] {
    if (ResourceGroundPack* pack = self.get()) pack->GetForAds();
  });
  popup->OnGetFree.Add([self] {
    if (ResourceGroundPack* pack = self.get()) pack->Gather();
  });
  popup->OnClose.Add([self] {
    if (ResourceGroundPack* pack = self.get()) pack->CloseChest();
  });
}

void ResourceGroundPack::GetForAds() {
  AllAds* ads = AllAds::instance(game());
  if (!ads || !ads->RewardedReady()) {
    // No ad to watch: the chest stays where it lies, to be opened once an ad has loaded,
    // instead of vanishing for a reward nobody can earn.
    if (ads) ads->ShowRewardedAd("chest");  // reported as not available
    game().log().Warning(name() + " : no rewarded ad is ready; the chest stays closed.");
    return;
  }
  // The cast picks the payout overload of AddReward. The manager then casts across from
  // RewardPayout to Component, which works because the pack derives from both.
  if (RewardsManager* rewards = RewardsManager::Instanse(game()))
    rewards->AddReward(static_cast<RewardPayout&>(*this));
  else
    game().log().Warning(name() + " : no rewards manager to hold the chest for the ad.");
  ads->ShowRewardedAd("chest");
  // Hidden now, and hidden again by Gather when the reward is confirmed, so the respawn countdown
  // starts over at that point. Gather does not test isActive, which lets a hidden pack still pay
  // out.
  Hide();
}

// Unlike a closed booster, a closed chest is given up: it hides with nothing dropped and returns
// only if it respawns.
void ResourceGroundPack::CloseChest() {
  if (AllAds* ads = AllAds::instance(game())) ads->ShowInterstitialAd("close_chest", 0.5f);
  Hide();
}

float ResourceGroundPack::ChestBonus() const {
  const Cards* cards = Cards::instance(game());
  return cards ? cards->AtrBuff(3) : 1.0f;
}

std::vector<ResourceBase> ResourceGroundPack::MultiplyContents(const std::vector<ResourceBase>& contents, float bonus) {
  std::vector<ResourceBase> out = contents;
  // The product is taken in double because a float cannot hold every integer above 16,777,216. In
  // the default rounding mode ties go to the even neighbour: with a bonus of 1.5, 5 gives 7.5 and
  // becomes 8, while 3 gives 4.5 and becomes 4.
  for (ResourceBase& r : out)
    r.amount = static_cast<int32_t>(std::nearbyint(static_cast<double>(r.amount) * static_cast<double>(bonus)));
  return out;
}

// The bonus is applied to a copy, so opening the chest repeatedly does not compound it. Without an
// inventory the offer is empty, and gathering drops nothing.
std::vector<ResourceBase> ResourceGroundPack::OfferedContents() const {
  InventoryModule* inv = inventoryModule.get();
  if (!inv) return {};
  return MultiplyContents(inv->ResourcesCopy(), ChestBonus());
}

// The contents are worked out afresh here, not taken from the popup, so the bonus in force at
// gathering decides. The inventory is not emptied, which leaves a respawned chest its contents.
void ResourceGroundPack::Gather() {
  for (const ResourceBase& entry : OfferedContents()) {
    if (ResourceObjectStatusBarModule* bar = statusBarModule.get()) bar->ShowText(entry, transform().position());
    DropEntry(entry);
  }
  Hide();
}

void ResourceGroundPack::DropEntry(const ResourceBase& entry) {
  if (entry.amount <= 0) return;
  ResourcesManager* catalog = ResourcesManager::Instanse(game());
  GameObject* source = catalog ? catalog->GetTemplatePickable(entry.name) : nullptr;
  if (!source) {
    game().log().Warning(name() + " has no pickable template for " + ResourceTypeName(entry.name) + ".");
    return;
  }
  PickableReceiver receiver = PlayerPickableReceiver(game(), name());
  // Dividing by 10 and adding 1 keeps the stack at least 1 and the number of items at most 10. An
  // amount of 25 gives stacks of 3, so eight items of 3 and a last one of 1; an amount of 5 gives
  // five single items.
  const int32_t stack = entry.amount / 10 + 1;
  for (int32_t left = entry.amount; left > 0;) {
    Vec3 r = game().random().InsideUnitSphere();
    GameObject& copy = game().Instantiate(*source, transform().position() + Vec3{r.x, 3, r.z}, Quat::Identity());
    auto* item = copy.GetComponent<PickableItemBase>();
    int32_t amount = std::min(stack, left);
    // Subtracted before the component check, so the loop still ends when the template has no
    // PickableItemBase.
    left -= amount;
    if (!item) continue;
    item->SetTarget(receiver.inventory, receiver.target, PickItemMode::Add);
    item->SetAmount(amount);
  }
}

void ResourceGroundPack::Hide() {
  respawnTimerCurrent = 0;
  isActive = false;
  if (GameObject* c = packCore.get()) c->SetActive(false);
}

void ResourceGroundPack::Show() {
  isActive = true;
  if (GameObject* c = packCore.get()) c->SetActive(true);
}

void ResourceGroundPack::SetSaveData(bool saveData) {
  if (saveData || respawnAfterGather)
    Show();
  else
    Hide();
}

}  // namespace isle

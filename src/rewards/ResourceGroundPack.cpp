#include "rewards/ResourceGroundPack.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Game.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceObjectBase.h"
#include "resources/ResourceObjectModules.h"
#include "resources/ResourcesManager.h"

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
  if (currentPopup) return;
  // The chest popup (and through it the free, advertisement and close paths) comes with the
  // rewards manager and the popup base; until then the pack only reports that it was reached.
  game().log().Info(name() + " : the chest popup is not available yet.");
}

float ResourceGroundPack::ChestBonus() const {
  // The chest bonus of the collected cards (card attribute 3) joins with the card rules.
  return 1.0f;
}

std::vector<ResourceBase> ResourceGroundPack::MultiplyContents(const std::vector<ResourceBase>& contents, float bonus) {
  std::vector<ResourceBase> out = contents;
  for (ResourceBase& r : out)
    r.amount = static_cast<int32_t>(std::nearbyint(static_cast<double>(r.amount) * static_cast<double>(bonus)));
  return out;
}

std::vector<ResourceBase> ResourceGroundPack::OfferedContents() const {
  InventoryModule* inv = inventoryModule.get();
  if (!inv) return {};
  return MultiplyContents(inv->ResourcesCopy(), ChestBonus());
}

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
  const int32_t stack = entry.amount / 10 + 1;
  for (int32_t left = entry.amount; left > 0;) {
    Vec3 r = game().random().InsideUnitSphere();
    GameObject& copy = game().Instantiate(*source, transform().position() + Vec3{r.x, 3, r.z}, Quat::Identity());
    auto* item = copy.GetComponent<PickableItemBase>();
    int32_t amount = std::min(stack, left);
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

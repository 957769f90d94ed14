/*
 * Moves a building through its tiers, by payment, by a rewarded ad or by a level event. Each of
 * these paths ends in `SetTier`, which changes the tier number, name and model but neither charges
 * nor announces anything. Payment, the tier event and the effect are therefore left to the click
 * handlers around it. The popup is created on demand, and its buttons call back into this module.
 */
#include "buildings/BuildingUpgradeModule.h"

#include "audio/AudioManager.h"
#include "monetization/AllAds.h"
#include "rewards/RewardsManager.h"
#include "buildings/BuildingBase.h"
#include "buildings/BuildingEffectsModule.h"
#include "buildings/BuildingModelManager.h"
#include "frame/base/GameEvents.h"
#include "platform/core/Game.h"
#include "resources/InventoryModule.h"
#include "resources/PlayerBase.h"
#include "ui/UIController.h"
#include "buildings/UIWPopupBuilding.h"

namespace isle {

void BuildingUpgradeModule::InitComponents() {
  buildingBase = Handle<BuildingBase>(GetComponent<BuildingBase>());
  // A position set in the level data wins. Otherwise the building's own is borrowed, and the
  // building is initialised first because it may not have woken yet.
  if (!popupPosition) {
    if (BuildingBase* building = buildingBase.get()) {
      if (!building->componentsInited) building->InitComponents();
      popupPosition = building->popupPosition;
    }
  }
  componentsInited = true;
}

// The popup's buttons hold a plain pointer to this module, so the popup is closed along with it.
void BuildingUpgradeModule::OnDestroy() { HidePopup(); }

BuildingTier BuildingUpgradeModule::GetCurrentTier() const {
  std::vector<BuildingTier> tiers = BuildingTiers();
  // The current number can come from level data, so it is checked against the list before use.
  if (tierNumberCurrent < 0 || tierNumberCurrent >= static_cast<int>(tiers.size())) return {};
  return tiers[static_cast<size_t>(tierNumberCurrent)];
}

std::optional<BuildingTier> BuildingUpgradeModule::GetNextTier() const {
  const int next = tierNumberCurrent + 1;
  if (!IsTierAvailable(next)) return std::nullopt;
  return BuildingTiers()[static_cast<size_t>(next)];
}

bool BuildingUpgradeModule::IsTierAvailable(int tier) const {
  // Both limits apply: with three tiers and a maximum of 100 the last index is 2, and with a
  // maximum of 1 it is 1.
  return tier >= 0 && tier <= tierNumberMax && tier < TierCount();
}

std::optional<std::vector<ResourceBase>> BuildingUpgradeModule::GetNextTierRequirements() const {
  std::optional<BuildingTier> next = GetNextTier();
  if (!next) return std::nullopt;
  return next->resourceRequirements;
}

// Accepts any available index, lower or equal ones included, and applies it again in full.
// Subclasses extend this by calling it first and stopping when it returns false.
bool BuildingUpgradeModule::SetTier(int tier) {
  if (!componentsInited) InitComponents();
  if (!IsTierAvailable(tier)) return false;
  tierNumberCurrent = tier;
  // A copy is kept because `BuildingTiers()` returns a temporary list.
  const BuildingTier applied = BuildingTiers()[static_cast<size_t>(tier)];
  BuildingBase* building = buildingBase.get();
  if (building && !applied.buildingName.empty()) building->SetBuildingName(applied.buildingName);
  if (GameObject* model = applied.templateModel.get()) {
    if (!building) {
      game().log().Warning(name() + " : no building to install the tier model on.");
    } else {
      Transform* core = building->buildingCore ? &building->buildingCore->transform() : &building->transform();
      GameObject& copy = game().Instantiate(*model, core);
      // The copy is handed to the building only if it carries a model manager; otherwise it is
      // destroyed and the current model stays.
      if (auto* manager = copy.GetComponent<BuildingModelManager>()) {
        building->SetModelManager(manager);
      } else {
        game().log().Warning(name() + " : the tier model " + model->name() + " has no BuildingModelManager.");
        game().Destroy(copy);
      }
      if (AudioManager* audio = AudioManager::instance(game())) audio->Play("building_upgrade");
    }
  }
  // `Start` applies tier 0 only while this is false, so a tier restored earlier is not
  // overwritten.
  statsInited = true;
  return true;
}

void BuildingUpgradeModule::ShowPopup() {
  // The handle is empty again once the popup has closed, so it can then be reopened.
  if (currentPopup) return;
  if (!componentsInited) InitComponents();
  UIController* ui = UIController::Instanse(game());
  if (!ui || !templatePopup) {
    game().log().Warning(name() + " : no interface or popup template for the upgrade popup.");
    return;
  }
  Vec3 at = popupPosition ? popupPosition->transform().position() : transform().position();
  UIWorldPopup* created = ui->CreateWorldPopup(*templatePopup, at);
  auto* popup = dynamic_cast<UIWPopupBuildingUpgrade*>(created);
  if (!popup) {
    if (created) {
      game().log().Warning(name() + " : the upgrade popup template has no UIWPopupBuildingUpgrade.");
      // A popup of the wrong kind is closed at once, as no handle to it is kept.
      created->Close();
    }
    return;
  }
  // Stored before `InitPopup`, so the button handlers can find the popup as soon as it is shown.
  currentPopup = Handle<UIWPopupBuildingUpgrade>(popup);
  InitPopup(*popup);
}

void BuildingUpgradeModule::HidePopup() {
  if (UIWPopupBuildingUpgrade* popup = currentPopup.get()) popup->Close();
  currentPopup.reset();
}

// Adds handlers on each call, so it should run once per popup. Overrides fill in their texts first
// and then call this, because it ends by showing the popup.
void BuildingUpgradeModule::InitPopup(UIWPopupBuildingUpgrade& popup) {
  popup.OnUpgrade.Add([this] { OnUpgradeClick(); });
  popup.OnUpgradeFree.Add([this] { RequestFreeUpgrade(); });
  popup.Show();
}

void BuildingUpgradeModule::OnUpgradeClick() {
  std::optional<BuildingTier> next = GetNextTier();
  // Checked before paying, so nothing is taken when no tier is left.
  if (!next) return;
  PlayerBase* player = PlayerBase::Instanse(game());
  InventoryModule* inventory = player ? player->InventoryModule() : nullptr;
  if (!inventory) {
    game().log().Warning(name() + " : no player inventory to pay the upgrade from.");
    return;
  }
  if (!inventory->RemoveAmount(next->resourceRequirements)) {
    // Not enough: say what is missing, and the popup stays open.
    std::string missing;
    for (const ResourceBase& r : next->resourceRequirements) {
      // A cost of 30 against 12 in the inventory lists 18; resources held in full are skipped.
      const int32_t lacking = r.amount - inventory->GetAmount(r.name);
      if (lacking <= 0) continue;
      missing += (missing.empty() ? "" : ", ") + std::to_string(lacking) + " " + ResourceTypeName(r.name);
    }
    if (UIWPopupBuildingUpgrade* popup = currentPopup.get()) popup->Refuse("Not enough: " + missing);
    return;
  }
  if (SetTier(tierNumberCurrent + 1)) ReportTierReached();
  CreateUpgradeEffect();
}

void BuildingUpgradeModule::OnUpgradeFreeClick() {
  if (SetTier(tierNumberCurrent + 1)) ReportTierReached();
  CreateUpgradeEffect();
}

// Call only after a successful `SetTier`, since the event carries `tierNumberCurrent` as the tier
// reached.
void BuildingUpgradeModule::ReportTierReached() {
  // Named by the first tier's name (the building's own, "Sawmill"): later tiers carry names of
  // their own ("Sawmill II") that already count the tier.
  const std::vector<BuildingTier>& list = BuildingTiers();
  const BuildingBase* building = buildingBase.get();
  const std::string& base = !list.empty() && !list.front().buildingName.empty() ? list.front().buildingName
                            : building                                          ? building->BuildingName()
                                                                                : name();
  GameEvents::Raise(game(), BuildingTierReached{.raiser = name(), .buildingName = base, .tier = tierNumberCurrent});
  GameEvents::Raise(game(), CameraShakeRequested{.raiser = name(), .duration = 0.4f, .power = 2});
}

void BuildingUpgradeModule::RequestFreeUpgrade() {
  RewardsManager* rewards = RewardsManager::Instanse(game());
  if (!rewards) {
    game().log().Warning(name() + " : no rewards manager to hold the free upgrade for the ad.");
    return;
  }
  // Registered before the ad is requested, so the reward already has its receiver when the
  // confirmation arrives.
  rewards->AddReward(static_cast<RewardPayout&>(*this));
  if (AllAds* ads = AllAds::instance(game())) ads->ShowRewardedAd("free_upgrade");
}

void BuildingUpgradeModule::CreateUpgradeEffect() {
  BuildingBase* building = buildingBase.get();
  if (BuildingEffectsModule* effects = building ? building->EffectsModule() : nullptr)
    effects->CreateUpgradeComplete();
}

// The argument is ignored, and false reports an unknown method name. "UpgradeTier" raises the tier
// without payment.
bool BuildingUpgradeModule::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method == "ShowPopup") {
    ShowPopup();
  } else if (method == "HidePopup") {
    HidePopup();
  } else if (method == "UpgradeTier") {
    UpgradeTier();
  } else {
    return false;
  }
  return true;
}

}  // namespace isle

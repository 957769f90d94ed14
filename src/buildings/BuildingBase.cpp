/*
 * Drives a building site through its states on top of the inherited store of missing resources.
 * SetState filters requests and passes an accepted one to its entry method, which sets up the
 * model, zone and counters before it raises the event, activates triggers and informs the modules.
 * Deliveries take a second path: RemoveAmount reduces the store and calls Complete directly, so
 * completionDone_ records what buildingState does not show. SetSaveData refills the store and then
 * enters the saved state, with two flags telling Construct and Complete that this is a restore.
 */
#include "buildings/BuildingBase.h"

#include "buildings/BuildingEffectsModule.h"
#include "buildings/BuildingModelManager.h"
#include "buildings/BuildingModuleBase.h"
#include "buildings/BuildingTierHolder.h"
#include "buildings/BuildingZone.h"
#include "frame/base/GameEvents.h"
#include "platform/core/Game.h"
#include "platform/ui/Graphic.h"
#include "triggers/TriggerBase.h"
#include "ui/GameUIResourcesTab.h"
#include "ui/UIController.h"
#include "ui/UIPopup.h"
#include "buildings/UIWPopupBuilding.h"

namespace isle {

// A part that is not found leaves its handle empty, which is why later code tests handles before
// use. This method does not look at componentsInited itself; SetState, RemoveAmount and
// SetModelManager do, so that they also work before Awake.
void BuildingBase::InitComponents() {
  buildingCore = Handle<GameObject>(BuildingChild(&gameObject(), "BuildingCore"));
  GameObject* core = buildingCore.get();
  if (GameObject* model = BuildingChild(core, "BuildingStateManager"))
    buildingModelManager = Handle<BuildingModelManager>(model->GetComponent<BuildingModelManager>());
  if (GameObject* zone = BuildingChild(core, "BuildingZone")) {
    buildingZone = Handle<BuildingZone>(zone->GetComponent<BuildingZone>());
    if (BuildingZone* z = buildingZone.get()) z->SetBuilding(this);
  }
  if (GameObject* tab = BuildingChild(core, "GameUIResourcesTab"))
    buildResourceTab = Handle<GameUIResourcesTab>(tab->GetComponent<GameUIResourcesTab>());
  popupPosition = Handle<GameObject>(BuildingChild(core, "PopupPosition"));
  upgradeModule = Handle<BuildingTierHolder>(GetComponent<BuildingTierHolder>());
  effectsModule = Handle<BuildingEffectsModule>(GetComponent<BuildingEffectsModule>());
  // Set before the event, so a listener that calls SetState does not start this lookup again.
  componentsInited = true;
  OnInit.Invoke();
}

float BuildingBase::Progress() const {
  // Avoids a division by zero. With a start of 20 and 5 still missing, the result below is 1 -
  // 5/20 = 0.75.
  if (startRequiredAmount <= 0) return 0;
  return 1.0f - static_cast<float>(currentRequiredAmount) / static_cast<float>(startRequiredAmount);
}

// ---- lifecycle ------------------------------------------------------------------------------

void BuildingBase::OnEnable() { StartSequence(SettleAfterEnable()); }

// Gives other code three frames to set a state first. If none did, stateInited is still false, so
// the one-argument SetState passes resetState as true and the entry work runs although the
// requested state equals buildingState.
Sequence BuildingBase::SettleAfterEnable() {
  co_await WaitFrames(3);
  if (!stateInited && !forceCompleteOnStart) SetState(buildingState);
  if (forceCompleteOnStart) SetState(BuildingState::Complete);
}

void BuildingBase::Update() { lockStateTime -= game().time().deltaTime; }

void BuildingBase::OnDestroy() {
  OnInit.Clear();
  OnHide.Clear();
  OnConstruction.Clear();
  OnComplete.Clear();
  OnPostComplete.Clear();
}

// ---- states ---------------------------------------------------------------------------------

void BuildingBase::SetState(BuildingState state, bool resetState) {
  if (!componentsInited) InitComponents();
  if (lockStateTime > 0) return;
  if (state == buildingState && !resetState) return;
  if (forceCompleteOnStart && state != BuildingState::Complete && state != BuildingState::PostComplete) return;
  // Both fields are written before the entry method runs, so a listener asking for the same state
  // again is dropped above instead of recursing. Construct relies on this too: it must find
  // Construction here when it turns an empty requirement into Complete.
  stateInited = true;
  buildingState = state;
  switch (state) {
    case BuildingState::Hidden: Hide(); break;
    case BuildingState::Construction: Construct(); break;
    case BuildingState::Complete: Complete(); break;
    case BuildingState::PostComplete: PostComplete(); break;
  }
}

void BuildingBase::ShowModel(bool shown) {
  if (BuildingModelManager* model = buildingModelManager.get()) {
    if (shown)
      model->Activate();
    else
      model->Deactivate();
  }
}

void BuildingBase::SetProgress(float progress) {
  if (BuildingModelManager* model = buildingModelManager.get()) model->SetProgress(progress);
}

void BuildingBase::Hide() {
  completionDone_ = false;
  if (showFirstStateWhenHidden) {
    ShowModel(true);
    SetProgress(0);
  } else {
    ShowModel(false);
  }
  if (BuildingZone* zone = buildingZone.get(); zone && zone->IsActive()) zone->Deactivate();
  if (GameUIResourcesTab* tab = buildResourceTab.get()) tab->Deactivate();
  OnHide.Invoke();
  ActivateTriggers(onHideTriggers);
  SetModulesState(BuildingState::Hidden);
}

// With a total of 0 the building goes straight to Complete, repeating SetState's lock and
// same-state checks because it does not pass through SetState again.
void BuildingBase::Construct() {
  const int total = TotalAmount();
  if (total != 0) {
    completionDone_ = false;
    // A restored site goes on from the requirement its construction began with, so its progress
    // and stage stand where they were saved (and the next save writes that start again); any
    // other entry counts from what is missing now. A saved start below what is still missing
    // cannot be a start and is replaced.
    if (!restoringSave_ || startRequiredAmount < total) startRequiredAmount = total;
    // Must be set before Progress is read. A restored site with a start of 20 and 5 missing shows
    // 0.75; on a fresh entry both amounts are equal and it shows 0.
    currentRequiredAmount = total;
    ShowModel(true);
    SetProgress(Progress());
    if (BuildingZone* zone = buildingZone.get()) {
      if (!zone->IsActive()) zone->Activate();
      zone->LoadResourceRequirements(resourceStore);
    }
    if (GameUIResourcesTab* tab = buildResourceTab.get()) {
      tab->Activate();
      tab->SetResources(resourceStore.Resources());
    }
    OnConstruction.Invoke();
    ActivateTriggers(onConstuctionTriggers);
    SetModulesState(BuildingState::Construction);
    // Comes last, so an info popup opened by a listener or trigger during this entry is closed as
    // well.
    HideBuildingTooltip();
    return;
  }
  // Nothing left to deliver: the same as being set to Complete.
  if (lockStateTime > 0) return;
  if (buildingState == BuildingState::Complete && stateInited) return;
  stateInited = true;
  buildingState = BuildingState::Complete;
  Complete();
}

void BuildingBase::Complete() {
  // Set ahead of the event and triggers, so a record saved from one of them after the last
  // delivery already reads Complete.
  completionDone_ = true;
  SetProgress(1);
  if (BuildingZone* zone = buildingZone.get(); zone && zone->IsActive()) zone->Deactivate();
  if (GameUIResourcesTab* tab = buildResourceTab.get()) tab->Deactivate();
  // The site's info popup goes with its zone (the zone's exit is never heard once it is off),
  // so it does not linger under the finished building's own popup.
  HideBuildingTooltip();
  OnComplete.Invoke();
  ActivateTriggers(onCompleteTriggers);
  // OnComplete and its triggers have run by now for a restore too, so their listeners cannot take
  // the event as a fresh completion.
  if (restoringCompleted_) {
    SetModulesState(BuildingState::Complete);
    return;
  }
  if (BuildingEffectsModule* effects = effectsModule.get()) effects->CreateConstructionComplete();
  SetModulesState(BuildingState::Complete);
  SendCompleteEvent();
}

void BuildingBase::PostComplete() {
  SetProgress(1);
  if (BuildingZone* zone = buildingZone.get(); zone && zone->IsActive()) zone->Deactivate();
  if (GameUIResourcesTab* tab = buildResourceTab.get()) tab->Deactivate();
  OnPostComplete.Invoke();
  ActivateTriggers(onPostCompleteTriggers);
  SetModulesState(BuildingState::PostComplete);
}

// The total is counted anew from the store, so a refused delivery leaves the progress as it was.
// With a start of 20, going from 15 to 10 missing moves the model from 0.25 to 0.5.
bool BuildingBase::RemoveAmount(const ResourceBase& resource) {
  if (!componentsInited) InitComponents();
  const bool removed = resourceStore.RemoveAmount(resource);
  if (GameUIResourcesTab* tab = buildResourceTab.get()) tab->SetResources(resourceStore.Resources());
  currentRequiredAmount = TotalAmount();
  // Without a construction start the share is unknown: the site until nothing is missing.
  if (startRequiredAmount > 0)
    SetProgress(Progress());
  else
    SetProgress(currentRequiredAmount == 0 ? 1.0f : 0.0f);
  // Bypasses SetState, so a running lock does not hold back the last delivery and buildingState
  // stays as it is; GetSaveData makes up for that through completionDone_.
  if (currentRequiredAmount == 0) Complete();
  return removed;
}

// ---- modules, popups, triggers --------------------------------------------------------------

void BuildingBase::Use() {
  for (BuildingModuleBase* module : gameObject().GetComponents<BuildingModuleBase>()) module->Use();
}

void BuildingBase::SetModulesState(BuildingState state) {
  for (BuildingModuleBase* module : gameObject().GetComponents<BuildingModuleBase>())
    module->SetBuildingState(state);
}

void BuildingBase::ShowBuildingTooltip() {
  if (currentPopupInfo || !templatePopupInfo) return;
  UIController* ui = UIController::Instanse(game());
  if (!ui) return;
  Vec3 at = popupPosition ? popupPosition->transform().position() : transform().position();
  UIWorldPopup* popup = ui->CreateWorldPopup(*templatePopupInfo, at);
  if (!popup) return;
  currentPopupInfo = Handle<UIWorldPopup>(popup);
  // This popup class takes both texts through SetStats; other templates are filled by child name
  // below, where a missing child or Text is skipped.
  if (auto* info = dynamic_cast<UIWPopupBuildingInfo*>(popup)) {
    info->SetStats(buildingName, buildingTooltip);
    info->Show();
    return;
  }
  if (GameObject* header = BuildingChild(&popup->gameObject(), "Header"))
    if (Text* text = header->GetComponent<Text>()) text->SetText(buildingName);
  if (GameObject* tooltip = BuildingChild(&popup->gameObject(), "Tooltip"))
    if (Text* text = tooltip->GetComponent<Text>()) text->SetText(buildingTooltip);
}

void BuildingBase::HideBuildingTooltip() {
  if (UIWorldPopup* popup = currentPopupInfo.get()) popup->Close();
  // Emptying the handle lets the next ShowBuildingTooltip get past its check for an open popup.
  currentPopupInfo.reset();
}

void BuildingBase::SetModelManager(BuildingModelManager* modelManager) {
  if (!componentsInited) InitComponents();
  // Read before the handle is overwritten, so the old object can be destroyed below. A null
  // manager just empties the handle, and reinstalling the current one must not destroy it, hence
  // the comparison.
  BuildingModelManager* previous = buildingModelManager.get();
  buildingModelManager = Handle<BuildingModelManager>(modelManager);
  if (!modelManager) return;
  if (previous && previous != modelManager) game().Destroy(previous->gameObject());
  GameObject& model = modelManager->gameObject();
  if (GameObject* core = buildingCore.get()) {
    model.transform().SetParent(&core->transform(), false);
    model.transform().SetLocalPosition({0, 0, 0});
    model.transform().SetLocalRotation(Quat::Identity());
  }
  // InitComponents finds the model by this child name, so the new one has to carry it.
  model.SetName("BuildingStateManager");
  modelManager->InitComponents();
  // A building completed by its last delivery may still read Construction and take the progress
  // branch: 0 missing of 20 gives 1, the finished look.
  const bool complete = buildingState == BuildingState::Complete || buildingState == BuildingState::PostComplete;
  if (buildingState == BuildingState::Hidden && !showFirstStateWhenHidden) {
    modelManager->Deactivate();
    return;
  }
  modelManager->Activate();
  // A building that never went through construction has no progress of its own: a complete
  // one shows its finished stage.
  if (complete)
    modelManager->SetLastState();
  else
    modelManager->SetProgress(Progress());
}

void BuildingBase::ActivateTriggers(const std::vector<Handle<GameObject>>& holders) {
  TriggerBase::UseHolders(holders, TriggerUseType::Activate);
}
void BuildingBase::ActivateTriggers(GameObject* holder) { TriggerBase::UseHolder(holder, TriggerUseType::Activate); }
void BuildingBase::DeactivateTriggers(const std::vector<Handle<GameObject>>& holders) {
  TriggerBase::UseHolders(holders, TriggerUseType::Deactivate);
}
void BuildingBase::DeactivateTriggers(GameObject* holder) {
  TriggerBase::UseHolder(holder, TriggerUseType::Deactivate);
}

// ---- save record ----------------------------------------------------------------------------

BuildingSaveData BuildingBase::GetSaveData() const {
  BuildingSaveData data;
  data.gameObjectActive = gameObject().activeSelf();
  data.position = transform().position();
  data.rotation = transform().eulerAngles();
  data.scale = transform().localScale();
  // Saved beside the missing amounts because those alone cannot give the progress back: 5 missing
  // may be 5 of 5 or 5 of 20.
  data.startRequiredAmount = startRequiredAmount;
  data.resourceRequirements = resourceStore.resourcesList;
  data.buildingState =
      buildingState == BuildingState::Construction && completionDone_ ? BuildingState::Complete : buildingState;
  data.buildingTier = upgradeModule ? upgradeModule->TierNumber() : 0;
  return data;
}

// The store and start amount are filled before SetState because Construct reads them, and the
// flags stand just around that call. The tier follows, so a model it installs through
// SetModelManager is shown for the restored state.
void BuildingBase::SetSaveData(const BuildingSaveData& data) {
  gameObject().SetActive(data.gameObjectActive);
  transform().SetPosition(data.position);
  transform().SetEulerAngles(data.rotation);
  transform().SetLocalScale(data.scale);
  resourceStore.Clear();
  startRequiredAmount = data.startRequiredAmount;
  for (const ResourceBase& r : data.resourceRequirements) resourceStore.AddAmount(r);
  currentRequiredAmount = TotalAmount();
  restoringCompleted_ = data.buildingState == BuildingState::Complete;
  restoringSave_ = true;
  SetState(data.buildingState, true);
  restoringSave_ = false;
  restoringCompleted_ = false;
  // A building without an upgrade module saves tier 0, so a refused 0 gives no warning.
  if (BuildingTierHolder* upgrades = upgradeModule.get();
      upgrades && !upgrades->SetTier(data.buildingTier) && data.buildingTier != 0)
    game().log().Warning(name() + " : the saved tier " + std::to_string(data.buildingTier) +
                         " is not one of this building's; the tier it has stays.");
  // Set last, since a lock set earlier would make the SetState above return without effect. At 0.1
  // s per frame it runs 0.15, 0.05, -0.05, so changes are accepted again after the third frame.
  lockStateTime = 0.25f;
}

// ---- completion report ----------------------------------------------------------------------

bool BuildingBase::BuiltOnce() const { return game().prefs().GetInt(buildingName, 0) == 1; }

// The mark is keyed by buildingName alone, so buildings that share a name share it. It is written
// before the event, so a listener that comes back here returns at once.
void BuildingBase::SaveCurrentBuildingProgress() {
  if (BuiltOnce()) return;
  game().prefs().SetInt(buildingName, 1);
  GameEvents::Raise(game(), BuildingFirstCompleted{.raiser = name(), .buildingName = buildingName});
}

bool BuildingBase::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method == "ShowBuildingTooltip")
    ShowBuildingTooltip();
  else if (method == "HideBuildingTooltip")
    HideBuildingTooltip();
  else if (method == "SaveCurrentBuildingProgress")
    SaveCurrentBuildingProgress();
  else
    return false;
  return true;
}

void BuildingBase::ShakeCamera(float duration, float power) {
  GameEvents::Raise(game(), CameraShakeRequested{.raiser = name(), .duration = duration, .power = power});
}

// The cloud branch returns before SaveCurrentBuildingProgress, so opening a cloud stores no
// built-once mark here.
void BuildingBase::SendCompleteEvent() {
  // Statistics, interstitial, analytics and quest line hear these in the hub's rank order.
  if (generalType == BuildingGeneralType::Cloud) {
    GameEvents::Raise(game(), CloudOpened{.raiser = name(),
                                          .sendAnalytics = sendAnalytics,
                                          .blockCheckCloudQuest = blockCheckCloudQuest});
    ShakeCamera(0.6f, 3);
    return;
  }
  GameEvents::Raise(game(), BuildingCompleted{.raiser = name(), .buildingName = buildingName});
  SaveCurrentBuildingProgress();
  ShakeCamera(0.8f, 4);
}

}  // namespace isle

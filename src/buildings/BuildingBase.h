// A construction site of the level: a building (factory, stall, station, cannon ...) or a cloud
// that hides an unexplored part of the island (opening a cloud is constructing it).
//
// The building runs a four-state life (`Hidden`, `Construction`, `Complete`, `PostComplete`)
// and its inherited store holds what it still requires, per resource kind. Deliveries land
// through `RemoveAmount` (called by flying items in remove mode); the model grows stage by
// stage with the delivered share and the building completes when nothing is outstanding. Each
// state entry raises its event, fires its trigger holders and tells the service modules; a
// completion plays the effect and reports to the statistics, ads, analytics and quest line.
//
// Layout: the root carries this, optionally a `BuildingUpgradeModule`, a `BuildingEffectsModule`
// and any `BuildingModuleBase` subclasses; child "BuildingCore" holds "BuildingStateManager"
// (the `BuildingModelManager`), "BuildingZone", "GameUIResourcesTab" (the requirement
// counters), "PopupPosition" and "EffectsPosition". Missing parts are passed over.
//
// States are set from outside (level triggers, the save restore, the settle three frames after
// the building is enabled) through `SetState`; while `lockStateTime` is above 0 every change is
// ignored.
#pragma once

#include <string>
#include <vector>

#include "buildings/BuildingState.h"
#include "frame/base/LevelEvent.h"
#include "platform/core/CallbackList.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "resources/InventoryModule.h"

namespace isle {

class BuildingModelManager;
class BuildingZone;
class BuildingTierHolder;
class BuildingEffectsModule;
class GameUIResourcesTab;
class UIWorldPopup;

/// A parameterless notification; the owner drops its listeners when destroyed.
using GameEvent = CallbackList<>;

class BuildingBase : public InventoryModule, public LevelEventReceiver {
 public:
  Handle<GameObject> buildingCore;
  /// The model in use (an upgrade tier may install its own).
  Handle<BuildingModelManager> buildingModelManager;
  Handle<BuildingZone> buildingZone;
  /// The counters above the site that show what is still required.
  Handle<GameUIResourcesTab> buildResourceTab;
  Handle<GameObject> popupPosition;
  /// The upgrade module, if the building has one: the tier of the save record.
  Handle<BuildingTierHolder> upgradeModule;
  Handle<BuildingEffectsModule> effectsModule;
  bool componentsInited = false;
  /// Some state has been set (by anyone) since the building was created.
  bool stateInited = false;

  /// The info popup's template (a world popup with "Header" and "Tooltip" texts).
  Handle<GameObject> templatePopupInfo;
  Handle<UIWorldPopup> currentPopupInfo;

  /// Display name, and the key of the built-once preference.
  std::string buildingName;
  std::string buildingTooltip;
  /// Clouds only: count and report the opening.
  bool sendAnalytics = false;
  /// Clouds only: no interstitial request and no quest report on opening.
  bool blockCheckCloudQuest = false;
  /// The level's initial state until some state is set; then the current state.
  BuildingState buildingState = BuildingState::Hidden;
  BuildingGeneralType generalType = BuildingGeneralType::Building;
  /// While hidden, show the model's first stage instead of nothing.
  bool showFirstStateWhenHidden = false;
  /// Complete from the start; only `Complete` and `PostComplete` are accepted.
  bool forceCompleteOnStart = false;
  /// Seconds during which every state change is ignored; counts down by the frame time and
  /// keeps going below 0 (only "above 0" matters).
  float lockStateTime = 0;

  /// Trigger holders whose triggers are activated when the state is entered, in list order.
  std::vector<Handle<GameObject>> onHideTriggers;
  std::vector<Handle<GameObject>> onConstuctionTriggers;
  std::vector<Handle<GameObject>> onCompleteTriggers;
  std::vector<Handle<GameObject>> onPostCompleteTriggers;

  /// Total still required (sum over the store).
  int currentRequiredAmount = 0;
  /// Total required when construction was (last) entered: the base of the progress.
  int startRequiredAmount = 0;

  GameEvent OnInit, OnHide, OnConstruction, OnComplete, OnPostComplete;

  // ---- properties -------------------------------------------------------------------------
  const std::string& BuildingName() const { return buildingName; }
  void SetBuildingName(std::string value) { buildingName = std::move(value); }
  BuildingEffectsModule* EffectsModule() const { return effectsModule.get(); }
  BuildingState State() const { return buildingState; }
  /// Delivered share of what construction started with: 1 − current / start (0 before any
  /// construction began).
  float Progress() const;

  // ---- lifecycle --------------------------------------------------------------------------
  void Awake() override { InitComponents(); }
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  // ---- states -----------------------------------------------------------------------------
  /// `SetState(state, !stateInited)`: the first state set by anyone always runs its entry.
  void SetState(BuildingState state) { SetState(state, !stateInited); }
  /// Ignored while locked, for the current state unless `resetState`, and for states other than
  /// `Complete` / `PostComplete` on a force-complete building. Otherwise sets the state and runs
  /// its entry work.
  void SetState(BuildingState state, bool resetState);

  /// A delivery landed: takes it off the store (the store's all-or-nothing rule), refreshes the
  /// counters and the model, and completes when nothing is outstanding (the state field is left
  /// as it is). Returns whether the store took it.
  bool RemoveAmount(const ResourceBase& resource) override;
  using InventoryModule::RemoveAmount;

  virtual void Hide();
  virtual void Construct();
  virtual void Complete();
  virtual void PostComplete();

  /// The level's use: `Use()` on every service module, active or not.
  virtual void Use();
  /// Passes the state to every service module.
  virtual void SetModulesState(BuildingState state);
  /// Opens the info popup (once) above "PopupPosition" / closes it.
  virtual void ShowBuildingTooltip();
  virtual void HideBuildingTooltip();

  /// Installs another model (an upgrade tier's): the previous model object is destroyed, the new
  /// one is placed under "BuildingCore" at local zero, unrotated, and shows the building's
  /// progress (its last stage when the building is complete; hidden with a hidden building).
  void SetModelManager(BuildingModelManager* modelManager);
  void ActivateTriggers(const std::vector<Handle<GameObject>>& holders);
  void ActivateTriggers(GameObject* holder);
  void DeactivateTriggers(const std::vector<Handle<GameObject>>& holders);
  void DeactivateTriggers(GameObject* holder);
  /// The completion report on the game-event hub: a cloud raises `CloudOpened`, a building
  /// `BuildingCompleted` and then stores its built-once mark; both then request a camera shake.
  void SendCompleteEvent();
  /// Marks the name as built once and raises `BuildingFirstCompleted`, the first time only.
  void SaveCurrentBuildingProgress();
  /// The level's bindings: "ShowBuildingTooltip", "HideBuildingTooltip" and
  /// "SaveCurrentBuildingProgress".
  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

  /// The level save's record: activity, world placement, what is still required, the state
  /// and the upgrade tier (0 without an upgrade module). A building whose last delivery landed
  /// has completed (and reported it) while its state field still reads `Construction`; its
  /// record says `Complete`, so that a restore does not complete it a second time.
  BuildingSaveData GetSaveData() const;
  /// Restores a record: placement, the store (a copy of the saved list), the state with its
  /// entry work even when unchanged, the tier; then every state change is ignored for 0.25 s
  /// (the triggers firing during the load and the settle after enabling). A building saved
  /// `Complete` was counted and reported when it completed: its restore runs the state's
  /// entry (stage, zone, counters, triggers, modules) without the completion effect and
  /// without the report (statistics, interstitial, analytics, quest line). A building saved in
  /// construction with nothing left completes now, with effect and report.
  void SetSaveData(const BuildingSaveData& data);

  void InitComponents();

  static void Describe(FieldList<BuildingBase>& f) {
    InventoryModule::Describe(f);
    f.Add("templatePopupInfo", &BuildingBase::templatePopupInfo)
        .Add("buildingName", &BuildingBase::buildingName)
        .Add("buildingTooltip", &BuildingBase::buildingTooltip)
        .Add("sendAnalytics", &BuildingBase::sendAnalytics)
        .Add("blockCheckCloudQuest", &BuildingBase::blockCheckCloudQuest)
        .Add("buildingState", &BuildingBase::buildingState)
        .Add("generalType", &BuildingBase::generalType)
        .Add("showFirstStateWhenHidden", &BuildingBase::showFirstStateWhenHidden)
        .Add("forceCompleteOnStart", &BuildingBase::forceCompleteOnStart)
        .Add("lockStateTime", &BuildingBase::lockStateTime)
        .Add("onHideTriggers", &BuildingBase::onHideTriggers)
        .Add("onConstuctionTriggers", &BuildingBase::onConstuctionTriggers)
        .Add("onCompleteTriggers", &BuildingBase::onCompleteTriggers)
        .Add("onPostCompleteTriggers", &BuildingBase::onPostCompleteTriggers)
        .Add("startRequiredAmount", &BuildingBase::startRequiredAmount);
  }

 private:
  Sequence SettleAfterEnable();
  void ShowModel(bool shown);
  void SetProgress(float progress);
  /// Requests a camera shake of `duration` and `power` on the hub.
  void ShakeCamera(float duration, float power);
  bool BuiltOnce() const;

  /// Set while a restore enters a state the building had already completed.
  bool restoringCompleted_ = false;
  /// Set while a restore enters the saved state.
  bool restoringSave_ = false;
  /// The completion has run since construction (or hiding) was last entered.
  bool completionDone_ = false;
};

}  // namespace isle

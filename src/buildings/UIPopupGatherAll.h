// The gather-all building's popup: the stock of each factory it serves (kept up to date while
// it is open) and a button that collects them all for a rewarded ad. The building decides what
// the button does; the popup only reports it and goes.
#pragma once

#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "resources/ResourceBase.h"
#include "ui/UIPopup.h"
#include "ui/UIResourcesTab.h"

namespace isle {

class BuildingProductionModule;

class UIPopupGatherAll : public UIPopup {
 public:
  /// One slot per factory shown, laid out in the template; surplus slots are hidden.
  std::vector<Handle<UIResourceItem>> resourceItems;
  Handle<Button> buttonGatherAll;
  Handle<Button> buttonClose;
  /// The factories whose stocks are shown.
  std::vector<Handle<BuildingProductionModule>> productionBuildings;
  /// Raised by the gather-all button, before the popup goes.
  CallbackList<> OnGatherAll;

  void Awake() override;
  /// Shows the factories' current stocks in the slots.
  void Update() override;
  void OnDestroy() override;

  /// The factories to show; a list with no factory leaves the gather-all button shut.
  void SetStats(const std::vector<Handle<BuildingProductionModule>>& factories);
  /// Raises `OnGatherAll`, then destroys the popup without raising `OnClose`.
  void OnGatherAllClick();

  static void Describe(FieldList<UIPopupGatherAll>& f) {
    f.Add("resourceItems", &UIPopupGatherAll::resourceItems)
        .Add("buttonGatherAll", &UIPopupGatherAll::buttonGatherAll)
        .Add("buttonClose", &UIPopupGatherAll::buttonClose);
  }

 private:
  /// What each slot shows now, so an unchanged stock writes no text.
  std::vector<ResourceBase> shown_;
  std::vector<bool> slotShown_;
};

}  // namespace isle

// The world popups of buildings: the upgrade popup (a paid and a free upgrade button, the cost
// tab), the production upgrade popup (production per minute and capacity now and after the
// upgrade) and the info popup (name and description).
//
// Each popup connects its buttons when it is created and drops its callbacks and the buttons'
// listeners when it is destroyed. A button raises its callback (when anyone listens) and then
// closes the popup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "resources/ResourceBase.h"
#include "ui/UIPopup.h"
#include "ui/UIResourcesTab.h"

namespace isle {

class UIWPopupBuildingUpgrade : public UIWorldPopup {
 public:
  Handle<Button> buttonUpgrade;
  Handle<Text> buttonUpgradeText;
  /// Shows the next tier's cost.
  Handle<UIResourcesTab> buttonUpgradeResourceTab;
  Handle<Button> buttonUpgradeFree;
  Handle<Text> buttonUpgradeFreeText;
  /// Raised by the paid upgrade button / the free upgrade button, before the popup closes.
  CallbackList<> OnUpgrade;
  CallbackList<> OnUpgradeFree;

  /// Connects the buttons (once; again on `Show` for popups whose buttons were set later).
  void Awake() override { ConnectButtons(); }
  void Show() override;
  void OnDestroy() override;
  void ConnectButtons();

  void OnUpgradeClick();
  void OnUpgradeFreeClick();
  /// Called by a listener of `OnUpgrade` that refused the upgrade (the player cannot pay):
  /// the popup stays open, its upgrade button shakes, and `text` (what is missing) rises over
  /// the building.
  void Refuse(std::string_view text);

  static void Describe(FieldList<UIWPopupBuildingUpgrade>& f) {
    UIWorldPopup::Describe(f);
    f.Add("buttonUpgrade", &UIWPopupBuildingUpgrade::buttonUpgrade)
        .Add("buttonUpgradeText", &UIWPopupBuildingUpgrade::buttonUpgradeText)
        .Add("buttonUpgradeResourceTab", &UIWPopupBuildingUpgrade::buttonUpgradeResourceTab)
        .Add("buttonUpgradeFree", &UIWPopupBuildingUpgrade::buttonUpgradeFree)
        .Add("buttonUpgradeFreeText", &UIWPopupBuildingUpgrade::buttonUpgradeFreeText);
  }

 private:
  bool connected_ = false;
  /// Set by `Refuse` during the click: the popup stays open.
  bool refused_ = false;
};

/// What the production popup shows: the current tier's production and capacity and, when an
/// upgrade is available, the next tier's with its cost.
struct PopupProductionUpgradeStats {
  std::string header;
  int tierCurrent = 0;
  std::vector<ResourceBase> perMinuteCurrent;
  int capacityCurrent = 0;
  bool upgradeAvailable = false;
  std::vector<ResourceBase> perMinuteNext;
  int capacityNext = 0;
  std::vector<ResourceBase> resourceRequirements;

  PopupProductionUpgradeStats() = default;
  /// At the last tier: no upgrade.
  PopupProductionUpgradeStats(std::string header, int tierCurrent, std::vector<ResourceBase> perMinuteCurrent,
                              int capacityCurrent)
      : header(std::move(header)),
        tierCurrent(tierCurrent),
        perMinuteCurrent(std::move(perMinuteCurrent)),
        capacityCurrent(capacityCurrent) {}
  PopupProductionUpgradeStats(std::string header, int tierCurrent, std::vector<ResourceBase> perMinuteCurrent,
                              int capacityCurrent, std::vector<ResourceBase> perMinuteNext, int capacityNext,
                              std::vector<ResourceBase> resourceRequirements)
      : header(std::move(header)),
        tierCurrent(tierCurrent),
        perMinuteCurrent(std::move(perMinuteCurrent)),
        capacityCurrent(capacityCurrent),
        upgradeAvailable(true),
        perMinuteNext(std::move(perMinuteNext)),
        capacityNext(capacityNext),
        resourceRequirements(std::move(resourceRequirements)) {}
};

class UIWPopupProduction : public UIWPopupBuildingUpgrade {
 public:
  Handle<GameObject> backgroundSmall;
  Handle<GameObject> backgroundFull;
  Handle<GameObject> shownAlways;
  Handle<GameObject> shownWhenUpgradeAvailable;
  Handle<Text> textHeader;
  Handle<Image> imageResource;
  Handle<Text> textPerMinCurrent;
  Handle<Text> textPerMinNext;
  Handle<Text> textCapacityCurrent;
  Handle<Text> textCapacityNext;

  /// Fills the popup. Only the first production entry is shown; `perMinModifier` is the
  /// number of cycles per minute. Tiers are shown 1-based.
  void SetStats(const PopupProductionUpgradeStats& stats, int perMinModifier);

  static void Describe(FieldList<UIWPopupProduction>& f) {
    UIWPopupBuildingUpgrade::Describe(f);
    f.Add("backgroundSmall", &UIWPopupProduction::backgroundSmall)
        .Add("backgroundFull", &UIWPopupProduction::backgroundFull)
        .Add("shownAlways", &UIWPopupProduction::shownAlways)
        .Add("shownWhenUpgradeAvailable", &UIWPopupProduction::shownWhenUpgradeAvailable)
        .Add("textHeader", &UIWPopupProduction::textHeader)
        .Add("imageResource", &UIWPopupProduction::imageResource)
        .Add("textPerMinCurrent", &UIWPopupProduction::textPerMinCurrent)
        .Add("textPerMinNext", &UIWPopupProduction::textPerMinNext)
        .Add("textCapacityCurrent", &UIWPopupProduction::textCapacityCurrent)
        .Add("textCapacityNext", &UIWPopupProduction::textCapacityNext);
  }
};

class UIWPopupBuildingInfo : public UIWorldPopup {
 public:
  Handle<Text> textHeader;
  Handle<Text> textTooltip;
  Handle<Button> buttonClose;

  void Awake() override { ConnectButtons(); }
  void Show() override;
  void OnDestroy() override;
  void ConnectButtons();
  /// Header = the building's name, body = its description.
  void SetStats(const std::string& buildingName, const std::string& tooltip);

  static void Describe(FieldList<UIWPopupBuildingInfo>& f) {
    UIWorldPopup::Describe(f);
    f.Add("textHeader", &UIWPopupBuildingInfo::textHeader)
        .Add("textTooltip", &UIWPopupBuildingInfo::textTooltip)
        .Add("buttonClose", &UIWPopupBuildingInfo::buttonClose);
  }

 private:
  bool connected_ = false;
};

}  // namespace isle

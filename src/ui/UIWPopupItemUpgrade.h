// The world popup of an item upgrade station: one row per offered slot, each showing the next
// item (icon, name, level), every bonus of the worn item beside the next one's, the price, a
// buy button and a free button. The popup only shows and reports clicks (`OnUpgrade`,
// `OnUpgradeFree`, carrying the offered item); the station decides what a click does.
//
// Rows are copies of `rowTemplate` under `itemsParent`; each row's bonus lines are level data
// (as many as the template has), and a row lists at most that many bonuses. Closing or clearing
// the popup destroys its rows, and each destroyed row asks the ads front for an interstitial
// ("popup_close_" + the row's name; the ads front's own gates decide whether one shows).
//
// Unlike the smaller world popups, this one is kept inside the screen while it follows its
// world point.
#pragma once

#include <string>
#include <vector>

#include "items/PlayerItemData.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIPopup.h"
#include "ui/UIResourcesTab.h"
#include "units/UnitStats.h"

namespace isle {

/// One bonus line of a row: the stat's label, the worn item's value and the next item's.
class UIItemStatBonus : public Component {
 public:
  Handle<Text> textStat;
  Handle<Text> textValueCurrent;
  Handle<Text> textValueNext;

  static void Describe(FieldList<UIItemStatBonus>& f) {
    f.Add("textStat", &UIItemStatBonus::textStat)
        .Add("textValueCurrent", &UIItemStatBonus::textValueCurrent)
        .Add("textValueNext", &UIItemStatBonus::textValueNext);
  }

  void SetValues(const std::string& stat, const std::string& valueCurrent, const std::string& valueNext);
  void Show() { gameObject().SetActive(true); }
  void Hide() { gameObject().SetActive(false); }
};

/// One offered item: the next level of one slot.
class UIWPopupItemUpgradeItem : public Component {
 public:
  /// One compared stat: its label and the worn and the next item's value.
  struct UpgradeBonusInfo {
    std::string name;
    float valueCurrent = 0;
    float valueNext = 0;

    bool operator==(const UpgradeBonusInfo&) const = default;
  };

  Handle<RectTransform> rectTransform;
  Handle<Image> imageToolIcon;
  Handle<Text> textToolName;
  /// The next item's level as a number.
  Handle<Text> textCurrentLevel1;
  /// "LEVEL {level}".
  Handle<Text> textCurrentLevel2;
  /// The row's bonus lines, in display order (level data).
  std::vector<Handle<UIItemStatBonus>> itemStatBonuses;
  Handle<Text> textToolValueCurrent;
  /// Not used.
  Handle<Text> textToolValueNext;
  /// The first requirement of the offered item.
  Handle<UIResourceItem> resourceItem;
  /// Every requirement of the offered item.
  Handle<UIResourcesTab> resourcesTab;
  Handle<Button> buttonUpgrade;
  Handle<Button> buttonUpgradeFree;
  CallbackList<const PlayerItemData&> OnUpgradeClick;
  CallbackList<const PlayerItemData&> OnUpgradeFreeClick;
  /// The offered item (a copy of the catalog's record).
  PlayerItemData itemNext;

  static void Describe(FieldList<UIWPopupItemUpgradeItem>& f) {
    f.Add("imageToolIcon", &UIWPopupItemUpgradeItem::imageToolIcon)
        .Add("textToolName", &UIWPopupItemUpgradeItem::textToolName)
        .Add("textCurrentLevel1", &UIWPopupItemUpgradeItem::textCurrentLevel1)
        .Add("textCurrentLevel2", &UIWPopupItemUpgradeItem::textCurrentLevel2)
        .Add("itemStatBonuses", &UIWPopupItemUpgradeItem::itemStatBonuses)
        .Add("textToolValueCurrent", &UIWPopupItemUpgradeItem::textToolValueCurrent)
        .Add("textToolValueNext", &UIWPopupItemUpgradeItem::textToolValueNext)
        .Add("resourceItem", &UIWPopupItemUpgradeItem::resourceItem)
        .Add("resourcesTab", &UIWPopupItemUpgradeItem::resourcesTab)
        .Add("buttonUpgrade", &UIWPopupItemUpgradeItem::buttonUpgrade)
        .Add("buttonUpgradeFree", &UIWPopupItemUpgradeItem::buttonUpgradeFree);
  }

  /// Takes its own rectangle and connects the two buttons.
  void Awake() override;
  /// Asks for the closing interstitial, then drops its listeners.
  void OnDestroy() override;

  /// Shows `itemNext` against `itemCurrent` (none: an empty slot, every bonus counts from 0).
  void Init(const PlayerItemData* itemCurrent, const PlayerItemData& itemNext);
  /// The row's size (canvas units); zero without a rectangle.
  Vec2 Size() const;

  /// Every stat either item has a bonus in: combat absolute, combat multipliers, gathering
  /// absolute, gathering multipliers, each in its record's label order.
  static std::vector<UpgradeBonusInfo> GetBonusStatsStrings(const PlayerItemData* itemCurrent,
                                                            const PlayerItemData& itemNext);
  /// One entry per label of `stats1`, with `stats2`'s value at the same place.
  static std::vector<UpgradeBonusInfo> GetInfo(const UnitStats& stats1, const UnitStats& stats2);
  static std::vector<UpgradeBonusInfo> GetInfo(const UnitStatsGather& stats1, const UnitStatsGather& stats2);
  /// The entries where either value is not zero, order kept.
  static std::vector<UpgradeBonusInfo> RemoveZeroValues(const std::vector<UpgradeBonusInfo>& initialList);
  /// A bonus value as the row writes it: the shortest decimal form, float noise past the third
  /// decimal dropped ("2", "0.1", "15").
  static std::string FormatValue(float value);

  void UpgradeClick() { OnUpgradeClick.Invoke(itemNext); }
  void UpgradeFreeClick() { OnUpgradeFreeClick.Invoke(itemNext); }
};

class UIWPopupItemUpgrade : public UIWorldPopup {
 public:
  /// The row template (an object with a `UIWPopupItemUpgradeItem`).
  Handle<UIWPopupItemUpgradeItem> rowTemplate;
  Handle<GameObject> itemsParent;
  Handle<LayoutGroup> itemsLayout;
  /// The header's rectangle (its height counts in the popup's).
  Handle<RectTransform> header;
  Handle<Text> textHeader;
  Handle<Button> closeButton;
  std::vector<Handle<UIWPopupItemUpgradeItem>> items;
  /// A row's buy / free button: the offered item.
  CallbackList<const PlayerItemData&> OnUpgrade;
  CallbackList<const PlayerItemData&> OnUpgradeFree;

  static void Describe(FieldList<UIWPopupItemUpgrade>& f) {
    UIWorldPopup::Describe(f);
    f.Add("rowTemplate", &UIWPopupItemUpgrade::rowTemplate)
        .Add("itemsParent", &UIWPopupItemUpgrade::itemsParent)
        .Add("itemsLayout", &UIWPopupItemUpgrade::itemsLayout)
        .Add("header", &UIWPopupItemUpgrade::header)
        .Add("textHeader", &UIWPopupItemUpgrade::textHeader)
        .Add("closeButton", &UIWPopupItemUpgrade::closeButton);
  }

  /// The popup base's set-up, then the close button closes the popup.
  void Awake() override;
  /// Follows its world point as any world popup, but stays whole on the screen: the station's
  /// list is tall, and a row pushed past the screen's edge could not be tapped.
  void Update() override;
  void Init(Vec3 popupPosition, Vec3 distanceControlPosition) override;
  void OnDestroy() override;

  void SetHeader(const std::string& headerText);
  /// Destroys every row.
  void Clear();
  /// A row for `itemNext` (compared with `itemCurrent`, none for an empty slot) at the end.
  void AddNewItem(const PlayerItemData* itemCurrent, const PlayerItemData& itemNext);
  /// Width unchanged; height = the header's height + 80 + the rows' heights.
  void UpdateSize();
  void UpgradeClick(const PlayerItemData& item) { OnUpgrade.Invoke(item); }
  void UpgradeFreeClick(const PlayerItemData& item) { OnUpgradeFree.Invoke(item); }

 private:
  /// Moves the popup the least that puts it wholly inside its parent's rectangle (its top edge
  /// in sight when it is taller).
  void KeepOnScreen();
};

}  // namespace isle

/*
 * Fills a game's type table with the interface components, pairing each C++ type with the string
 * it is known by.
 */
#include "ui/UIRegistration.h"

#include "ui/CanvasManager.h"
#include "ui/CardsUI.h"
#include "ui/FadingPanel.h"
#include "ui/GameUIResourcesTab.h"
#include "ui/UICelebrationBanner.h"
#include "ui/UIController.h"
#include "ui/UIFlyingText.h"
#include "ui/UIPlayerInfo.h"
#include "ui/UIPopup.h"
#include "ui/UIPopupCustomInfo.h"
#include "ui/UIPopupMessage.h"
#include "ui/UIResourcesTab.h"
#include "ui/UIScreenBase.h"
#include "ui/UIToolsTab.h"
#include "ui/UIWPopupItemUpgrade.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterUITypes(TypeRegistry& types) {
  // The string is what data is matched against, not the C++ name. A renamed class has to keep its
  // string, or data that uses it no longer finds the type.
  types.Register<UIController>("UIController");
  types.Register<UICelebrationBanner>("UICelebrationBanner");
  types.Register<CardsUI>("CardsUI");
  types.Register<CanvasManager>("CanvasManager");
  types.Register<FadingPanel>("FadingPanel");
  types.Register<UIScreenStart>("UIScreenStart");
  types.Register<UIScreenOnTop>("UIScreenOnTop");
  types.Register<UIScreenPopup>("UIScreenPopup");
  types.Register<ScreenLoadScene>("ScreenLoadScene");
  // The plain popup has an entry of its own beside the derived ones, so a template can use it
  // without a special class.
  types.Register<UIPopup>("UIPopup");
  types.Register<UIPopupMessage>("UIPopupMessage");
  types.Register<UIPopupCustomInfo>("UIPopupCustomInfo");
  types.Register<UIWorldPopup>("UIWorldPopup");
  // The tab makes its entries by copying an item template, so the item type needs an entry just as
  // the tab does.
  types.Register<UIResourcesTab>("UIResourcesTab");
  types.Register<UIResourceItem>("UIResourceItem");
  types.Register<GameUIResourcesTab>("GameUIResourcesTab");
  types.Register<GameUIResourceItem>("GameUIResourceItem");
  types.Register<GameUILayout>("GameUILayout");
  types.Register<UIToolsTab>("UIToolsTab");
  types.Register<UIToolItem>("UIToolItem");
  types.Register<UIWPopupItemUpgrade>("UIWPopupItemUpgrade");
  types.Register<UIWPopupItemUpgradeItem>("UIWPopupItemUpgradeItem");
  types.Register<UIItemStatBonus>("UIItemStatBonus");
  // UIPlayerInfo reaches its bar through a handle set from data, which is why the bar is a
  // registered component too.
  types.Register<UIBar>("UIBar");
  types.Register<UIPlayerInfo>("UIPlayerInfo");
  types.Register<UIFlyingText>("UIFlyingText");
}

}  // namespace isle

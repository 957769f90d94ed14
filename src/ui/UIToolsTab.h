// The HUD list of the tools the player carries: one `UIToolItem` (icon and level) per tool,
// sized like the resource tabs. Entries are reused; only a change in the number of tools
// creates or destroys them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"
#include "ui/UIResourcesTab.h"

namespace isle {

class Image;
class LayoutGroup;
class RectTransform;
class Text;

/// What the tab shows of one carried tool: its icon (an emoji; empty: not shown) and its
/// 0-based catalog level.
struct UIToolEntry {
  std::string icon;
  int level = 0;
};

class UIToolItem : public Component {
 public:
  /// Not used.
  std::string previousResourceName;
  Handle<Image> imageIcon;
  Handle<Text> textLvl;

  static void Describe(FieldList<UIToolItem>& f) {
    f.Add("imageIcon", &UIToolItem::imageIcon).Add("textLvl", &UIToolItem::textLvl);
  }

  void SetImage(const std::string& icon);
  /// Writes "Lv {level}".
  void SetLevel(int level);
};

class UIToolsTab : public Component {
 public:
  Handle<UIToolItem> toolItemTemplate;
  UITabLayoutType layoutType = UITabLayoutType::Vertical;
  Vec2 itemSize{300, 100};
  float spacing = 15;
  int padding = 15;
  Handle<Image> imageBackground;
  Handle<GameObject> itemsParent;
  std::vector<Handle<UIToolItem>> items;
  Handle<LayoutGroup> layoutGroup;
  Handle<RectTransform> rectTransform;

  static void Describe(FieldList<UIToolsTab>& f) {
    f.Add("toolItemTemplate", &UIToolsTab::toolItemTemplate)
        .Add("layoutType", &UIToolsTab::layoutType)
        .Add("itemSize", &UIToolsTab::itemSize)
        .Add("spacing", &UIToolsTab::spacing)
        .Add("padding", &UIToolsTab::padding);
  }

  void Awake() override;
  /// Tools without an icon are left out; each entry shows "Lv " + (level + 1).
  void SetTools(const std::vector<UIToolEntry>& playerTools);
  void Show();
  void Hide();
  void CreateNewItem();
  void DeleteItem();
  void CreateNewItems(int count);
  void DeleteItems(int count);
  void UpdateSize();
};

}  // namespace isle

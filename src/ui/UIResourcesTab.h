// Lists of resources on the canvas: one `UIResourceItem` (icon and amount) per entry. The tab
// reuses its item objects: items are only created or destroyed when the number of entries
// changes, icons are set only when the kind in a slot changes, and otherwise only the amount
// texts are rewritten (the inventory tab is refreshed every frame).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"
#include "resources/ResourceBase.h"

namespace isle {

class Image;
class LayoutGroup;
class RectTransform;
class Text;

enum class UITabLayoutType { Vertical = 0, Horizontal = 1 };
ISLE_ENUM(UITabLayoutType, Vertical, Horizontal)

/// The shrink that brings a tab of `natural` size within `maxLength` along its layout direction:
/// 1 when it fits or there is no limit (`maxLength` <= 0).
float TabFitScale(UITabLayoutType layout, Vec2 natural, float maxLength);

/// The size of a tab of `count` items of `item` size laid out with `spacing` and `padding` on
/// all sides: a row for Horizontal, a column for Vertical.
Vec2 TabSize(UITabLayoutType layout, int count, Vec2 item, float spacing, int padding);

class UIResourceItem : public Component {
 public:
  Handle<RectTransform> rectTransform;
  /// The kind whose icon is shown; Nothing until the first value.
  ResourceType previousResourceName = ResourceType::Nothing;
  Handle<Image> imageIcon;
  Handle<Text> textAmount;

  static void Describe(FieldList<UIResourceItem>& f) {
    f.Add("imageIcon", &UIResourceItem::imageIcon).Add("textAmount", &UIResourceItem::textAmount);
  }

  void Awake() override;
  void SetValue(const ResourceBase& resource) { SetValue(resource.name, resource.amount); }
  /// Sets the icon when the kind differs from the one shown, and the amount text.
  void SetValue(ResourceType kind, int32_t amount);
  void Show();
  void Hide();
};

class UIResourcesTab : public Component {
 public:
  /// An object with a UIResourceItem and a canvas rectangle.
  Handle<UIResourceItem> templateItem;
  UITabLayoutType layoutType = UITabLayoutType::Vertical;
  /// Recomputed from the template when the tab initialises.
  Vec2 itemSize{300, 100};
  /// Gap between items, canvas units.
  float spacing = 15;
  /// Margin on all four sides, canvas units.
  int padding = 15;
  /// Alignment of the items in the tab: 0–8, upper/middle/lower × left/centre/right.
  int layoutAlignment = 2;
  bool useCustomScale = false;
  Vec2 customScale{1, 1};
  /// The layout sizes the items.
  bool controlChildSize = true;
  /// The tab's own size is never changed.
  bool lockTabSize = false;
  /// The longest the tab may be along its layout direction, canvas units; 0 = no limit. When
  /// the items would make it longer, the whole list (items, gaps and margins) is shrunk evenly
  /// to this length. Needs an "Items" child stretched over the tab; not with `lockTabSize`.
  float maxLength = 0;
  /// The shrink of the list under `maxLength`: 1 while it fits.
  float fitScale = 1;

  Handle<Image> imageBackground;
  Handle<GameObject> itemsParent;
  /// In display order.
  std::vector<Handle<UIResourceItem>> items;
  Handle<LayoutGroup> layoutGroup;
  Handle<RectTransform> rectTransform;
  bool isInited = false;
  /// The item count the list was last fitted for; -1 before the first fit.
  int fittedCount = -1;

  static void Describe(FieldList<UIResourcesTab>& f);

  void Awake() override;
  void SetResources(const std::vector<ResourceBase>& resources);
  void Show();
  void Hide();
  void CreateNewItems(int count);
  /// Destroys `count` items from the front (at most as many as there are).
  void DeleteItems(int count);
  void UpdateSize();
  /// Shrinks the list within `maxLength` when its item count has changed since the last fit.
  void FitToMaxLength();

 private:
  void Init();
};

}  // namespace isle

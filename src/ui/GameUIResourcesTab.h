// Lists of resources in the 3D world: a tab floating above a building under construction shows
// what it still needs, one `GameUIResourceItem` per kind, placed in a centred row or column by
// a `GameUILayout`. Like the canvas tab it reuses its items between updates.
//
// The tab is drawn on a world-space canvas: the icons are images (the material icon as a named
// sprite, the sprite icon as an emoji) and the amount a text.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"
#include "resources/ResourceBase.h"
#include "ui/UIResourcesTab.h"

namespace isle {

class Image;
class Text;

/// Places its direct children in a row (Horizontal: along x) or a column (Vertical: along y,
/// child 0 lowest), `itemSize` apart and centred on its own origin.
class GameUILayout : public Component {
 public:
  UITabLayoutType layoutType = UITabLayoutType::Horizontal;
  /// World units between neighbouring children.
  float itemSize = 1;

  static void Describe(FieldList<GameUILayout>& f) {
    f.Add("layoutType", &GameUILayout::layoutType).Add("itemSize", &GameUILayout::itemSize);
  }

  UITabLayoutType LayoutType() const { return layoutType; }
  float ItemSize() const { return itemSize; }
  /// `itemSize` × number of children.
  float TotalSize() const;

  void UpdateLayout();
  void SetLayout(UITabLayoutType type);
  void SetItemSize(float size);
  /// Places the object under the layout (keeping its local values) and lays out again.
  void AddItem(GameObject& object);
};

class GameUIResourceItem : public Component {
 public:
  ResourceType previousResourceName = ResourceType::Nothing;
  /// Shows the kind's icon material (the renderer's sprite table names the materials).
  Handle<Image> meshIcon;
  /// Shows the kind's icon sprite (an emoji).
  Handle<Image> spriteIcon;
  Handle<Text> textAmount;

  static void Describe(FieldList<GameUIResourceItem>& f) {
    f.Add("meshIcon", &GameUIResourceItem::meshIcon)
        .Add("spriteIcon", &GameUIResourceItem::spriteIcon)
        .Add("textAmount", &GameUIResourceItem::textAmount);
  }

  void SetValue(const ResourceBase& resource) { SetValue(resource.name, resource.amount); }
  void SetValue(ResourceType kind, int32_t amount);
};

class GameUIResourcesTab : public Component {
 public:
  Handle<GameUIResourceItem> templateItem;
  UITabLayoutType layoutType = UITabLayoutType::Horizontal;
  float itemSize = 1;
  /// Turn toward the screen every frame (the main camera's rotation).
  bool lookAtPlayer = false;

  Handle<GameObject> background;
  Handle<GameObject> itemsParent;
  Handle<GameUILayout> layout;
  std::vector<Handle<GameUIResourceItem>> items;
  bool componentsInited = false;

  static void Describe(FieldList<GameUIResourcesTab>& f) {
    f.Add("templateItem", &GameUIResourcesTab::templateItem)
        .Add("layoutType", &GameUIResourcesTab::layoutType)
        .Add("itemSize", &GameUIResourcesTab::itemSize)
        .Add("lookAtPlayer", &GameUIResourcesTab::lookAtPlayer);
  }

  void Awake() override;
  void LateUpdate() override;

  void SetResources(const std::vector<ResourceBase>& resources);
  void Activate();
  void Deactivate();
  void CreateNewItems(int count);
  void DeleteItems(int count);

 private:
  void Init();
};

}  // namespace isle

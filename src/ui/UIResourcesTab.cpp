/*
 * Keeps a row or column of resource items in step with a list of amounts, and sizes the tab around
 * them. SetResources is the way in: it makes sure Init has run, adds or removes items until the
 * counts match, writes the values by index and then updates the size. Init measures the item
 * template, and that `itemSize` feeds both the tab's size and the shrinking to `maxLength`. Since
 * the refresh may come every frame, texts, sizes and layout are touched only on a change.
 */
#include "ui/UIResourcesTab.h"

#include <string>

#include "platform/core/Game.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "resources/ResourcesManager.h"

namespace isle {

Vec2 TabSize(UITabLayoutType layout, int n, Vec2 item, float s, int padding) {
  const float p2 = 2.0f * static_cast<float>(padding);
  const float count = static_cast<float>(n);
  // Spacing lies only between items, padding at both ends. Three items of 100 by 40 with spacing
  // 10 and padding 5 give 20 + 300 + 10 = 330 wide and 40 + 10 = 50 high.
  if (layout == UITabLayoutType::Horizontal) return {s * (count - 1) + item.x * count + p2, item.y + p2};
  return {item.x + p2, s * (count - 1) + item.y * count + p2};
}

float TabFitScale(UITabLayoutType layout, Vec2 natural, float maxLength) {
  const float along = layout == UITabLayoutType::Horizontal ? natural.x : natural.y;
  // The scale only ever shrinks: a list that fits keeps 1, and a limit of zero or less means no
  // limit. A length of 330 with a limit of 165 gives 0.5.
  if (maxLength <= 0 || along <= maxLength || along <= 0) return 1;
  return maxLength / along;
}

// ---- item ----------------------------------------------------------------------------------

void UIResourceItem::Awake() { rectTransform = GetComponent<RectTransform>(); }

void UIResourceItem::SetValue(ResourceType kind, int32_t amount) {
  if (kind != previousResourceName) {
    if (imageIcon) {
      ResourcesManager* catalog = ResourcesManager::Instanse(game());
      if (catalog)
        imageIcon->emoji = catalog->GetIconSprite(kind);
      else
        game().log().Warning(name() + " : there is no resource catalog for the icon.");
    }
    // The kind is remembered even when the catalog is missing, so the warning appears once per
    // change of kind and not with each refresh.
    previousResourceName = kind;
  }
  if (textAmount) {
    std::string value = std::to_string(amount);
    if (textAmount->text != value) textAmount->SetText(std::move(value));
  }
}

void UIResourceItem::Show() { gameObject().SetActive(true); }
void UIResourceItem::Hide() { gameObject().SetActive(false); }

// ---- tab -----------------------------------------------------------------------------------

void UIResourcesTab::Describe(FieldList<UIResourcesTab>& f) {
  f.Add("templateItem", &UIResourcesTab::templateItem)
      .Add("layoutType", &UIResourcesTab::layoutType)
      .Add("itemSize", &UIResourcesTab::itemSize)
      .Add("spacing", &UIResourcesTab::spacing)
      .Add("padding", &UIResourcesTab::padding)
      .Add("layoutAlignment", &UIResourcesTab::layoutAlignment)
      .Add("useCustomScale", &UIResourcesTab::useCustomScale)
      .Add("customScale", &UIResourcesTab::customScale)
      .Add("controlChildSize", &UIResourcesTab::controlChildSize)
      .Add("lockTabSize", &UIResourcesTab::lockTabSize)
      .Add("maxLength", &UIResourcesTab::maxLength);
}

void UIResourcesTab::Awake() { Init(); }

void UIResourcesTab::Init() {
  // The flag is set only at the very end, so an attempt that stopped for lack of an "Items" child
  // is repeated on the next call.
  if (isInited) return;
  rectTransform = GetComponent<RectTransform>();
  if (Transform* bg = transform().Find("Background")) imageBackground = bg->gameObject().GetComponent<Image>();
  Transform* itemsT = transform().Find("Items");
  if (!itemsT) {
    game().log().Warning(name() + " has no child \"Items\".");
    return;
  }
  itemsParent = &itemsT->gameObject();
  if (templateItem) {
    // Item templates have point anchors, so their size is their size delta.
    Vec2 size{100, 100};
    if (auto* rt = templateItem->GetComponent<RectTransform>()) size = rt->sizeDelta();
    Vec3 scale = templateItem->transform().localScale();
    // The measured size replaces the `itemSize` from the data. A template of 80 by 80 with a local
    // scale of 0.5 counts as 40 by 40.
    itemSize = {size.x * scale.x, size.y * scale.y};
    if (useCustomScale) itemSize = {itemSize.x * customScale.x, itemSize.y * customScale.y};
  } else {
    game().log().Warning(name() + " has no item template.");
  }
  // A layout group already present on "Items" is kept and only configured; `layoutType` decides
  // which kind is added when there is none.
  LayoutGroup* group = itemsParent->GetComponent<LayoutGroup>();
  if (!group) {
    if (layoutType == UITabLayoutType::Horizontal)
      group = &itemsParent->AddComponent<HorizontalLayoutGroup>();
    else
      group = &itemsParent->AddComponent<VerticalLayoutGroup>();
  }
  group->childControlWidth = group->childControlHeight = controlChildSize;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  group->childAlignment = static_cast<TextAnchor>(layoutAlignment);
  layoutGroup = group;
  UISystem::Of(game()).MarkLayoutDirty();
  isInited = true;
}

void UIResourcesTab::SetResources(const std::vector<ResourceBase>& resources) {
  // Resources may be set before Awake has run, so the set-up is requested here too; once done, it
  // returns at once.
  Init();
  if (!isInited) return;
  const int n = static_cast<int>(resources.size());
  const int have = static_cast<int>(items.size());
  // Existing items are reused. Going from five resources to three removes two items, and the loop
  // below rewrites the remaining three, so it does not matter which ones went.
  if (have > n) DeleteItems(have - n);
  if (have < n) CreateNewItems(n - have);
  // The second bound matters when there is no item template: CreateNewItems then adds nothing and
  // `items` stays shorter than the list.
  for (int i = 0; i < n && i < static_cast<int>(items.size()); ++i)
    if (items[i]) items[i]->SetValue(resources[i].name, resources[i].amount);
  // With `lockTabSize` neither the tab's size nor its fit to `maxLength` is touched here.
  if (!lockTabSize) UpdateSize();
}

void UIResourcesTab::CreateNewItems(int count) {
  Init();
  if (!templateItem || !itemsParent) return;
  for (int i = 0; i < count; ++i) {
    UIResourceItem& item = game().Instantiate(*templateItem, &itemsParent->transform());
    Vec3 s = item.transform().localScale();
    // The depth scale stays as it is: a zero depth would make the item's transform singular.
    item.transform().SetLocalScale({s.x * customScale.x, s.y * customScale.y, s.z});
    if (controlChildSize) {
      // The layout group sizes items from their preferred size: the template's own size.
      LayoutElement* element = item.GetComponent<LayoutElement>();
      if (!element) element = &item.gameObject().AddComponent<LayoutElement>();
      if (auto* rt = item.GetComponent<RectTransform>()) {
        // A negative preferred size means that none is set, so values the template brings along
        // are kept.
        if (element->preferredWidth < 0) element->preferredWidth = rt->sizeDelta().x;
        if (element->preferredHeight < 0) element->preferredHeight = rt->sizeDelta().y;
      }
    }
    items.emplace_back(&item);
  }
  UISystem::Of(game()).MarkLayoutDirty();
}

void UIResourcesTab::DeleteItems(int count) {
  for (int i = 0; i < count && !items.empty(); ++i) {
    // An item may already have been destroyed elsewhere. Its entry is erased all the same, so that
    // the count comes out right.
    if (items.front()) game().Destroy(items.front()->gameObject());
    items.erase(items.begin());
  }
  UISystem::Of(game()).MarkLayoutDirty();
}

void UIResourcesTab::UpdateSize() {
  // Refreshed every frame: only a real change marks the layout dirty.
  FitToMaxLength();
  if (rectTransform) {
    // FitToMaxLength has to run before this, because `fitScale` must belong to the current number
    // of items.
    Vec2 size = TabSize(layoutType, static_cast<int>(items.size()), itemSize, spacing, padding);
    size = {size.x * fitScale, size.y * fitScale};
    Vec2 now = rectTransform->rect().size();
    // Axis 0 is the width and axis 1 the height; each is set only when it differs from the present
    // rectangle.
    if (now.x != size.x) rectTransform->SetSizeWithCurrentAnchors(0, size.x);
    if (now.y != size.y) rectTransform->SetSizeWithCurrentAnchors(1, size.y);
  }
  if (layoutGroup) {
    const RectOffset pad{padding, padding, padding, padding};
    const RectOffset& old = layoutGroup->padding;
    if (layoutGroup->spacing != spacing || old.left != pad.left || old.right != pad.right || old.top != pad.top ||
        old.bottom != pad.bottom) {
      layoutGroup->spacing = spacing;
      layoutGroup->padding = pad;
      UISystem::Of(game()).MarkLayoutDirty();
    }
  }
}

void UIResourcesTab::FitToMaxLength() {
  const int count = static_cast<int>(items.size());
  // The fit is worked out again only when the number of items has changed, which keeps the
  // per-frame cost to this check.
  if (maxLength <= 0 || count == fittedCount || !itemsParent) return;
  fittedCount = count;
  const Vec2 natural = TabSize(layoutType, count, itemSize, spacing, padding);
  const float scale = TabFitScale(layoutType, natural, maxLength);
  if (scale == fitScale) return;
  // For a natural length of 330 and a scale of 0.5, the tab is 165 long. The size delta of 165
  // grows "Items" to 330, and scaling by 0.5 brings it back to 165.
  fitScale = scale;
  // The items keep their own size and the layout lays them out over the natural rectangle of
  // the list; the "Items" object, stretched over the tab, is grown to that rectangle around its
  // centre and scaled down by the same factor, so it covers exactly the shrunk tab.
  if (auto* rt = itemsParent->GetComponent<RectTransform>())
    rt->SetSizeDelta({natural.x * (1 - scale), natural.y * (1 - scale)});
  Transform& t = itemsParent->transform();
  t.SetLocalScale({scale, scale, t.localScale().z});
  UISystem::Of(game()).MarkLayoutDirty();
}

void UIResourcesTab::Show() { gameObject().SetActive(true); }
void UIResourcesTab::Hide() { gameObject().SetActive(false); }

}  // namespace isle

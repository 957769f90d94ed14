/*
 * Keeps a row or column of tool entries in step with a list handed in again and again. SetTools
 * counts the entries that have an icon, trims or grows `items` to that number, then rewrites each
 * item in list order and refits the tab's size. Awake must run first, since it finds the "Items"
 * child that new entries are parented to and the layout group that spaces them. Without that child
 * or the template, no entry is created and each attempt logs a warning.
 */
#include "ui/UIToolsTab.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace isle {

// Assigns only on a difference, so repeating the same icon every frame costs just a comparison.
void UIToolItem::SetImage(const std::string& icon) {
  if (imageIcon && imageIcon->emoji != icon) imageIcon->emoji = icon;
}

void UIToolItem::SetLevel(int level) {
  if (!textLvl) return;
  std::string value = "Lv " + std::to_string(level);
  if (textLvl->text != value) textLvl->SetText(std::move(value));
}

void UIToolsTab::Awake() {
  rectTransform = GetComponent<RectTransform>();
  if (Transform* bg = transform().Find("Background")) imageBackground = bg->gameObject().GetComponent<Image>();
  Transform* itemsT = transform().Find("Items");
  if (!itemsT) {
    game().log().Warning(name() + " has no child \"Items\".");
    return;
  }
  itemsParent = &itemsT->gameObject();
  // A layout group already on the object is kept, whatever its direction; `layoutType` picks one
  // only when none exists.
  LayoutGroup* group = itemsParent->GetComponent<LayoutGroup>();
  if (!group) {
    if (layoutType == UITabLayoutType::Horizontal)
      group = &itemsParent->AddComponent<HorizontalLayoutGroup>();
    else
      group = &itemsParent->AddComponent<VerticalLayoutGroup>();
  }
  layoutGroup = group;
}

void UIToolsTab::SetTools(const std::vector<UIToolEntry>& playerTools) {
  // Called every frame by the HUD: counts and walks the shown tools in place, no copy.
  auto shown = [](const UIToolEntry& t) { return !t.icon.empty(); };
  const int n = static_cast<int>(std::count_if(playerTools.begin(), playerTools.end(), shown));
  const int have = static_cast<int>(items.size());
  if (have > n) DeleteItems(have - n);
  if (have < n) CreateNewItems(n - have);
  int i = 0;
  for (const UIToolEntry& tool : playerTools) {
    if (!shown(tool)) continue;
    // `items` can be shorter than `n` when CreateNewItem found no template or parent, so the index
    // is checked here.
    if (i >= static_cast<int>(items.size())) break;
    if (items[i]) {
      items[i]->SetImage(tool.icon);
      // Catalog level 0 reads as "Lv 1".
      items[i]->SetLevel(tool.level + 1);
    }
    ++i;
  }
  UpdateSize();
}

void UIToolsTab::CreateNewItem() {
  if (!toolItemTemplate || !itemsParent) {
    game().log().Warning(name() + " has no tool entry template.");
    return;
  }
  items.emplace_back(&game().Instantiate(*toolItemTemplate, &itemsParent->transform()));
  UISystem::Of(game()).MarkLayoutDirty();
}

void UIToolsTab::DeleteItem() {
  if (items.empty()) return;
  // Takes the front entry; the rest move up one place, and SetTools rewrites them all afterwards.
  if (items.front()) game().Destroy(items.front()->gameObject());
  items.erase(items.begin());
  UISystem::Of(game()).MarkLayoutDirty();
}

void UIToolsTab::CreateNewItems(int count) {
  for (int i = 0; i < count; ++i) CreateNewItem();
}

void UIToolsTab::DeleteItems(int count) {
  for (int i = 0; i < count && !items.empty(); ++i) DeleteItem();
}

void UIToolsTab::UpdateSize() {
  if (rectTransform) {
    Vec2 size = TabSize(layoutType, static_cast<int>(items.size()), itemSize, spacing, padding);
    Vec2 now = rectTransform->rect().size();
    if (now.x != size.x) rectTransform->SetSizeWithCurrentAnchors(0, size.x);
    if (now.y != size.y) rectTransform->SetSizeWithCurrentAnchors(1, size.y);
  }
  if (layoutGroup && (layoutGroup->spacing != spacing || layoutGroup->padding.left != padding ||
                      layoutGroup->padding.top != padding)) {
    layoutGroup->spacing = spacing;
    layoutGroup->padding = RectOffset{padding, padding, padding, padding};
    UISystem::Of(game()).MarkLayoutDirty();
  }
}

void UIToolsTab::Show() { gameObject().SetActive(true); }
void UIToolsTab::Hide() { gameObject().SetActive(false); }

}  // namespace isle

/*
 * Keeps a tab's items matched to a list of resources and lays them out around the layout's origin.
 * `SetResources` first brings the item count to the list's length, which re-lays the row, and then
 * writes kind and amount into each item by index. `Init` finds the child objects and is repeated
 * at the public entry points, so the tab can be filled before its `Awake` has run.
 */
#include "ui/GameUIResourcesTab.h"

#include <string>

#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "resources/ResourcesManager.h"

namespace isle {

// ---- layout --------------------------------------------------------------------------------

namespace {
// Destroyed objects can still be listed as children, so they are filtered out; counting them would
// leave gaps and shift the centre.
std::vector<Transform*> LivingChildren(const Transform& t) {
  std::vector<Transform*> out;
  for (Transform* c : t.children())
    if (c->gameObject().IsAlive()) out.push_back(c);
  return out;
}
}  // namespace

float GameUILayout::TotalSize() const { return itemSize * static_cast<float>(LivingChildren(transform()).size()); }

void GameUILayout::UpdateLayout() {
  std::vector<Transform*> children = LivingChildren(transform());
  const float n = static_cast<float>(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    // The middle of the row falls on the origin: three items of size 2 sit at -2, 0 and 2, four of
    // size 1 at -1.5, -0.5, 0.5 and 1.5, and a single one at 0.
    float offset = itemSize * static_cast<float>(i) - itemSize * (n - 1) * 0.5f;
    Vec3 p = layoutType == UITabLayoutType::Horizontal ? Vec3{offset, 0, 0} : Vec3{0, offset, 0};
    // Items drawn on a world-space canvas are placed by their rectangle (the canvas layout
    // would put a bare transform move back where the rectangle says).
    if (RectTransform* rect = children[i]->gameObject().GetComponent<RectTransform>())
      rect->SetAnchoredPosition({p.x, p.y});
    else
      children[i]->SetLocalPosition(p);
  }
}

void GameUILayout::SetLayout(UITabLayoutType type) {
  layoutType = type;
  UpdateLayout();
}

void GameUILayout::SetItemSize(float size) {
  itemSize = size;
  UpdateLayout();
}

void GameUILayout::AddItem(GameObject& object) {
  object.transform().SetParent(&transform(), false);
  UpdateLayout();
}

// ---- item ----------------------------------------------------------------------------------

void GameUIResourceItem::SetValue(ResourceType kind, int32_t amount) {
  // The icons are looked up when the kind changes; an update with the same kind touches at most
  // the amount.
  if (kind != previousResourceName) {
    if (ResourcesManager* catalog = ResourcesManager::Instanse(game())) {
      if (meshIcon) meshIcon->sprite = catalog->GetIconMaterial(kind);
      if (spriteIcon) spriteIcon->emoji = catalog->GetIconSprite(kind);
    } else {
      game().log().Warning(name() + " : there is no resource catalog for the icon.");
    }
    previousResourceName = kind;
  }
  if (textAmount) {
    std::string value = std::to_string(amount);
    // An unchanged amount is not set again, which spares the text needless updates.
    if (textAmount->text != value) textAmount->SetText(std::move(value));
  }
}

// ---- tab -----------------------------------------------------------------------------------

void GameUIResourcesTab::Awake() { Init(); }

void GameUIResourcesTab::Init() {
  if (componentsInited) return;
  if (Transform* bg = transform().Find("Background")) background = &bg->gameObject();
  Transform* itemsT = transform().Find("Items");
  if (!itemsT) {
    game().log().Warning(name() + " has no child \"Items\".");
    // `componentsInited` is still false here, so the next call searches again.
    return;
  }
  itemsParent = &itemsT->gameObject();
  layout = itemsParent->GetComponent<GameUILayout>();
  if (!layout) {
    game().log().Warning(name() + " : \"Items\" has no GameUILayout; one is added.");
    layout = &itemsParent->AddComponent<GameUILayout>();
  }
  // The tab's own settings replace whatever the layout component held.
  layout->SetLayout(layoutType);
  layout->SetItemSize(itemSize);
  componentsInited = true;
  Vec3 e = transform().eulerAngles();
  // Removes the roll and keeps the other two angles.
  transform().SetEulerAngles({e.x, e.y, 0});
}

void GameUIResourcesTab::LateUpdate() {
  if (!lookAtPlayer) return;
  // Copying the camera's rotation, instead of aiming at its position, keeps the tab parallel to
  // the screen wherever it stands.
  if (Camera* camera = Camera::Main(game())) transform().SetRotation(camera->transform().rotation());
}

void GameUIResourcesTab::SetResources(const std::vector<ResourceBase>& resources) {
  Init();
  if (!componentsInited) return;
  const int n = static_cast<int>(resources.size());
  const int have = static_cast<int>(items.size());
  // With five items and three resources two are deleted; with two items and five resources three
  // are created.
  if (have > n) DeleteItems(have - n);
  if (have < n) CreateNewItems(n - have);
  // The second bound matters when `CreateNewItems` could not create anything, for instance without
  // a template: there are then fewer items than resources.
  for (int i = 0; i < n && i < static_cast<int>(items.size()); ++i)
    if (items[i]) items[i]->SetValue(resources[i].name, resources[i].amount);
}

void GameUIResourcesTab::CreateNewItems(int count) {
  Init();
  if (!templateItem || !layout) {
    if (!templateItem) game().log().Warning(name() + " has no item template.");
    return;
  }
  for (int i = 0; i < count; ++i) {
    GameUIResourceItem& item = game().Instantiate(*templateItem);
    layout->AddItem(item.gameObject());
    items.emplace_back(&item);
  }
}

// Removes from the front. Which items survive does not matter to `SetResources`, as it rewrites
// them all afterwards.
void GameUIResourcesTab::DeleteItems(int count) {
  for (int i = 0; i < count && !items.empty(); ++i) {
    if (GameUIResourceItem* item = items.front().get()) {
      // Out of the layout first, so the remaining items close the gap.
      item->transform().SetParent(nullptr, false);
      game().Destroy(item->gameObject());
    }
    // An entry whose item is already gone is erased too and counts toward `count`.
    items.erase(items.begin());
  }
  if (layout) layout->UpdateLayout();
}

void GameUIResourcesTab::Activate() {
  Init();
  gameObject().SetActive(true);
}

void GameUIResourcesTab::Deactivate() {
  Init();
  gameObject().SetActive(false);
}

}  // namespace isle

/*
 * Fills the rows of an upgrade popup and keeps the popup at the right height and inside its
 * parent's rectangle. AddNewItem copies the row template, has the row compare the two items, and
 * links the row's click lists to the popup's own, so a click travels from button to row to popup
 * to whoever listens. Adding or clearing rows ends in UpdateSize, which sums the header and rows
 * and, when the height changed, runs the same clamp that follows Init and Update. Bonus values are
 * paired by position, filtered for zeros and formatted before they reach the text fields.
 */
#include "ui/UIWPopupItemUpgrade.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace isle {

namespace {

void SetText(const Handle<Text>& text, std::string value) {
  if (Text* t = text.get(); t && t->text != value) t->SetText(std::move(value));
}

}  // namespace

// ---- bonus line -----------------------------------------------------------------------------

void UIItemStatBonus::SetValues(const std::string& stat, const std::string& valueCurrent,
                                const std::string& valueNext) {
  SetText(textStat, stat);
  SetText(textValueCurrent, valueCurrent);
  SetText(textValueNext, valueNext);
}

// ---- row ------------------------------------------------------------------------------------

void UIWPopupItemUpgradeItem::Awake() {
  rectTransform = GetComponent<RectTransform>();
  if (Button* b = buttonUpgrade.get()) b->onClick.Add([this] { UpgradeClick(); });
  if (Button* b = buttonUpgradeFree.get()) b->onClick.Add([this] { UpgradeFreeClick(); });
}

void UIWPopupItemUpgradeItem::OnDestroy() {
  if (AllAds* ads = AllAds::instance(game())) ads->ShowInterstitialAd("popup_close_" + name(), 0.6f);
  OnUpgradeClick.Clear();
  OnUpgradeFreeClick.Clear();
  if (Button* b = buttonUpgrade.get()) b->onClick.Clear();
  if (Button* b = buttonUpgradeFree.get()) b->onClick.Clear();
}

void UIWPopupItemUpgradeItem::Init(const PlayerItemData* itemCurrent, const PlayerItemData& next) {
  // The row keeps its own copy because the click handlers pass it on long after this call has
  // returned.
  itemNext = next.GetCopy();
  if (Image* icon = imageToolIcon.get()) icon->emoji = itemNext.Icon();
  SetText(textToolName, itemNext.Name());
  SetText(textCurrentLevel1, std::to_string(itemNext.Level()));
  SetText(textCurrentLevel2, "LEVEL " + std::to_string(itemNext.Level()));

  const std::vector<UpgradeBonusInfo> bonuses = GetBonusStatsStrings(itemCurrent, itemNext);
  size_t line = 0;
  // Bonus i goes to line i. An unassigned line still advances the index, bonuses beyond the last
  // line aren't shown, and lines left over are hidden, as the template may have more than this
  // item needs.
  for (const Handle<UIItemStatBonus>& handle : itemStatBonuses) {
    UIItemStatBonus* bonus = handle.get();
    if (!bonus) {
      ++line;
      continue;
    }
    if (line < bonuses.size()) {
      const UpgradeBonusInfo& info = bonuses[line];
      bonus->SetValues(info.name, FormatValue(info.valueCurrent), FormatValue(info.valueNext));
      bonus->Show();
    } else {
      bonus->Hide();
    }
    ++line;
  }

  const std::vector<ResourceBase>& price = itemNext.ResourcesRequirements();
  if (price.empty()) {
    // Level data promises a price for every offered level; shown as nothing to pay.
    game().log().Warning(name() + " : *" + itemNext.Name() + "* has no price.");
    if (UIResourceItem* first = resourceItem.get()) first->Hide();
  } else if (UIResourceItem* first = resourceItem.get()) {
    first->SetValue(price.front());
  }
  if (UIResourcesTab* tab = resourcesTab.get()) tab->SetResources(price);
}

Vec2 UIWPopupItemUpgradeItem::Size() const {
  const RectTransform* rt = rectTransform.get();
  return rt ? rt->rect().size() : Vec2{};
}

std::vector<UIWPopupItemUpgradeItem::UpgradeBonusInfo> UIWPopupItemUpgradeItem::GetBonusStatsStrings(
    const PlayerItemData* itemCurrent, const PlayerItemData& next) {
  // A missing current item compares from all-zero records.
  const PlayerItemData none;
  const PlayerItemData& current = itemCurrent ? *itemCurrent : none;
  const UnitStats zero;
  const UnitStatsGather zeroGather;
  std::vector<UpgradeBonusInfo> all;
  auto append = [&all](std::vector<UpgradeBonusInfo> part) { all.insert(all.end(), part.begin(), part.end()); };
  append(GetInfo(itemCurrent ? current.BonusStatsAbsolute() : zero, next.BonusStatsAbsolute()));
  append(GetInfo(itemCurrent ? current.BonusStatsMultipliers() : zero, next.BonusStatsMultipliers()));
  append(GetInfo(itemCurrent ? current.BonusStatsGatherAbsolute() : zeroGather, next.BonusStatsGatherAbsolute()));
  append(GetInfo(itemCurrent ? current.BonusStatsGatherMultipliers() : zeroGather, next.BonusStatsGatherMultipliers()));
  // Zeros are removed only after pairing, since a bonus the next item brings in (0 to 5) must stay
  // while 0 to 0 goes.
  return RemoveZeroValues(all);
}

namespace {

template <class Stats>
std::vector<UIWPopupItemUpgradeItem::UpgradeBonusInfo> Paired(const Stats& stats1, const Stats& stats2) {
  // Values are matched by index and the labels of `second` are not read, so both records must list
  // their stats in the same order. A shorter second list leaves 0 as the next value.
  const std::vector<StatsString> first = stats1.GetStatsStrings(false);
  const std::vector<StatsString> second = stats2.GetStatsStrings(false);
  std::vector<UIWPopupItemUpgradeItem::UpgradeBonusInfo> out;
  out.reserve(first.size());
  for (size_t i = 0; i < first.size(); ++i)
    out.push_back({first[i].first, first[i].second, i < second.size() ? second[i].second : 0.0f});
  return out;
}

}  // namespace

std::vector<UIWPopupItemUpgradeItem::UpgradeBonusInfo> UIWPopupItemUpgradeItem::GetInfo(const UnitStats& stats1,
                                                                                         const UnitStats& stats2) {
  return Paired(stats1, stats2);
}

std::vector<UIWPopupItemUpgradeItem::UpgradeBonusInfo> UIWPopupItemUpgradeItem::GetInfo(
    const UnitStatsGather& stats1, const UnitStatsGather& stats2) {
  return Paired(stats1, stats2);
}

std::vector<UIWPopupItemUpgradeItem::UpgradeBonusInfo> UIWPopupItemUpgradeItem::RemoveZeroValues(
    const std::vector<UpgradeBonusInfo>& initialList) {
  std::vector<UpgradeBonusInfo> out;
  for (const UpgradeBonusInfo& info : initialList)
    if (info.valueCurrent != 0 || info.valueNext != 0) out.push_back(info);
  return out;
}

// Rounds to three decimals before printing: 15.000001 turns into 15000.001, then 15000, then 15.
// NaN and infinity are written as "0".
std::string UIWPopupItemUpgradeItem::FormatValue(float value) {
  if (!std::isfinite(value)) return "0";
  // Percentages made from fractions (0.15 x 100) carry float noise in the last digits.
  float rounded = static_cast<float>(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
  // A value such as -0.0002 rounds to negative zero, which equals 0 and so is replaced by a plain
  // one.
  if (rounded == 0) rounded = 0;  // no "-0"
  char buffer[32];
  // The float overload gives the shortest text that reads back as the same float, so 0.1 prints as
  // "0.1"; widened to double it would show extra digits.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

// ---- popup ----------------------------------------------------------------------------------

void UIWPopupItemUpgrade::Awake() {
  UIWorldPopup::Awake();
  if (Button* b = closeButton.get()) b->onClick.Add([this] { Close(); });
}

void UIWPopupItemUpgrade::Init(Vec3 point, Vec3 distanceControl) {
  // The base call comes first because the clamp corrects the position it leaves.
  UIWorldPopup::Init(point, distanceControl);
  KeepOnScreen();
}

void UIWPopupItemUpgrade::Update() {
  UIWorldPopup::Update();
  KeepOnScreen();
}

void UIWPopupItemUpgrade::KeepOnScreen() {
  RectTransform* rt = rectTransform.get();
  Transform* parentTransform = rt ? rt->transform().parent() : nullptr;
  RectTransform* area = parentTransform ? parentTransform->gameObject().GetComponent<RectTransform>() : nullptr;
  // Stretched anchors have no single anchor point to measure from, so such a popup is left where
  // it is.
  if (!area || rt->anchorMin() != rt->anchorMax()) return;
  // The anchored position is measured from the anchor point in the parent's rectangle.
  const Rect bounds = area->rect();
  // Adding this offset turns the anchored position into one counted from the parent's lower-left
  // corner: an anchor of 0.5 in a width of 1000 adds 500.
  const Vec2 anchor{bounds.width * rt->anchorMin().x, bounds.height * rt->anchorMin().y};
  const Vec2 size = rt->rect().size();
  const Vec2 pivot = rt->pivot();
  Vec2 at = rt->anchoredPosition() + anchor;
  // std::clamp needs low <= high, which fails when the popup is larger than its parent; `high`
  // then lines up the right or top edge. Height 1200 in 1000 with pivot 0.5 gives limits 600 and
  // 400, and taking 400 puts the top edge at 1000.
  auto keep = [](float v, float low, float high) { return low > high ? high : std::clamp(v, low, high); };
  // With a pivot of 0.5, a width of 400 and a parent 1000 wide, the pivot may lie between 200 and
  // 800.
  at.x = keep(at.x, pivot.x * size.x, bounds.width - (1 - pivot.x) * size.x);
  // Taller than the screen: the header stays in sight.
  at.y = keep(at.y, pivot.y * size.y, bounds.height - (1 - pivot.y) * size.y);
  const Vec2 kept = at - anchor;
  if (kept != rt->anchoredPosition()) rt->SetAnchoredPosition(kept);
}

void UIWPopupItemUpgrade::OnDestroy() {
  OnUpgrade.Clear();
  OnUpgradeFree.Clear();
  if (Button* b = closeButton.get()) b->onClick.Clear();
  UIWorldPopup::OnDestroy();
}

void UIWPopupItemUpgrade::SetHeader(const std::string& headerText) { SetText(textHeader, headerText); }

void UIWPopupItemUpgrade::Clear() {
  for (const Handle<UIWPopupItemUpgradeItem>& row : items)
    if (UIWPopupItemUpgradeItem* r = row.get()) {
      // Gone from the layout now; the object itself goes at the end of the frame.
      r->gameObject().SetActive(false);
      game().Destroy(r->gameObject());
    }
  // The list is emptied before measuring, so the height falls back to the header plus 80 at once.
  items.clear();
  UpdateSize();
}

void UIWPopupItemUpgrade::AddNewItem(const PlayerItemData* itemCurrent, const PlayerItemData& itemNext) {
  if (!rowTemplate || !itemsParent) {
    game().log().Warning(name() + " has no row template or rows parent.");
    return;
  }
  auto& row = game().Instantiate(*rowTemplate, &itemsParent->transform());
  row.gameObject().SetActive(true);
  row.Init(itemCurrent, itemNext);
  row.OnUpgradeClick.Add([this](const PlayerItemData& item) { UpgradeClick(item); });
  row.OnUpgradeFreeClick.Add([this](const PlayerItemData& item) { UpgradeFreeClick(item); });
  items.emplace_back(&row);
  UISystem::Of(game()).MarkLayoutDirty();
  UpdateSize();
}

void UIWPopupItemUpgrade::UpdateSize() {
  RectTransform* rt = rectTransform.get();
  if (!rt) return;
  // A header of 120 and two rows of 200 give 80 + 120 + 400 = 600; an unassigned header or row
  // adds nothing.
  float height = 80;
  if (const RectTransform* h = header.get()) height += h->rect().height;
  for (const Handle<UIWPopupItemUpgradeItem>& row : items)
    if (const UIWPopupItemUpgradeItem* r = row.get()) height += r->Size().y;
  if (rt->rect().height != height) {
    rt->SetSizeWithCurrentAnchors(1, height);
    // Growth can push an edge past the parent, so the position is checked again without waiting
    // for the next Update.
    KeepOnScreen();
  }
}

}  // namespace isle

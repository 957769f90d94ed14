// The buff strip of the HUD: one slot (icon and remaining seconds) per active unique buff of the
// player, in the order the buffs were taken; slots beyond the buffs are hidden. Icons are set
// only when the buff in a slot changes, the seconds text only when its value changes, so a
// steady frame allocates nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"

namespace isle {

class UnitBuff;

class UIBoostItem : public Component {
 public:
  Handle<Image> imageIcon;
  Handle<Text> textTime;
  /// The buff shown, or none.
  std::shared_ptr<UnitBuff> buff;

  void Awake() override { Hide(); }
  /// "{ceil(timeLeft)}s" while the buff has time left; otherwise the buff is dropped (the text
  /// keeps its last value until the strip hides the slot).
  void Update() override;
  void SetBuff(std::shared_ptr<UnitBuff> newBuff);
  void Show();
  /// Drops the buff and hides the slot.
  void Hide();

  static void Describe(FieldList<UIBoostItem>& f) {
    f.Add("imageIcon", &UIBoostItem::imageIcon).Add("textTime", &UIBoostItem::textTime);
  }

 private:
  int shownSeconds_ = -1;
};

class UIBoostTab : public Component {
 public:
  /// The slots, in display order.
  std::vector<Handle<UIBoostItem>> boostItems;

  void Update() override { UpdateBuffs(); }
  void UpdateBuffs();

  static void Describe(FieldList<UIBoostTab>& f) { f.Add("boostItems", &UIBoostTab::boostItems); }
};

}  // namespace isle

/*
 * Mirrors the player's list of unique buffs onto a fixed row of slots. Each frame UIBoostTab pairs
 * slot i with buff i and hides the slots left over, while each UIBoostItem writes its own
 * countdown text from the buff it shares with the player's module.
 */
#include "ui/hud/UIBoostTab.h"

#include <cmath>
#include <string>

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "resources/PlayerBase.h"
#include "units/UnitBuff.h"

namespace isle {

void UIBoostItem::Update() {
  if (!buff) return;
  if (buff->timeLeft <= 0) {
    buff.reset();
    return;
  }
  // Rounding up means 2.1 left reads "3s" and 0.2 reads "1s", so "0s" is never written.
  const int seconds = static_cast<int>(std::ceil(buff->timeLeft));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  if (Text* t = textTime.get()) t->SetText(std::to_string(seconds) + "s");
}

void UIBoostItem::SetBuff(std::shared_ptr<UnitBuff> newBuff) {
  if (newBuff == buff) return;
  buff = std::move(newBuff);
  // No rounded positive time equals -1, so the next Update writes the text even if the new buff
  // has the same seconds left as the old one.
  shownSeconds_ = -1;
  if (buff)
    if (Image* icon = imageIcon.get()) icon->emoji = buff->icon;
}

void UIBoostItem::Show() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void UIBoostItem::Hide() {
  buff.reset();
  shownSeconds_ = -1;
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void UIBoostTab::UpdateBuffs() {
  PlayerBase* player = PlayerBase::Instanse(game());
  const UnitBuffModule* module = player ? player->GetComponent<UnitBuffModule>() : nullptr;
  // A missing player or module counts as zero buffs, which also keeps the loop from dereferencing
  // a null module.
  const size_t count = module ? module->PlayerUniqueBuffs().size() : 0;
  for (size_t i = 0; i < boostItems.size(); ++i) {
    UIBoostItem* item = boostItems[i].get();
    if (!item) continue;
    if (i < count) {
      const std::shared_ptr<UnitBuff>& b = module->PlayerUniqueBuffs()[i];
      if (item->buff != b) item->SetBuff(b);
      item->Show();
    } else if (item->buff || item->gameObject().activeSelf()) {
      item->Hide();
    }
  }
}

}  // namespace isle

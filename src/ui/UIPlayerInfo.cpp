/*
 * Passes the player's values on to the panel's text elements and fill bar, leaving out whichever
 * of them is not set.
 */
#include "ui/UIPlayerInfo.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace isle {

void UIBar::Awake() {
  if (!imageFill) imageFill = GetComponent<Image>();
}

void UIBar::SetValue(float value) {
  if (imageFill) imageFill->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void UIPlayerInfo::Show() { gameObject().SetActive(true); }
void UIPlayerInfo::Hide() { gameObject().SetActive(false); }

void UIPlayerInfo::SetPlayerName(const std::string& name) {
  if (textName) textName->SetText(name);
}

void UIPlayerInfo::SetInfo(int level, float experienceValue) {
  if (textLevel) {
    std::string value = std::to_string(level);
    // The text is set only when the number differs, so repeated calls with the same level leave
    // the element untouched.
    if (textLevel->text != value) textLevel->SetText(std::move(value));
  }
  if (experienceBar) experienceBar->SetValue(experienceValue);
}

}  // namespace isle

/*
 * Switches a screen's whole object on or off and writes load progress to a fill image, logging a
 * warning when that image is unassigned.
 */
#include "ui/UIScreenBase.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/ui/Graphic.h"

namespace isle {

void UIScreenBase::Activate() { gameObject().SetActive(true); }
void UIScreenBase::Deactivate() { gameObject().SetActive(false); }

void ScreenLoadScene::SetProgress(float value) {
  if (!_progressBar) {
    game().log().Warning(name() + " has no progress bar.");
    return;
  }
  _progressBar->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace isle

/*
 * Shows two explanatory popups at most once per set flag. Both public calls pass their flag by
 * reference to a shared helper, which clears it in the saved tooltip data and then opens the
 * matching template.
 */
#include "player/PlayerTooltipModule.h"

#include "platform/core/Game.h"
#include "ui/UIController.h"
#include "ui/UIPopup.h"

namespace isle {

void PlayerTooltipModule::Describe(FieldList<PlayerTooltipModule>& f) {
  f.Add("templatePopupNewResource", &PlayerTooltipModule::templatePopupNewResource)
      .Add("templatePopupFirstDeath", &PlayerTooltipModule::templatePopupFirstDeath)
      .Add("tooltipData", &PlayerTooltipModule::tooltipData);
}

void PlayerTooltipModule::TryShowFirstDeathTooltip() {
  TryShow(tooltipData.firstDeath, templatePopupFirstDeath.get(), "first-death");
}

void PlayerTooltipModule::TryShowNewResourceTooltip() {
  TryShow(tooltipData.newResource, templatePopupNewResource.get(), "new-resource");
}

bool PlayerTooltipModule::TryShow(bool& flag, const UIPopup* popupTemplate, const char* what) {
  if (!flag) return false;
  // Cleared before the checks below, so a missing controller or template still uses up the showing
  // and the warning is not repeated on later calls.
  flag = false;
  UIController* ui = UIController::Instanse(game());
  if (!ui || !popupTemplate) {
    game().log().Warning(name() + " : no " + (ui ? std::string(what) + " popup template" : "UIController") +
                         " to show the " + what + " tooltip.");
    // True reports that the flag was consumed, not that a popup opened.
    return true;
  }
  ui->CreateUIPopup(popupTemplate->gameObject(), Vec2{0, 0}, true);
  return true;
}

}  // namespace isle

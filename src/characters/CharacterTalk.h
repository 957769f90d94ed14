// What a scripted character says: its words in the info popup, opened paused over the game.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "ui/UIController.h"
#include "ui/UIPopupCustomInfo.h"

namespace isle {

/// Opens `popupTemplate` (an object with a UIPopupCustomInfo) showing `header` and `text` for
/// `speaker`; null with a line naming the speaker when there is no interface, no template or the
/// template is no info popup (a wrong copy is removed again).
inline UIPopupCustomInfo* OpenTalk(const Component& speaker, GameObject* popupTemplate, const std::string& header,
                                   const std::string& text) {
  Game& game = speaker.game();
  UIController* ui = UIController::Instanse(game);
  if (!ui || !popupTemplate) {
    game.log().Warning(speaker.name() + " : no interface or info popup template to talk with.");
    return nullptr;
  }
  UIPopup* created = ui->CreateUIPopup(*popupTemplate, Vec2{0, 0}, true);
  auto* popup = dynamic_cast<UIPopupCustomInfo*>(created);
  if (!popup) {
    if (created) {
      game.log().Warning(speaker.name() + " : the info popup template has no UIPopupCustomInfo.");
      game.Destroy(created->gameObject());
    }
    return nullptr;
  }
  popup->SetStats(header, text);
  return popup;
}

}  // namespace isle

/*
 * Toggles a single pause popup from a button or a key press. Both ways in go through Open and
 * Close, which share popup_ as the only record of whether the panel is up.
 */
#include "ui/hud/UIPauseMenu.h"

#include "audio/AudioManager.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/AdsService.h"
#include "ui/UIController.h"
#include "ui/hud/UIPopupPause.h"

namespace isle {

void UIPauseMenu::Awake() {
  // The listener holds a bare `this`, so its id is kept for OnDestroy to remove it; otherwise the
  // button could call a component that is gone.
  if (Button* b = buttonPause.get()) buttonListener_ = b->onClick.Add([this] { Open(); });
}

void UIPauseMenu::OnDestroy() {
  if (Button* b = buttonPause.get()) b->onClick.Remove(buttonListener_);
  buttonListener_ = 0;
}

void UIPauseMenu::Update() {
  const Input& input = Input::Of(game());
  if (!input.GetKeyDown(Key::Escape) && !input.GetKeyDown(Key::Back)) return;
  if (AdsSystem::Of(game()).service().FullScreenAdShowing()) return;
  IsOpen() ? Close() : Open();
}

void UIPauseMenu::Open() {
  if (IsOpen()) return;
  UIController* ui = UIController::Instanse(game());
  const UIPopupPause* popupTemplate = templatePopupPause.get();
  if (!ui || !popupTemplate) {
    game().log().Warning(name() + (ui ? " : has no pause panel template." : " : no UIController to show the pause panel."));
    return;
  }
  UIPopup* popup = ui->CreateUIPopup(popupTemplate->gameObject(), Vec2{0, 0}, true);
  popup_ = Handle<UIPopupPause>(dynamic_cast<UIPopupPause*>(popup));
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("click");
}

void UIPauseMenu::Close() {
  if (UIPopupPause* popup = popup_.get()) popup->Close();
  // Emptying the handle makes IsOpen false at once, without depending on when the popup object
  // itself goes away.
  popup_ = Handle<UIPopupPause>();
}

}  // namespace isle

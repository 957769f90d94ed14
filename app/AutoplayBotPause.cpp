// The bot and the pause panel: once the character is chosen, it opens the panel with the HUD's
// pause button and resumes with the panel's Resume button, as a new player trying the gear
// would.
#include "app/AutoplayBot.h"
#include "app/AutoplayBotSight.h"
#include "platform/ui/Button.h"
#include "ui/hud/UIPauseMenu.h"
#include "ui/hud/UIPopupPause.h"

namespace isle {

namespace {

// Looks (of a quarter second each) the bot waits for the panel to come or go before it taps
// again.
constexpr int kPauseRetryLooks = 8;

}  // namespace

bool AutoplayBot::PlayPause() {
  if (pauseStep_ == PauseStep::Done || !characterChosenSeen_) return false;
  UIPauseMenu* menu = nullptr;
  for (UIPauseMenu* m : pauseMenus_.All())
    if (pauseMenus_.Active(m)) menu = m;
  if (!menu) return false;
  UIPopupPause* panel = menu->Popup();
  Vec2 centre;
  switch (pauseStep_) {
    case PauseStep::Waiting:
    case PauseStep::Tapped:
      if (panel) {
        Milestone("pause: opened");
        pauseStep_ = PauseStep::Opened;
        walker_.Stop();
        return true;
      }
      if (pauseStep_ == PauseStep::Tapped && ++pauseLooks_ < kPauseRetryLooks) return true;
      // Between two walks, as a player would reach for the gear: the stick is not let go
      // mid-way for it.
      if (pauseStep_ == PauseStep::Waiting && (walker_.status() == StickWalker::Status::Walking || thumb_.IsDown()))
        return false;
      if (!ScreenCentre(menu->buttonPause.get(), centre)) return false;
      walker_.Stop();
      activity_ = "pause";
      thumb_.Tap(centre);
      pauseStep_ = PauseStep::Tapped;
      pauseLooks_ = 0;
      return true;
    case PauseStep::Opened:
    case PauseStep::ResumeTapped:
      if (!panel) {
        Milestone("pause: resumed");
        pauseStep_ = PauseStep::Done;
        return false;
      }
      if (pauseStep_ == PauseStep::ResumeTapped && ++pauseLooks_ < kPauseRetryLooks) return true;
      if (!ReadPopup(panel)) return true;
      if (ScreenCentre(panel->buttonResume.get(), centre)) thumb_.Tap(centre);
      pauseStep_ = PauseStep::ResumeTapped;
      pauseLooks_ = 0;
      return true;
    case PauseStep::Done:
      break;
  }
  return false;
}

}  // namespace isle

// What an ended timer delivers in the game: a locked zone's building completes, a wishing well
// becomes ready.
#include "buildings/BuildingBase.h"
#include "frame/level/TimeManager.h"
#include "frame/level/WishingWell.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {

TimerResults DefaultTimerResults() {
  TimerResults results;
  results.completeBuilding = [](GameObject& o) {
    BuildingBase* building = o.GetComponent<BuildingBase>();
    if (building) building->SetState(BuildingState::Complete);
    return building != nullptr;
  };
  results.makeWellReady = [](GameObject& o) {
    if (WishingWell* well = o.GetComponent<WishingWell>())
      well->SetReady();
    else
      o.game().log().Warning(o.name() + " : a timer ended for a wishing well the object does not carry.");
  };
  return results;
}

}  // namespace isle

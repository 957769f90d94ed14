// The bot and the scripted characters: it closes their talks, wakes the sleeping masters when
// nothing else is to do, and reports each master it saw asleep once he is up.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/AutoplayBot.h"
#include "app/AutoplayBotSight.h"
#include "characters/UnitAINPSModule.h"
#include "characters/UnitAIPrincess.h"
#include "frame/level/LevelLoading.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "quests/QuestLineManager.h"
#include "ui/UIPopupCustomInfo.h"

namespace isle {

namespace {

// How near the bot walks to a sleeping master: well inside his wake zone.
constexpr float kMasterReach = 0.8f;

}  // namespace

bool AutoplayBot::CloseInfoPopup() {
  for (UIPopupCustomInfo* popup : infoPopups_.All()) {
    if (!infoPopups_.Active(popup)) continue;
    Vec2 centre;
    if (!ScreenCentre(popup->buttonClose.get(), centre)) continue;
    walker_.Stop();
    // On the person pace ReadPopup answers false the first time it meets a popup and sets a
    // reading time, so the tap falls on a later call; true is returned either way, since the popup
    // is still being dealt with.
    if (ReadPopup(popup)) thumb_.Tap(centre);
    return true;
  }
  return false;
}

bool AutoplayBot::SeekQuestMaster(Vec3 position) {
  // The master the active quest asks to find, as the quest panel names him.
  QuestLineManager* line = QuestLineManager::instance(game_);
  if (!line || line->allQuestsDone) return false;
  const int active = line->activeQuestNmb;
  // The active quest number can lie outside the list, so it is checked before it is used as an
  // index.
  if (active < 0 || active >= static_cast<int>(line->quests.size())) return false;
  const Quests& quest = line->quests[static_cast<size_t>(active)];
  if (quest.questType != QuestType::FindMaster) return false;
  return SeekSleepingMaster(position, &quest.findMaster.masterName);
}

// A null `only` accepts any sleeping master, otherwise NPSName must match exactly. True means a
// walk to the nearest one is under way; with no candidate the remembered target is cleared.
bool AutoplayBot::SeekSleepingMaster(Vec3 position, const std::string* only) {
  UnitAINPSModule* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (UnitAINPSModule* master : masters_.All()) {
    if (!masters_.Active(master) || master->aiState != UnitAINPSState::Sleep) continue;
    if (only && master->NPSName != *only) continue;
    GameObject* zone = master->triggerZone.get();
    // A master without a zone still counts; he is passed over only when his zone exists and is
    // inactive.
    if (zone && !zone->activeInHierarchy()) continue;
    Vec3 p = master->transform().position();
    // On the person pace only masters on ground already seen qualify; otherwise Known lets every
    // position through.
    if (!Known(p)) continue;
    // Height is ignored: a master 3 aside, 4 ahead and 10 above is at distance 5.
    float d = std::hypot(p.x - position.x, p.z - position.z);
    if (d < best) {
      best = d;
      nearest = master;
    }
  }
  if (!nearest) {
    masterSought_ = Handle<UnitAINPSModule>();
    return false;
  }
  // The walk is ordered anew only for another target or when the walker is no longer walking, so
  // repeated calls do not restart a walk in progress.
  if (masterSought_.get() != nearest || walker_.status() != StickWalker::Status::Walking) {
    masterSought_ = nearest;
    walker_.WalkTo(nearest->transform().position(), kMasterReach);
  }
  return true;
}

// An available portal takes precedence; waiting princesses are looked at only without one. Neither
// loop breaks, so the last match in the list becomes the goal.
bool AutoplayBot::PlayTutorialStory() {
  GameObject* goal = nullptr;
  for (LoadMainScene* portal : portals_.All())
    if (portals_.Active(portal) && portal->PortalAvailable) goal = &portal->gameObject();
  if (!goal)
    for (UnitAIPrincess* princess : princesses_.All()) {
      if (!princesses_.Active(princess) || princess->state != UnitAIPrincess::PrincessState::St3_Wait) continue;
      if (princess->currentPopupInfo) continue;
      goal = &princess->gameObject();
    }
  if (!goal) {
    storyGoal_ = Handle<GameObject>();
    return false;
  }
  if (storyGoal_.get() != goal || walker_.status() != StickWalker::Status::Walking) {
    // Compared before storyGoal_ is overwritten, so resuming a walk to the same goal adds no
    // second milestone.
    if (storyGoal_.get() != goal) Milestone(std::string("story: walking to ") + goal->name());
    storyGoal_ = goal;
    walker_.WalkTo(goal->transform().position(), 0.4f);
  }
  return true;
}

// The first pass remembers sleepers, the second drops those no longer asleep, so a master never
// seen sleeping is not reported.
void AutoplayBot::WatchMasters() {
  for (UnitAINPSModule* master : masters_.All()) {
    if (!masters_.Active(master) || master->aiState != UnitAINPSState::Sleep) continue;
    if (std::none_of(mastersAsleep_.begin(), mastersAsleep_.end(),
                     [&](const Handle<UnitAINPSModule>& h) { return h.get() == master; }))
      mastersAsleep_.emplace_back(master);
  }
  for (auto it = mastersAsleep_.begin(); it != mastersAsleep_.end();) {
    UnitAINPSModule* master = it->get();
    if (master && master->aiState == UnitAINPSState::Sleep) {
      ++it;
      continue;
    }
    // A master who is gone or in some other state is dropped without a milestone.
    if (master && (master->aiState == UnitAINPSState::Return || master->aiState == UnitAINPSState::Idle))
      Milestone("master found: " + master->NPSName);
    // erase already yields the next entry, so only the still-sleeping branch advances the
    // iterator.
    it = mastersAsleep_.erase(it);
  }
}

}  // namespace isle

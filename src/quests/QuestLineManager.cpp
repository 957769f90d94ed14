#include "quests/QuestLineManager.h"

#include <algorithm>

#include "player/Player.h"
#include "player/PlayerExperienceModule.h"

namespace isle {

void KillMobs::KillMobQuest(QuestLineManager& line) {
  PreferenceStore& prefs = line.game().prefs();
  const int stored = prefs.GetInt(QuestLineManager::kMobsKilledKey, 0);
  const int valid = std::clamp(stored, 0, std::max(mobsToKill - 1, 0));
  if (valid != stored)
    line.game().log().Warning(line.name() + " : the stored \"" + QuestLineManager::kMobsKilledKey + "\" " +
                              std::to_string(stored) + " is outside 0.." + std::to_string(std::max(mobsToKill - 1, 0)) +
                              "; counting from " + std::to_string(valid));
  int count = valid + 1;
  prefs.SetInt(QuestLineManager::kMobsKilledKey, count);
  mobsKilled = count;
  if (mobsToKill == count) {
    line.questProgressPermission[static_cast<int>(QuestType::KillMob)] = false;
    prefs.SetInt(QuestLineManager::kMobsKilledKey, 0);
    line.QuestDone(line.activeQuestNmb);
  }
}

std::string KillMobs::Description(QuestLineManager& line) {
  mobsKilled = line.game().prefs().GetInt(QuestLineManager::kMobsKilledKey, 0);
  int remaining = std::max(0, mobsToKill - mobsKilled);
  if (remaining == 1) return "Slay 1 monster";
  return "Slay " + std::to_string(remaining) + " monsters";
}

std::string Quests::Description(QuestLineManager& line) {
  if (questType == QuestType::KillMob) return killMobs.Description(line);
  return "";
}

void QuestLineManager::Awake() {
  if (!game().RegisterInstance(*this)) return;
  GameEvents& events = GameEvents::Of(game());
  events.Subscribe<&QuestLineManager::OnUnitKilled>(GameEventRank::Quests, *this);
  events.Subscribe<&QuestLineManager::OnCloudOpened>(GameEventRank::Quests, *this);
  events.Subscribe<&QuestLineManager::OnBuildingFirstCompleted>(GameEventRank::Quests, *this);
}

void QuestLineManager::Start() { StartSequence(OpeningSequence()); }

Sequence QuestLineManager::OpeningSequence() {
  PreferenceStore& prefs = game().prefs();
  co_await WaitSeconds(prefs.GetInt(kOldPlayersCheckKey, 0) == 0 ? 1.0f : 0.05f);
  if (prefs.GetInt(kOldPlayersCheckKey, 0) != 1) {
    prefs.SetInt(kOldPlayersCheckKey, 1);
    Player* player = Player::Instanse(game());
    PlayerExperienceModule* experience = player ? player->experienceModule.get() : nullptr;
    if (experience && experience->playerLevel >= 25) SetAllQuestsDone();
  }
  CheckIfAllQuestsAreDone();
}

Sequence QuestLineManager::StartDelaySequence() {
  co_await WaitSeconds(3);
  startDelay = true;
}

Sequence QuestLineManager::CompletionSequence(int questNmb) {
  co_await WaitSeconds(kCompletionSeconds);
  ActiveQuestNmb();
  QuestTypePermission();
}

int QuestLineManager::ActiveQuestNmb() {
  for (int i = 0; i < static_cast<int>(quests.size()); ++i) {
    if (SavedQuestProgress(i) != 1) {
      activeQuestNmb = i;
      return i;
    }
  }
  if (!quests.empty()) {
    allQuestsDone = true;
    activeQuestNmb = 0;
    return 0;
  }
  return activeQuestNmb;
}

void QuestLineManager::CheckIfAllQuestsAreDone() {
  ActiveQuestNmb();
  if (allQuestsDone) return;
  questProgressPermission.assign(4, false);
  StartSequence(StartDelaySequence());
  QuestTypePermission();
}

void QuestLineManager::QuestTypePermission() {
  if (questProgressPermission.empty() || quests.empty()) return;
  QuestType active = quests[activeQuestNmb].questType;
  for (int t = 0; t < static_cast<int>(questProgressPermission.size()); ++t)
    questProgressPermission[t] = (t == static_cast<int>(active));
}

void QuestLineManager::CallKillMobQuest() {
  if (allQuestsDone || questProgressPermission.empty() || quests.empty()) return;
  if (!questProgressPermission[static_cast<int>(QuestType::KillMob)]) return;
  quests[activeQuestNmb].killMobs.KillMobQuest(*this);
}

bool QuestLineManager::AcceptsProgress(QuestType type) const {
  if (allQuestsDone || questProgressPermission.empty() || quests.empty()) return false;
  if (type != QuestType::KillMob && !startDelay) return false;
  const auto at = static_cast<size_t>(type);
  return at < questProgressPermission.size() && questProgressPermission[at];
}

void QuestLineManager::CallOpenCloudQuest() {
  if (!AcceptsProgress(QuestType::OpenCloud)) return;
}

void QuestLineManager::CallBuildingQuest() {
  if (!AcceptsProgress(QuestType::CompleteBuilding)) return;
}

void QuestLineManager::QuestDone(int questNmb) {
  SaveQuestProgress(questNmb);
  StartSequence(CompletionSequence(questNmb));
}

void QuestLineManager::SetAllQuestsDone() {
  for (int i = 0; i < static_cast<int>(quests.size()); ++i) SaveQuestProgress(i);
}

void QuestLineManager::SaveQuestProgress(int questNmb) { game().prefs().SetInt(DoneKey(questNmb), 1); }

int QuestLineManager::SavedQuestProgress(int questNmb) { return game().prefs().GetInt(DoneKey(questNmb), 0); }

std::string QuestLineManager::ActiveQuestDescription() {
  if (allQuestsDone || quests.empty()) return "";
  return quests[activeQuestNmb].Description(*this);
}

}  // namespace isle

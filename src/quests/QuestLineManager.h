// The quest line: a fixed, ordered list of tasks of which exactly one is active (the first
// not marked done). Game events report progress here; done marks and counters live in the
// preference store, so progress survives restarts independently of the level save.
//
// So far the line starts, picks the active quest, accepts progress of the active quest's type
// and completes kill quests (done mark, then the next quest after the completion time). The
// panel, rewards, camera and the other quest kinds join with the rest of the quest rules.
#pragma once

#include <string>
#include <vector>

#include "frame/base/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "resources/ResourceBase.h"

namespace isle {

class QuestLineManager;

enum class QuestType { KillMob = 0, OpenCloud = 1, CompleteBuilding = 2, FindMaster = 3 };
ISLE_ENUM(QuestType, KillMob, OpenCloud, CompleteBuilding, FindMaster)

struct KillMobs {
  int mobsToKill = 1;
  /// Working copy of the stored counter.
  int mobsKilled = 0;

  /// Counts one kill; completes the active quest when the count reaches `mobsToKill` exactly.
  /// The stored count is valid within 0..mobsToKill - 1 (beyond it the count could never reach
  /// `mobsToKill` and the quest line would be locked): a value outside is reported and the
  /// nearest valid one is counted from.
  void KillMobQuest(QuestLineManager& line);
  /// "Slay 1 monster" or "Slay N monsters" for the remaining count.
  std::string Description(QuestLineManager& line);

  static void Describe(FieldList<KillMobs>& f) {
    f.Add("mobsToKill", &KillMobs::mobsToKill).Add("mobsKilled", &KillMobs::mobsKilled);
  }
};

struct Quests {
  QuestType questType = QuestType::KillMob;
  KillMobs killMobs;
  ResourceBase reward;

  /// The description of the sub-record of `questType`; "" for a type without one.
  std::string Description(QuestLineManager& line);

  static void Describe(FieldList<Quests>& f) {
    f.Add("questType", &Quests::questType).Add("killMobs", &Quests::killMobs).Add("reward", &Quests::reward);
  }
};

class QuestLineManager : public Component {
 public:
  static constexpr const char* kMobsKilledKey = "questMobsKilled";
  static constexpr const char* kOldPlayersCheckKey = "oldPlayersQuestsCheck";
  /// Seconds from a quest's completion to the next quest becoming active.
  static constexpr float kCompletionSeconds = 5;

  /// The quests in play order (level data).
  std::vector<Quests> quests;
  int activeQuestNmb = 0;
  /// Which kind of progress is accepted, indexed by QuestType; empty until the line starts.
  std::vector<bool> questProgressPermission;
  bool allQuestsDone = false;
  /// Cloud, building and master reports count only once this is set (3 s after the start).
  bool startDelay = false;
  bool hintHideBtnActive = false;

  static QuestLineManager* instance(Game& game) { return game.Instance<QuestLineManager>(); }

  /// The registered line hears the hub (quests rank).
  void Awake() override;
  void Start() override;

  /// A unit died.
  void CallKillMobQuest();
  /// A cloud opened. So far only the gates (start delay, the active quest's kind) are applied;
  /// the cloud quest's own count joins with the cloud quest record.
  void CallOpenCloudQuest();
  /// A building completed for the first time under its name. So far only the gates are
  /// applied; the building quest's check joins with the building quest record.
  void CallBuildingQuest();
  // The hub's reports.
  void OnUnitKilled(const UnitKilled&) { CallKillMobQuest(); }
  void OnCloudOpened(const CloudOpened& e) {
    if (!e.blockCheckCloudQuest) CallOpenCloudQuest();
  }
  void OnBuildingFirstCompleted(const BuildingFirstCompleted&) { CallBuildingQuest(); }
  /// Whether a report of `type` would be taken now (not all done, started, past the start
  /// delay for every kind but kills, and the active quest is of that kind).
  bool AcceptsProgress(QuestType type) const;
  void QuestDone(int questNmb);
  /// The first quest not marked done (and makes it active); 0 with `allQuestsDone` when none.
  int ActiveQuestNmb();
  void CheckIfAllQuestsAreDone();
  void QuestTypePermission();
  void SetAllQuestsDone();
  void SaveQuestProgress(int questNmb);
  int SavedQuestProgress(int questNmb);
  /// The description of the active quest as the panel would show it.
  std::string ActiveQuestDescription();

  static void Describe(FieldList<QuestLineManager>& f) {
    f.Add("quests", &QuestLineManager::quests)
        .Add("activeQuestNmb", &QuestLineManager::activeQuestNmb)
        .Add("allQuestsDone", &QuestLineManager::allQuestsDone)
        .Add("startDelay", &QuestLineManager::startDelay)
        .Add("hintHideBtnActive", &QuestLineManager::hintHideBtnActive);
  }

 private:
  static std::string DoneKey(int questNmb) { return "questDone_" + std::to_string(questNmb); }
  Sequence OpeningSequence();
  Sequence StartDelaySequence();
  Sequence CompletionSequence(int questNmb);
};

}  // namespace isle

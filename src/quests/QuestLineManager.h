// The quest line: a fixed, ordered list of tasks of which exactly one is active (the first
// not marked done). Game events report progress here (a unit died, a cloud opened, a building
// completed, a master found); when the active quest is fulfilled the panel celebrates, the
// reward is paid through the rewards manager, the camera shows the next quest's place and the
// panel returns with the next quest. Done marks and counters live in the preference store, so
// progress survives restarts independently of the level save.
//
// Timeline of a start: the opening sequence waits 1 s (0.05 s once the one-time check for
// existing players has run), then the line starts: permission flags exist, kills count at once,
// cloud, building and master reports count 3 s later. A completion takes 5 s (reward at 2.8 s).
#pragma once

#include <string>
#include <vector>

#include "camera/CameraTrigger.h"
#include "frame/base/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "resources/ResourceBase.h"
#include "ui/FadingPanel.h"

namespace isle {

class QuestLineManager;

enum class QuestType { KillMob = 0, OpenCloud = 1, CompleteBuilding = 2, FindMaster = 3 };
ISLE_ENUM(QuestType, KillMob, OpenCloud, CompleteBuilding, FindMaster)

/// The number of quest kinds (the size of the permission flags).
inline constexpr int kQuestTypeCount = 4;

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

struct OpenCloud {
  int cloudsToOpen = 1;
  /// Working copy of the stored counter.
  int cloudsOpened = 0;

  /// Counts one opened cloud, as KillMobQuest counts kills (the same guard on the stored count).
  void OpenCloudQuest(QuestLineManager& line);
  /// "Open 1 cloud" or "Open N clouds" for the remaining count.
  std::string Description(QuestLineManager& line);

  static void Describe(FieldList<OpenCloud>& f) {
    f.Add("cloudsToOpen", &OpenCloud::cloudsToOpen).Add("cloudsOpened", &OpenCloud::cloudsOpened);
  }
};

struct CompleteBuilding {
  /// The building's name as its built-once mark stores it.
  std::string buildingName;
  /// Shown instead of `buildingName` when not empty.
  std::string nameForDescription;

  /// Completes the active quest when the building's built-once mark is 1.
  void CompleteBuildingQuest(QuestLineManager& line);
  /// "Build NAME".
  std::string Description(QuestLineManager& line);

  static void Describe(FieldList<CompleteBuilding>& f) {
    f.Add("buildingName", &CompleteBuilding::buildingName)
        .Add("nameForDescription", &CompleteBuilding::nameForDescription);
  }
};

struct FindMaster {
  /// The master's found-once preference key (his name).
  std::string masterName;
  /// Shown instead of `masterName` when not empty.
  std::string nameForDescription;

  /// Completes the active quest when the master's found-once mark is 1.
  void FindMasterQuest(QuestLineManager& line);
  /// "Find NAME".
  std::string Description(QuestLineManager& line);

  static void Describe(FieldList<FindMaster>& f) {
    f.Add("masterName", &FindMaster::masterName).Add("nameForDescription", &FindMaster::nameForDescription);
  }
};

struct Quests {
  QuestType questType = QuestType::KillMob;
  // One sub-record per kind; only the one of `questType` is meaningful.
  KillMobs killMobs;
  OpenCloud openCloud;
  CompleteBuilding completeBuilding;
  FindMaster findMaster;
  /// Kind and base amount (raised by the card bonus when shown and paid).
  ResourceBase reward;
  /// Shows the quest's place when it becomes active; a trigger without commands is none.
  CameraTrigger cameraTrigger;

  /// The description of the sub-record of `questType`; "" for a type without one.
  std::string Description(QuestLineManager& line);

  static void Describe(FieldList<Quests>& f) {
    f.Add("questType", &Quests::questType)
        .Add("killMobs", &Quests::killMobs)
        .Add("openCloud", &Quests::openCloud)
        .Add("completeBuilding", &Quests::completeBuilding)
        .Add("findMaster", &Quests::findMaster)
        .Add("reward", &Quests::reward)
        .Add("cameraTrigger", &Quests::cameraTrigger);
  }
};

/// The quest panel's parts as the game screen lays them out. The quest line of a level takes
/// the parts it was not given from the first panel of the scene, so the panel can live in the
/// shared game screen while the quest list is the level's.
class UIQuestPanel : public Component {
 public:
  Handle<GameObject> questUiPanel;
  Handle<GameObject> questHint;
  Handle<Image> bgQuestPanelImg;
  Handle<GameObject> questDoneVfx;
  Handle<Text> questsDescription;
  Handle<Text> rewardAmount;
  Handle<Image> rewardIcon;
  /// The hint's close control (calls the quest line's BtnHideQuestHint).
  Handle<Button> buttonHideHint;

  static void Describe(FieldList<UIQuestPanel>& f) {
    f.Add("questUiPanel", &UIQuestPanel::questUiPanel)
        .Add("questHint", &UIQuestPanel::questHint)
        .Add("bgQuestPanelImg", &UIQuestPanel::bgQuestPanelImg)
        .Add("questDoneVfx", &UIQuestPanel::questDoneVfx)
        .Add("questsDescription", &UIQuestPanel::questsDescription)
        .Add("rewardAmount", &UIQuestPanel::rewardAmount)
        .Add("rewardIcon", &UIQuestPanel::rewardIcon)
        .Add("buttonHideHint", &UIQuestPanel::buttonHideHint);
  }
};

class QuestLineManager : public Component {
 public:
  static constexpr const char* kMobsKilledKey = "questMobsKilled";
  static constexpr const char* kCloudsOpenedKey = "questCloudsOpened";
  static constexpr const char* kOldPlayersCheckKey = "oldPlayersQuestsCheck";
  static constexpr const char* kQuestHintKey = "questHint";
  static constexpr const char* kCompletedText = "Quest completed!";
  /// Seconds from a quest's completion to its reward, and from the reward to the next quest.
  static constexpr float kRewardSeconds = 2.8f;
  static constexpr float kNextQuestSeconds = 2.2f;
  /// Seconds from a report to the re-check of building and master quests.
  static constexpr float kRecheckSeconds = 8;
  /// A player of this level value (0-based) or more on the first start has every quest done.
  static constexpr int kOldPlayerLevel = 25;

  // Fields in declared order (level data; the panel's parts may come from a UIQuestPanel).
  Handle<FadingPanel> fadingPanel;
  Handle<GameObject> questUiPanel;
  Handle<GameObject> questHint;
  Handle<Image> bgQuestPanelImg;
  Handle<GameObject> questDoneVfx;
  Handle<Text> questsDescription;
  Handle<Text> rewardAmount;
  Handle<Image> rewardIcon;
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
  /// Whether the quest panel is on the screen: shown, and not parked at its waiting place off
  /// the screen's edge (where it waits between quests and once all are done).
  bool QuestPanelOnScreen() const;

  /// The registered line hears the hub (quests rank).
  void Awake() override;
  void Start() override;

  // Progress reports.
  /// A unit died.
  void CallKillMobQuest();
  /// A cloud opened.
  void CallOpenCloudQuest();
  /// A building completed for the first time under its name.
  void CallBuildingQuest();
  /// A master was found for the first time.
  void CallFindMasterQuest();
  // The hub's reports.
  void OnUnitKilled(const UnitKilled&) { CallKillMobQuest(); }
  void OnCloudOpened(const CloudOpened& e) {
    if (!e.blockCheckCloudQuest) CallOpenCloudQuest();
  }
  void OnBuildingFirstCompleted(const BuildingFirstCompleted&) { CallBuildingQuest(); }
  void OnMasterFound(const MasterFound&) { CallFindMasterQuest(); }

  /// Whether a report of `type` would be taken now (not all done, started, past the start
  /// delay for every kind but kills, and the active quest is of that kind).
  bool AcceptsProgress(QuestType type) const;
  void QuestDone(int questNmb);
  /// The first quest not marked done (and makes it active); 0 with `allQuestsDone` when none.
  int ActiveQuestNmb();
  void CheckIfAllQuestsAreDone();
  /// Starts (or restarts) the re-check that, 8 s later, completes the active quest when it is a
  /// building or master quest fulfilled before it became active.
  void CheckQuestsThatCoudBeDoneBefore();
  void QuestUIUpdate(int questNmb);
  void UpdateQuestUiDescription(int questNmb);
  void QuestTypePermission();
  /// Writes the card-raised amount into quest `questNmb`'s reward and puts it in the pending slot.
  void SetQuestReward(int questNmb);
  /// SetQuestReward, then pays it.
  void QuestReward(int questNmb);
  /// Pays the pending reward only.
  void GiveQuestReward(int questNmb);
  void SetAllQuestsDone();
  void SaveQuestProgress(int questNmb);
  int SavedQuestProgress(int questNmb);
  void QuestHint();
  void BtnHideQuestHint();
  void QuestPanelAppears(float delay);
  void QuestPanelGoAway(float delay);
  void QuestPanelTransformReset();
  void AnimQuestCompleted();

  /// round(r × reward amount) of quest `questNmb`, r = 1 + card bonus 3 / 100 (1 without cards).
  int ScaledReward(int questNmb) const;
  /// The description of the active quest as the panel would show it ("" when all are done).
  std::string ActiveQuestDescription();
  /// Whether `questNmb` names a quest of the list; a diagnostic line otherwise.
  bool ValidQuest(int questNmb, const char* what) const;

  static void Describe(FieldList<QuestLineManager>& f) {
    f.Add("fadingPanel", &QuestLineManager::fadingPanel)
        .Add("questUiPanel", &QuestLineManager::questUiPanel)
        .Add("questHint", &QuestLineManager::questHint)
        .Add("bgQuestPanelImg", &QuestLineManager::bgQuestPanelImg)
        .Add("questDoneVfx", &QuestLineManager::questDoneVfx)
        .Add("questsDescription", &QuestLineManager::questsDescription)
        .Add("rewardAmount", &QuestLineManager::rewardAmount)
        .Add("rewardIcon", &QuestLineManager::rewardIcon)
        .Add("quests", &QuestLineManager::quests)
        .Add("activeQuestNmb", &QuestLineManager::activeQuestNmb)
        .Add("allQuestsDone", &QuestLineManager::allQuestsDone)
        .Add("startDelay", &QuestLineManager::startDelay)
        .Add("hintHideBtnActive", &QuestLineManager::hintHideBtnActive);
  }

 private:
  static std::string DoneKey(int questNmb) { return "questDone_" + std::to_string(questNmb); }
  /// Reports (once, at the start of play) building and master quests whose target the level
  /// does not hold: such a quest stays active with its text until the mark appears.
  void CheckQuestTargets();
  /// Takes the panel parts not set from the scene's UIQuestPanel.
  void TakePanelParts();
  /// Fades the hint's group (its FadingPanel) to `alpha` in `seconds`.
  void FadeHint(float alpha, float seconds);
  Sequence OpeningSequence();
  Sequence StartDelaySequence();
  Sequence CompletionSequence(int questNmb);
  Sequence CameraSequence();
  Sequence RecheckSequence();
  Sequence HintSequence();
  Sequence HideHintSequence();
  SequenceId recheck_{};
  bool recheckRunning_ = false;
};

}  // namespace isle

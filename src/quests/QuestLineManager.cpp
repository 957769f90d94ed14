/*
 * Runs the quest line as timed sequences around one shared position, activeQuestNmb, with done
 * marks and counters kept in the preference store. A hub event enters through a Call method,
 * passes AcceptsProgress and reaches the active quest's sub-record, which calls QuestDone once its
 * goal is met. QuestDone marks the quest, celebrates and starts CompletionSequence, which pays the
 * reward, then moves to the next quest and its permission flag. RecheckSequence is a second way
 * in, for building and master quests fulfilled earlier. Hub progress counts only after
 * OpeningSequence has led to the creation of the permission flags.
 */
#include "quests/QuestLineManager.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "buildings/BuildingBase.h"
#include "frame/base/ShakeAnimations.h"
#include "items/Cards.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "resources/ResourcesManager.h"
#include "rewards/RewardsManager.h"

namespace isle {

namespace {

// The panel's places in its parent (canvas units): shown, raised while it celebrates, away
// above, and waiting off to the left.
constexpr Vec3 kPanelShown{280, 260, 0};
constexpr Vec3 kPanelRaised{280, 240, 0};
constexpr Vec3 kPanelAway{280, 560, 0};
// QuestPanelOnScreen compares the panel's position with this exact value, so whatever parks the
// panel has to set this constant itself.
constexpr Vec3 kPanelWaiting{-280, 260, 0};
constexpr Color kPanelDone{0.02f, 0.6f, 0.07f, 0.85f};
constexpr Color kPanelNormal{0, 0, 0, 0.75f};

// One step of a shared counter ("questMobsKilled", "questCloudsOpened") toward `goal`; true
// when the count reached the goal (the counter is then back at 0). A stored count outside
// 0..goal - 1 could never reach the goal by equality and would lock the line: it is reported
// and the nearest valid one is counted from.
bool CountTowards(QuestLineManager& line, const char* key, int goal, int& working) {
  PreferenceStore& prefs = line.game().prefs();
  const int stored = prefs.GetInt(key, 0);
  const int top = std::max(goal - 1, 0);
  // With goal 3 a stored 7 is clamped to 2, so this step reaches 3 and completes the quest; a
  // stored -4 is clamped to 0 and this step makes it 1.
  const int valid = std::clamp(stored, 0, top);
  if (valid != stored)
    line.game().log().Warning(line.name() + " : the stored \"" + key + "\" " + std::to_string(stored) +
                              " is outside 0.." + std::to_string(top) + "; counting from " + std::to_string(valid));
  const int count = valid + 1;
  // The new count must be stored before the panel text is refreshed, because Remaining reads the
  // count back from the store and not from `working`.
  prefs.SetInt(key, count);
  working = count;
  line.UpdateQuestUiDescription(line.activeQuestNmb);
  if (goal != count) return false;
  // All quests of a kind share one counter key, so it returns to 0 here; otherwise the next quest
  // of that kind would start with this one's count.
  prefs.SetInt(key, 0);
  return true;
}

std::string Remaining(QuestLineManager& line, const char* key, int goal, int& working, const char* one,
                      const char* many) {
  working = line.game().prefs().GetInt(key, 0);
  // The floor of 0 keeps a stored count above the goal from showing a negative number. With goal 5
  // and 2 stored, 3 remain and the text takes the plural "s".
  const int remaining = std::max(0, goal - working);
  if (remaining == 1) return std::string(one) + " 1 " + many;
  return std::string(one) + " " + std::to_string(remaining) + " " + many + "s";
}

}  // namespace

// ---- the quests ------------------------------------------------------------------------------

void KillMobs::KillMobQuest(QuestLineManager& line) {
  if (!CountTowards(line, QuestLineManager::kMobsKilledKey, mobsToKill, mobsKilled)) return;
  // Closing the flag before QuestDone makes AcceptsProgress refuse further kills while the
  // completion runs; QuestTypePermission opens the right flag again for the next quest.
  line.questProgressPermission[static_cast<int>(QuestType::KillMob)] = false;
  line.QuestDone(line.activeQuestNmb);
}

std::string KillMobs::Description(QuestLineManager& line) {
  return Remaining(line, QuestLineManager::kMobsKilledKey, mobsToKill, mobsKilled, "Slay", "monster");
}

void OpenCloud::OpenCloudQuest(QuestLineManager& line) {
  if (!CountTowards(line, QuestLineManager::kCloudsOpenedKey, cloudsToOpen, cloudsOpened)) return;
  line.questProgressPermission[static_cast<int>(QuestType::OpenCloud)] = false;
  line.QuestDone(line.activeQuestNmb);
}

std::string OpenCloud::Description(QuestLineManager& line) {
  return Remaining(line, QuestLineManager::kCloudsOpenedKey, cloudsToOpen, cloudsOpened, "Open", "cloud");
}

void CompleteBuilding::CompleteBuildingQuest(QuestLineManager& line) {
  // The building's name is itself the preference key. RecheckSequence calls this for the active
  // quest whatever its type, so an empty name, the default in quests of other kinds, has to end
  // here without completing anything.
  if (buildingName.empty() || line.game().prefs().GetInt(buildingName, 0) != 1) return;
  // RecheckSequence gets here without going through AcceptsProgress, so the flags are not known to
  // exist and indexing an empty vector has to be avoided.
  if (!line.questProgressPermission.empty())
    line.questProgressPermission[static_cast<int>(QuestType::CompleteBuilding)] = false;
  line.QuestDone(line.activeQuestNmb);
  // The next quest may have been fulfilled already. It becomes active 5 s from now (2.8 + 2.2),
  // and the re-check comes at 8 s, so it looks at the new quest rather than this one.
  line.CheckQuestsThatCoudBeDoneBefore();
}

std::string CompleteBuilding::Description(QuestLineManager&) {
  return "Build " + (nameForDescription.empty() ? buildingName : nameForDescription);
}

void FindMaster::FindMasterQuest(QuestLineManager& line) {
  // Follows the same pattern as CompleteBuildingQuest: the name is the key, and an empty name
  // means the quest is not about a master.
  if (masterName.empty() || line.game().prefs().GetInt(masterName, 0) != 1) return;
  if (!line.questProgressPermission.empty())
    line.questProgressPermission[static_cast<int>(QuestType::FindMaster)] = false;
  line.QuestDone(line.activeQuestNmb);
  line.CheckQuestsThatCoudBeDoneBefore();
}

std::string FindMaster::Description(QuestLineManager&) {
  return "Find " + (nameForDescription.empty() ? masterName : nameForDescription);
}

std::string Quests::Description(QuestLineManager& line) {
  switch (questType) {
    case QuestType::KillMob: return killMobs.Description(line);
    case QuestType::OpenCloud: return openCloud.Description(line);
    case QuestType::CompleteBuilding: return completeBuilding.Description(line);
    case QuestType::FindMaster: return findMaster.Description(line);
  }
  return "";
}

// ---- start-up --------------------------------------------------------------------------------

void QuestLineManager::Awake() {
  // When registration is refused nothing is subscribed, so that component takes no reports from
  // the hub.
  if (!game().RegisterInstance(*this)) return;
  GameEvents& events = GameEvents::Of(game());
  events.Subscribe<&QuestLineManager::OnUnitKilled>(GameEventRank::Quests, *this);
  events.Subscribe<&QuestLineManager::OnCloudOpened>(GameEventRank::Quests, *this);
  events.Subscribe<&QuestLineManager::OnBuildingFirstCompleted>(GameEventRank::Quests, *this);
  events.Subscribe<&QuestLineManager::OnMasterFound>(GameEventRank::Quests, *this);
}

// Parts already set by the level's data are kept and only empty handles are filled. Start must
// call this before it looks up the FadingPanel, since questUiPanel may come from here.
void QuestLineManager::TakePanelParts() {
  UIQuestPanel* panel = game().FindObjectOfType<UIQuestPanel>(true);
  if (!panel) return;
  if (!questUiPanel) questUiPanel = panel->questUiPanel;
  if (!questHint) questHint = panel->questHint;
  if (!bgQuestPanelImg) bgQuestPanelImg = panel->bgQuestPanelImg;
  if (!questDoneVfx) questDoneVfx = panel->questDoneVfx;
  if (!questsDescription) questsDescription = panel->questsDescription;
  if (!rewardAmount) rewardAmount = panel->rewardAmount;
  if (!rewardIcon) rewardIcon = panel->rewardIcon;
  if (Button* hide = panel->buttonHideHint.get()) {
    // The button can outlive the quest line, so the listener holds a handle and does nothing when
    // the line is gone.
    Handle<QuestLineManager> self(this);
    hide->onClick.Add([self] {
      if (QuestLineManager* line = self.get()) line->BtnHideQuestHint();
    });
  }
}

namespace {

// Searches depth first, starting with the object itself, and stops at the first match.
bool HoldsObjectNamed(const Transform& t, const std::string& name) {
  if (t.gameObject().name() == name) return true;
  for (const Transform* child : t.children())
    if (HoldsObjectNamed(*child, name)) return true;
  return false;
}

}  // namespace

// Only logs and changes no quest, so a quest with a missing target still takes its turn in the
// line.
void QuestLineManager::CheckQuestTargets() {
  std::vector<BuildingBase*> buildings = game().FindObjectsOfType<BuildingBase>(true);
  for (int i = 0; i < static_cast<int>(quests.size()); ++i) {
    const Quests& q = quests[i];
    if (q.questType == QuestType::CompleteBuilding) {
      const std::string& wanted = q.completeBuilding.buildingName;
      bool held = std::any_of(buildings.begin(), buildings.end(),
                              [&](const BuildingBase* b) { return b->buildingName == wanted; });
      if (!held)
        game().log().Warning(name() + " : quest " + std::to_string(i) + " asks to build \"" + wanted +
                             "\", which the level does not hold.");
    } else if (q.questType == QuestType::FindMaster) {
      const std::string& wanted = q.findMaster.masterName;
      bool held = !wanted.empty() && std::any_of(game().roots().begin(), game().roots().end(), [&](const GameObject* r) {
        return HoldsObjectNamed(r->transform(), wanted);
      });
      // Masters wake from data of their own that a level may add later than its quests: a
      // missing one is told, not warned about.
      if (!held)
        game().log().Info(name() + " : quest " + std::to_string(i) + " asks to find \"" + wanted +
                          "\", whom the level does not hold.");
    }
  }
}

// The order matters: panel parts are taken first, then the panel is made transparent and parked,
// and only then do the sequences start that will show it. The re-check started last fires at 8 s,
// well after the opening wait of at most 1 s has settled which quest is active.
void QuestLineManager::Start() {
  CheckQuestTargets();
  TakePanelParts();
  if (GameObject* panel = questUiPanel.get()) fadingPanel = Handle<FadingPanel>(panel->GetComponent<FadingPanel>());
  // The panel waits, hidden, until the line has started.
  if (FadingPanel* fade = fadingPanel.get()) fade->Fade(0, 0, nullptr);
  QuestPanelTransformReset();
  StartSequence(OpeningSequence());
  QuestHint();
  CheckQuestsThatCoudBeDoneBefore();
}

Sequence QuestLineManager::OpeningSequence() {
  PreferenceStore& prefs = game().prefs();
  co_await WaitSeconds(prefs.GetInt(kOldPlayersCheckKey, 0) == 0 ? 1.0f : 0.05f);
  if (prefs.GetInt(kOldPlayersCheckKey, 0) != 1) {
    // The mark is written on the first pass whatever the player's level, so reaching level value
    // 25 in a later session does not complete the remaining quests.
    prefs.SetInt(kOldPlayersCheckKey, 1);
    Player* player = Player::Instanse(game());
    PlayerExperienceModule* experience = player ? player->experienceModule.get() : nullptr;
    if (experience && experience->playerLevel >= kOldPlayerLevel) SetAllQuestsDone();
  }
  // SetAllQuestsDone writes only stored marks; this call turns them into allQuestsDone, which the
  // test below depends on.
  CheckIfAllQuestsAreDone();
  // With every quest done there is nothing to show: the panel (present and transparent in the
  // game screen's data) goes rather than fading in empty.
  if (allQuestsDone) {
    if (GameObject* panel = questUiPanel.get()) panel->SetActive(false);
    co_return;
  }
  QuestPanelAppears(2);
}

Sequence QuestLineManager::StartDelaySequence() {
  co_await WaitSeconds(3);
  startDelay = true;
}

// Scans from the front each time, so the stored marks decide and not the previous position: marks
// 1, 1, 0 give quest 2, and marks 1, 0, 1 give quest 1. An empty list is not treated as finished
// and leaves both fields as they were.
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
  // From here on the flags are no longer empty, which is how AcceptsProgress knows that the line
  // has started. They must be sized before QuestTypePermission, which returns at once on an empty
  // vector.
  questProgressPermission.assign(kQuestTypeCount, false);
  StartSequence(StartDelaySequence());
  QuestUIUpdate(activeQuestNmb);
  QuestTypePermission();
  if (GameObject* panel = questUiPanel.get()) panel->SetActive(true);
}

bool QuestLineManager::ValidQuest(int questNmb, const char* what) const {
  if (questNmb >= 0 && questNmb < static_cast<int>(quests.size())) return true;
  game().log().Warning(name() + " : " + what + ": there is no quest " + std::to_string(questNmb) + " (the list holds " +
                       std::to_string(quests.size()) + ").");
  return false;
}

// Leaves exactly one flag set, that of the active quest's kind; for a FindMaster quest the flags
// become false, false, false, true.
void QuestLineManager::QuestTypePermission() {
  if (questProgressPermission.empty() || quests.empty() || !ValidQuest(activeQuestNmb, "QuestTypePermission")) return;
  const int active = static_cast<int>(quests[activeQuestNmb].questType);
  for (int t = 0; t < static_cast<int>(questProgressPermission.size()); ++t) questProgressPermission[t] = t == active;
}

// ---- the panel -------------------------------------------------------------------------------

int QuestLineManager::ScaledReward(int questNmb) const {
  if (questNmb < 0 || questNmb >= static_cast<int>(quests.size())) return 0;
  const Cards* cards = Cards::instance(game());
  const double r = cards ? cards->AtrBuff(3) : 1.0;
  // nearbyint follows the current rounding mode, by default to the nearest value with halves going
  // to the even one: a factor of 1.25 turns 10 into 12 (from 12.5) and 30 into 38 (from 37.5).
  return static_cast<int>(std::nearbyint(r * quests[questNmb].reward.amount));
}

void QuestLineManager::QuestUIUpdate(int questNmb) {
  if (allQuestsDone) {
    if (GameObject* panel = questUiPanel.get()) panel->SetActive(false);
    return;
  }
  if (!ValidQuest(questNmb, "QuestUIUpdate")) return;
  UpdateQuestUiDescription(questNmb);
  if (Text* amount = rewardAmount.get()) amount->SetText(std::to_string(ScaledReward(questNmb)));
  if (Image* icon = rewardIcon.get()) {
    if (ResourcesManager* resources = ResourcesManager::Instanse(game()))
      icon->emoji = resources->GetIconSprite(quests[questNmb].reward.name);
  }
}

// Building the description also refreshes the working counter of a kill or cloud quest, because
// Remaining copies the stored count into it. This happens even when there is no text element.
void QuestLineManager::UpdateQuestUiDescription(int questNmb) {
  if (!ValidQuest(questNmb, "UpdateQuestUiDescription")) return;
  std::string text = quests[questNmb].Description(*this);
  if (Text* description = questsDescription.get()) description->SetText(text);
}

std::string QuestLineManager::ActiveQuestDescription() {
  if (allQuestsDone || quests.empty() || activeQuestNmb >= static_cast<int>(quests.size())) return "";
  return quests[activeQuestNmb].Description(*this);
}

// The delay holds back only the slide; the fade is requested at once. From the waiting place the
// panel travels 560 units to the right, and the shake follows on arrival.
void QuestLineManager::QuestPanelAppears(float delay) {
  GameObject* panel = questUiPanel.get();
  if (!panel) return;
  if (FadingPanel* fade = fadingPanel.get()) fade->FadeOut(1, 0.7f);
  Handle<GameObject> target(panel);
  Tweens::MoveLocal(game(), panel->transform(), kPanelShown, 0.5f)
      .SetDelay(delay)
      .SetLink(*panel)
      .OnComplete([target, &game = game()] {
        GameObject* p = target.get();
        if (ShakeAnimations* shake = ShakeAnimations::instance(game); p && shake) shake->Shake(*p, 0.3f, 2, 0);
      });
}

void QuestLineManager::QuestPanelGoAway(float delay) {
  GameObject* panel = questUiPanel.get();
  if (!panel) return;
  if (FadingPanel* fade = fadingPanel.get()) fade->FadeIn(0, 0.35f);
  Handle<GameObject> target(panel);
  Tweens::MoveLocal(game(), panel->transform(), kPanelAway, 0.35f)
      .SetDelay(delay)
      .SetLink(*panel)
      .OnComplete([target] {
        // Once out of view above, the panel jumps to the waiting place, so that the next
        // QuestPanelAppears slides it in from the left and QuestPanelOnScreen reports false.
        if (GameObject* p = target.get()) p->transform().SetLocalPosition(kPanelWaiting);
      });
}

// The panel counts as on screen during its slides too, since only the exact waiting position is
// excluded.
bool QuestLineManager::QuestPanelOnScreen() const {
  const GameObject* panel = questUiPanel.get();
  return panel && panel->activeInHierarchy() && panel->transform().localPosition() != kPanelWaiting;
}

void QuestLineManager::QuestPanelTransformReset() {
  if (GameObject* panel = questUiPanel.get()) panel->transform().SetLocalPosition(kPanelWaiting);
}

void QuestLineManager::AnimQuestCompleted() {
  GameObject* panel = questUiPanel.get();
  if (!panel) return;
  if (ShakeAnimations* shake = ShakeAnimations::instance(game())) shake->Shake(*panel, 0.3f, 2, 0);
  Handle<Image> background = bgQuestPanelImg;
  // The colour tween runs over later frames, so getter and setter hold a handle by value and cope
  // with an image that has gone in the meantime.
  auto getColour = [background] { return background ? background->color : Color{}; };
  auto setColour = [background](Color c) {
    if (Image* image = background.get()) image->color = c;
  };
  if (background) Tweens::TweenColor(game(), getColour, setColour, kPanelDone, 0.3f).SetLink(*panel);
  Handle<QuestLineManager> self(this);
  Tweens::MoveLocal(game(), panel->transform(), kPanelRaised, 0.05f)
      .SetDelay(2.5f)
      .SetLink(*panel)
      .OnComplete([self, getColour, setColour] {
        QuestLineManager* line = self.get();
        if (!line) return;
        line->QuestPanelGoAway(0);
        if (line->bgQuestPanelImg) Tweens::TweenColor(line->game(), getColour, setColour, kPanelNormal, 0.35f);
      });
}

// ---- progress --------------------------------------------------------------------------------

bool QuestLineManager::AcceptsProgress(QuestType type) const {
  if (allQuestsDone || questProgressPermission.empty() || quests.empty()) return false;
  if (type != QuestType::KillMob && !startDelay) return false;
  const auto at = static_cast<size_t>(type);
  return at < questProgressPermission.size() && questProgressPermission[at];
}

void QuestLineManager::CallKillMobQuest() {
  if (!AcceptsProgress(QuestType::KillMob) || !ValidQuest(activeQuestNmb, "CallKillMobQuest")) return;
  quests[activeQuestNmb].killMobs.KillMobQuest(*this);
  CheckQuestsThatCoudBeDoneBefore();
}

void QuestLineManager::CallOpenCloudQuest() {
  if (!AcceptsProgress(QuestType::OpenCloud) || !ValidQuest(activeQuestNmb, "CallOpenCloudQuest")) return;
  quests[activeQuestNmb].openCloud.OpenCloudQuest(*this);
  CheckQuestsThatCoudBeDoneBefore();
}

// The report carries no building name to the quest, which reads the mark of its own building;
// finishing some other building leaves that mark unset and only restarts the re-check.
void QuestLineManager::CallBuildingQuest() {
  if (!AcceptsProgress(QuestType::CompleteBuilding) || !ValidQuest(activeQuestNmb, "CallBuildingQuest")) return;
  quests[activeQuestNmb].completeBuilding.CompleteBuildingQuest(*this);
  CheckQuestsThatCoudBeDoneBefore();
}

void QuestLineManager::CallFindMasterQuest() {
  if (!AcceptsProgress(QuestType::FindMaster) || !ValidQuest(activeQuestNmb, "CallFindMasterQuest")) return;
  quests[activeQuestNmb].findMaster.FindMasterQuest(*this);
  CheckQuestsThatCoudBeDoneBefore();
}

void QuestLineManager::CheckQuestsThatCoudBeDoneBefore() {
  // At most one re-check is pending: each new request cancels the waiting one and begins the 8 s
  // again, so reports that keep coming faster than that keep pushing it back.
  if (recheckRunning_) StopSequence(recheck_);
  recheckRunning_ = true;
  recheck_ = StartSequence(RecheckSequence());
}

Sequence QuestLineManager::RecheckSequence() {
  co_await WaitSeconds(kRecheckSeconds);
  // Cleared before the quests are checked, because completing one calls
  // CheckQuestsThatCoudBeDoneBefore again, which would otherwise stop the very sequence that is
  // running.
  recheckRunning_ = false;
  // A quest already marked done (its completion still running) is not done twice; a quest past
  // the list (an empty list) has nothing to check.
  if (activeQuestNmb < 0 || activeQuestNmb >= static_cast<int>(quests.size()) ||
      SavedQuestProgress(activeQuestNmb) == 1)
    co_return;
  const int active = activeQuestNmb;
  quests[active].completeBuilding.CompleteBuildingQuest(*this);
  // The mark is read again because the building check may just have completed this quest; a second
  // QuestDone would start a second completion and pay the reward twice.
  if (SavedQuestProgress(active) != 1) quests[active].findMaster.FindMasterQuest(*this);
}

void QuestLineManager::QuestDone(int questNmb) {
  if (!ValidQuest(questNmb, "QuestDone")) return;
  // The mark is saved first because RecheckSequence relies on it to recognise a quest whose
  // completion is still running. activeQuestNmb stays on this quest until CompletionSequence moves
  // it.
  SaveQuestProgress(questNmb);
  AnimQuestCompleted();
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("quest_complete");
  if (GameObject* vfx = questDoneVfx.get()) vfx->SetActive(true);
  // Replaces the text that CountTowards has just written, which for a finished kill quest would
  // read "Slay 0 monsters".
  if (Text* description = questsDescription.get()) description->SetText(kCompletedText);
  if (AllAnalytics* analytics = AllAnalytics::instance(game())) analytics->SendQuestCompleted(activeQuestNmb);
  StartSequence(CompletionSequence(questNmb));
}

Sequence QuestLineManager::CompletionSequence(int questNmb) {
  co_await WaitSeconds(kRewardSeconds);
  QuestReward(questNmb);
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("quest_reward");
  co_await WaitSeconds(kNextQuestSeconds);
  // Started before the next quest is chosen, but CameraSequence waits 0.1 s first, so it reads
  // activeQuestNmb after ActiveQuestNmb below has moved it.
  StartSequence(CameraSequence());
  QuestPanelAppears(0);
  if (GameObject* vfx = questDoneVfx.get()) vfx->SetActive(false);
  // The argument is evaluated first, so after the last quest allQuestsDone is already set when
  // QuestUIUpdate tests it and hides the panel that was just called back.
  QuestUIUpdate(ActiveQuestNmb());
  // After the last quest activeQuestNmb is 0 and this opens the flag of quest 0's kind;
  // AcceptsProgress still refuses reports because it tests allQuestsDone first.
  QuestTypePermission();
}

Sequence QuestLineManager::CameraSequence() {
  co_await WaitSeconds(0.1f);
  if (allQuestsDone || activeQuestNmb < 0 || activeQuestNmb >= static_cast<int>(quests.size())) co_return;
  const CameraTrigger& trigger = quests[activeQuestNmb].cameraTrigger;
  if (!trigger.commandsQueue.empty()) trigger.Use(game());
}

// ---- rewards ---------------------------------------------------------------------------------

void QuestLineManager::SetQuestReward(int questNmb) {
  if (!ValidQuest(questNmb, "SetQuestReward")) return;
  RewardsManager* rewards = RewardsManager::Instanse(game());
  if (!rewards) {
    game().log().Warning(name() + " : there is no rewards manager to pay the quest's reward.");
    return;
  }
  ResourceBase& reward = quests[questNmb].reward;
  reward.amount = ScaledReward(questNmb);
  rewards->AddReward(reward);
}

// The order is fixed: the first call puts the reward in the manager's pending slot, and the second
// pays out what is pending.
void QuestLineManager::QuestReward(int questNmb) {
  SetQuestReward(questNmb);
  GiveQuestReward(questNmb);
}

// The quest number is ignored, since the rewards manager already holds what is to be paid.
void QuestLineManager::GiveQuestReward(int) {
  if (RewardsManager* rewards = RewardsManager::Instanse(game())) rewards->RecieveReward();
}

// ---- stored marks ----------------------------------------------------------------------------

void QuestLineManager::SetAllQuestsDone() {
  for (int i = 0; i < static_cast<int>(quests.size()); ++i) SaveQuestProgress(i);
}

// The key is built from the position in the list, such as "questDone_3" for quest 3, so inserting
// or reordering quests makes existing players' marks apply to different quests.
void QuestLineManager::SaveQuestProgress(int questNmb) { game().prefs().SetInt(DoneKey(questNmb), 1); }

int QuestLineManager::SavedQuestProgress(int questNmb) { return game().prefs().GetInt(DoneKey(questNmb), 0); }

// ---- the hint --------------------------------------------------------------------------------

void QuestLineManager::FadeHint(float alpha, float seconds) {
  GameObject* hint = questHint.get();
  if (!hint) return;
  if (FadingPanel* fade = hint->GetComponent<FadingPanel>()) fade->Fade(alpha, seconds, nullptr);
}

void QuestLineManager::QuestHint() {
  if (game().prefs().GetInt(kQuestHintKey, 0) != 0) {
    // Shown once per device: the hint object (present, transparent, in the screen's data) goes.
    if (GameObject* hint = questHint.get()) hint->SetActive(false);
    return;
  }
  StartSequence(HintSequence());
}

Sequence QuestLineManager::HintSequence() {
  FadeHint(0, 0);
  co_await WaitSeconds(4);
  FadeHint(1, 0.7f);
  // Stored only when the hint begins to show, so a player who leaves during the first 4 s gets it
  // again at the next start.
  game().prefs().SetInt(kQuestHintKey, 1);
  if (GameObject* hint = questHint.get()) hint->SetActive(true);
  co_await WaitSeconds(3);
  FadeHint(0, 0.5f);
  // Waits slightly longer than the 0.5 s fade, so the hint is fully transparent before it is
  // switched off, about 7.6 s after the sequence began.
  co_await WaitSeconds(0.6f);
  if (GameObject* hint = questHint.get()) hint->SetActive(false);
}

void QuestLineManager::BtnHideQuestHint() {
  if (!hintHideBtnActive) return;
  StartSequence(HideHintSequence());
}

// HintSequence is not stopped by this; when it resumes it fades to 0 and switches the hint off
// once more, which ends in the same state.
Sequence QuestLineManager::HideHintSequence() {
  FadeHint(0, 0.6f);
  co_await WaitSeconds(0.6f);
  game().SetTimeScale(1);
  if (GameObject* hint = questHint.get()) hint->SetActive(false);
}

}  // namespace isle

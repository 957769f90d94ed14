/*
 * Turns hub events and direct calls into named reports for the analytics service. The registered
 * instance subscribes in Awake; its handlers take values from the event or from the game
 * statistics and pass them to the Send methods, which build the parameters. Cloud and building
 * reports also depend on a flag that a sequence begun in Start raises after three seconds. Ad
 * reports share one builder, and the trigger zone at the end goes through the same front, with a
 * stored preference to keep it from repeating itself.
 */
#include "monetization/AllAnalytics.h"

#include <cmath>

#include "frame/base/TagManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "save/GameStatistics.h"

namespace isle {

void AllAnalytics::Awake() {
  // A second copy stops before subscribing; otherwise each hub event would be reported twice.
  if (!game().RegisterInstance(*this)) return;
  GameEvents& events = GameEvents::Of(game());
  events.Subscribe<&AllAnalytics::OnBuildingCompleted>(GameEventRank::Analytics, *this);
  events.Subscribe<&AllAnalytics::OnCloudOpened>(GameEventRank::Analytics, *this);
  events.Subscribe<&AllAnalytics::OnPlayerDied>(GameEventRank::Analytics, *this);
  events.Subscribe<&AllAnalytics::OnPlayerLevelledUp>(GameEventRank::Analytics, *this);
  events.Subscribe<&AllAnalytics::OnItemUpgraded>(GameEventRank::Analytics, *this);
}

void AllAnalytics::OnCloudOpened(const CloudOpened& e) {
  // An event that asks for no analytics stops here, before the start gate in SendCloudOpened is
  // reached.
  if (!e.sendAnalytics) return;
  const GameStatistics* statistics = GameStatistics::Instanse(game());
  // The number sent is the running total from the statistics, or 0 when there are none.
  SendCloudOpened(statistics ? statistics->statistics.cloudsOpened : 0);
}

void AllAnalytics::OnPlayerDied(const PlayerDied& e) {
  const GameStatistics* statistics = GameStatistics::Instanse(game());
  SendPlayerKilled(statistics ? statistics->statistics.playerDeaths : 0, std::string(e.source));
}

Sequence AllAnalytics::OpenAfterStart() {
  co_await WaitSeconds(3);
  startDelay = true;
}

bool AllAnalytics::CheckInternetConnection() const {
  return game().clock().InternetReachability() != Reachability::NotReachable;
}

void AllAnalytics::AdEvent(const char* name, const std::string& ad_type, const std::string& placement,
                           const std::string& result) {
  // The connection is read at the moment of the report and sent as 1 or 0, beside the three texts
  // the caller chose.
  Service().Report(name, {{"ad_type", ad_type},
                          {"placement", placement},
                          {"result", result},
                          {"connection", static_cast<int32_t>(CheckInternetConnection() ? 1 : 0)}});
  // Ad reports are flushed one by one instead of waiting for the flush at quit.
  Service().Flush();
}

void AllAnalytics::AdsAvailableReport(const std::string& t, const std::string& p, const std::string& r) {
  AdEvent("video_ads_available", t, p, r);
}
void AllAnalytics::AdsStartedReport(const std::string& t, const std::string& p, const std::string& r) {
  AdEvent("video_ads_started", t, p, r);
}
void AllAnalytics::AdsWatchReport(const std::string& t, const std::string& p, const std::string& r) {
  AdEvent("video_ads_watch", t, p, r);
}
void AllAnalytics::SendQuestCompleted(int questNmb) {
  Service().Report("line_quest", {{"quest_nmb_number", static_cast<int32_t>(questNmb)}});
}
void AllAnalytics::SendArtUpgraded(int artTier) {
  Service().Report("shard_upgraded", {{"shard_tier", static_cast<int32_t>(artTier)}});
}
void AllAnalytics::SendScanStarted() { Service().Report("scan_started"); }
void AllAnalytics::SendScanCompleted() {
  // The clock value is rounded to the nearest whole number, halves away from zero: 12.4 is sent as
  // 12 and 12.5 as 13.
  Service().Report("scan_completed",
                   {{"time", static_cast<int32_t>(std::lround(game().time().realtimeSinceStartup))}});
}
// The step becomes part of the event name: "tree" is sent as "tutorial_tree", without parameters.
void AllAnalytics::SendTutorialStep(const std::string& step) { Service().Report("tutorial_" + step); }
void AllAnalytics::SendOpenArts() { Service().Report("shards_win_opened"); }
// The argument is itself the event name, so its spelling decides which event is counted.
void AllAnalytics::SendChoosenGender(const std::string& gender) { Service().Report(gender); }
void AllAnalytics::SendCloudOpened(int cloudNumber) {
  // The gate sits here and not in the hub handler, so direct calls made too early are dropped as
  // well.
  if (!startDelay) return;
  Service().Report("clouds_opened", {{"cloud_number", static_cast<int32_t>(cloudNumber)}});
}
void AllAnalytics::SendPlayerLvlUp(int playerLvl) {
  Service().Report("player_level", {{"level_number", static_cast<int32_t>(playerLvl)}});
}
void AllAnalytics::SendRateUs(const std::string& result) { Service().Report("rate_us", {{"result", result}}); }
void AllAnalytics::SendPlayerKilled(int killNumber, const std::string& killSource) {
  Service().Report("player_killed",
                   {{"kill_number", static_cast<int32_t>(killNumber)}, {"kill_source", killSource}});
}
void AllAnalytics::SendBuildingCompleted(const std::string& buildingName) {
  if (!startDelay) return;
  Service().Report("buildings_constructed", {{"building_name", buildingName}});
}
void AllAnalytics::SendToolsUpgrade(const std::string& toolName, int toolTier) {
  Service().Report("tools_upgraded", {{"tool_name", toolName}, {"tool_tier", static_cast<int32_t>(toolTier)}});
}
void AllAnalytics::RateUsReport(const std::string& reason, int rate) {
  // Shares its event name with SendRateUs but carries other keys: a reason and a number in place
  // of a result text.
  Service().Report("rate_us", {{"show_reason", reason}, {"rate_result", static_cast<int32_t>(rate)}});
  Service().Flush();
}
void AllAnalytics::SendMobsKilled(int mobsKilled) {
  Service().Report("mobs_killed", {{"mobs_killed", static_cast<int32_t>(mobsKilled)}});
}

void SendAnalytics::OnTriggerEnter(Collider& other) {
  Rigidbody* body = other.attachedRigidbody();
  if (!body || !body->gameObject().CompareTag(TagManager::TagPlayer)) return;
  if (game().prefs().GetInt("tutorial_tree", 0) != 0) return;
  if (AllAnalytics* a = AllAnalytics::instance(game())) a->SendTutorialStep("tree");
  // The step is marked as done even when no analytics instance took it, so a later entry does not
  // report it.
  game().prefs().SetInt("tutorial_tree", 1);
  game().log().Info("tree");
}

}  // namespace isle

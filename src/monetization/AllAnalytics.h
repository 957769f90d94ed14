// The single place through which the game reports product events. Each operation builds a fixed
// event name and a small map of named parameters and hands it to the analytics service; the
// names and keys are the service's wire vocabulary. One per game (class-wide `instance`).
#pragma once

#include <string>

#include "frame/base/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/data/Record.h"
#include "platform/services/Analytics.h"

namespace isle {

class AllAnalytics : public Component {
 public:
  /// True from 3 s of game time after the start of play; before, events that restoring a saved
  /// level also causes (cloud opened, building completed) are dropped.
  bool startDelay = false;

  static AllAnalytics* instance(const Game& game) { return game.Instance<AllAnalytics>(); }

  /// The registered front hears the hub (analytics rank).
  void Awake() override;
  void Start() override { StartSequence(OpenAfterStart()); }
  void OnApplicationQuit() override { Service().Flush(); }

  void AdsAvailableReport(const std::string& ad_type, const std::string& placement, const std::string& result);
  void AdsStartedReport(const std::string& ad_type, const std::string& placement, const std::string& result);
  void AdsWatchReport(const std::string& ad_type, const std::string& placement, const std::string& result);
  void SendQuestCompleted(int questNmb);
  void SendArtUpgraded(int artTier);
  void SendScanStarted();
  void SendScanCompleted();
  void SendTutorialStep(const std::string& step);
  void SendOpenArts();
  void SendChoosenGender(const std::string& gender);
  void SendCloudOpened(int cloudNumber);
  void SendPlayerLvlUp(int playerLvl);
  void SendRateUs(const std::string& result);
  void SendPlayerKilled(int killNumber, const std::string& killSource);
  void SendBuildingCompleted(const std::string& buildingName);
  void SendToolsUpgrade(const std::string& toolName, int toolTier);
  void RateUsReport(const std::string& reason, int rate);
  void SendMobsKilled(int mobsKilled);

  // The hub's reports. The counts come from the game statistics, which counted first.
  void OnBuildingCompleted(const BuildingCompleted& e) { SendBuildingCompleted(std::string(e.buildingName)); }
  void OnCloudOpened(const CloudOpened& e);
  void OnPlayerDied(const PlayerDied& e);
  void OnPlayerLevelledUp(const PlayerLevelledUp& e) { SendPlayerLvlUp(e.level); }
  void OnItemUpgraded(const ItemUpgraded& e) { SendToolsUpgrade(std::string(e.itemName), e.level); }

  /// Whether the device reports any internet reachability.
  bool CheckInternetConnection() const;

 private:
  AnalyticsService& Service() const { return AnalyticsSystem::Of(game()).service(); }
  void AdEvent(const char* name, const std::string& ad_type, const std::string& placement, const std::string& result);
  Sequence OpenAfterStart();
};

/// A zone that reports the tree tutorial step the first time the player walks in.
class SendAnalytics : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace isle

// The farm island: a bonus area reached through a portal. After a rewarded ad the player is put
// onto the island for `islandTimeDefault` seconds and then back; the portal then cools down for
// `islandCooldownDefault` seconds, counted from entering. Nothing of it is saved: after a
// restart the portal is idle.
#pragma once

#include "frame/base/LevelEvent.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"
#include "rewards/RewardPayout.h"

namespace isle {

class UIPopupFarmIsland;

class FarmIsland : public Component, public RewardPayout, public LevelEventReceiver {
 public:
  /// The island's popup (carries UIPopupFarmIsland).
  Handle<GameObject> templatePopup;
  /// Where the player is put on entering and on leaving.
  Handle<GameObject> teleportEnterPosition;
  Handle<GameObject> teleportExitPosition;
  /// The time left on the island ("12s") and the portal's cool-down ("540 sec").
  Handle<Text> textIslandTimer;
  Handle<Text> textCooldown;
  /// Shown while the portal can be used.
  Handle<GameObject> portalEffect;
  float islandTimeDefault = 60;
  float islandTimeCurrent = 0;
  bool playerInside = false;
  float islandCooldownDefault = 600;
  float islandCooldownCurrent = 0;
  bool isOnCooldown = false;
  Handle<UIPopupFarmIsland> currentPopup;

  void Update() override;

  /// Offers the island for an ad (not while a popup is open or the portal cools down).
  void ShowPopup();
  /// Stores the island as the pending reward and asks for a rewarded ad.
  void ShowAds();
  /// The popup was closed without the ad.
  void ClosePopup();
  /// Puts the player onto the island and starts the stay and the cool-down.
  void StartIsland();
  /// Puts the player back.
  void FinishIsland();
  void PayoutReward() override { StartIsland(); }
  /// The level binds its portal zone to "ShowPopup".
  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

  static void Describe(FieldList<FarmIsland>& f) {
    f.Add("templatePopup", &FarmIsland::templatePopup)
        .Add("teleportEnterPosition", &FarmIsland::teleportEnterPosition)
        .Add("teleportExitPosition", &FarmIsland::teleportExitPosition)
        .Add("textIslandTimer", &FarmIsland::textIslandTimer)
        .Add("textCooldown", &FarmIsland::textCooldown)
        .Add("portalEffect", &FarmIsland::portalEffect)
        .Add("islandTimeDefault", &FarmIsland::islandTimeDefault)
        .Add("islandCooldownDefault", &FarmIsland::islandCooldownDefault);
  }

 private:
  void Teleport(const Handle<GameObject>& place);
  /// The time on the island, summed in double precision (islandTimeCurrent follows it).
  double stayed_ = 0;
  int shownIsland_ = -1;
  int shownCooldown_ = -1;
};

}  // namespace isle

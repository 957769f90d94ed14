/*
 * Runs a visit to the island as a small state machine. A level event opens the popup, whose ad
 * button stores this object as the pending reward; the payout calls StartIsland, which sets
 * playerInside and isOnCooldown together. Update then counts the stay and the cool-down
 * separately, ending the first through FinishIsland and showing the portal effect again after the
 * second.
 */
#include "frame/level/FarmIsland.h"

#include <cmath>
#include <string>

#include "buildings/BuildingProductionModule.h"
#include "frame/level/UIPopupFarmIsland.h"
#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "player/Player.h"
#include "rewards/RewardsManager.h"
#include "ui/UIController.h"

namespace isle {

void FarmIsland::Update() {
  const float dt = game().time().deltaTime;
  if (playerInside) {
    // Summed in double: frame times added up in single precision fall short of whole seconds
    // (1800 frames of 1/60 s make 29.99...), and the stay would end a frame late.
    stayed_ += dt;
    islandTimeCurrent = static_cast<float>(stayed_);
    // Truncated to whole seconds: 47.3 seconds into a stay of 60, the label reads 12s. The text is
    // set only when this number changes.
    const int left = static_cast<int>(std::trunc(islandTimeDefault - islandTimeCurrent));
    if (Text* t = textIslandTimer.get(); t && left != shownIsland_) {
      shownIsland_ = left;
      t->SetText(std::to_string(left) + "s");
    }
    if (stayed_ >= islandTimeDefault) FinishIsland();
  }
  if (isOnCooldown) {
    // Runs during the stay as well, so with the defaults of 600 and 60 about 540 seconds remain
    // when the player is put back.
    islandCooldownCurrent -= dt;
    if (islandCooldownCurrent > 0) {
      const int left = static_cast<int>(std::trunc(islandCooldownCurrent));
      if (Text* t = textCooldown.get(); t && left != shownCooldown_) {
        shownCooldown_ = left;
        t->SetText(std::to_string(left) + " sec");
      }
    } else {
      if (Text* t = textCooldown.get()) t->gameObject().SetActive(false);
      if (GameObject* effect = portalEffect.get()) effect->SetActive(true);
      isOnCooldown = false;
    }
  }
}

bool FarmIsland::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method != "ShowPopup") return false;
  ShowPopup();
  return true;
}

void FarmIsland::ShowPopup() {
  if (currentPopup || isOnCooldown || playerInside) return;
  UIController* ui = UIController::Instanse(game());
  if (!ui || !templatePopup) {
    game().log().Warning(name() + " : no interface or popup template for the island's popup.");
    return;
  }
  UIPopup* created = ui->CreateUIPopup(*templatePopup, Vec2{0, 0}, true);
  auto* popup = dynamic_cast<UIPopupFarmIsland*>(created);
  if (!popup) {
    if (created) {
      game().log().Warning(name() + " : the island's popup template has no UIPopupFarmIsland.");
      // Closes a popup of the wrong type, which would otherwise stay open with none of the
      // callbacks below attached.
      created->Close();
    }
    return;
  }
  currentPopup = Handle<UIPopupFarmIsland>(popup);
  // A half goes to the even neighbour, so a stay of 12.5 seconds is passed on as 12.
  popup->SetStats(RoundHalfToEven(islandTimeDefault));
  popup->OnGetForAds.Add([this] { ShowAds(); });
  popup->OnClose.Add([this] { ClosePopup(); });
}

void FarmIsland::ShowAds() {
  // The reward is stored before the ad is requested, so it is already pending when the ad pays
  // out.
  if (RewardsManager* rewards = RewardsManager::Instanse(game()))
    rewards->AddReward(static_cast<RewardPayout&>(*this));
  else
    game().log().Warning(name() + " : no rewards manager to hold the island for the ad.");
  if (AllAds* ads = AllAds::instance(game())) ads->ShowRewardedAd("farm_island");
}

void FarmIsland::ClosePopup() {
  if (AllAds* ads = AllAds::instance(game())) ads->ShowInterstitialAd("close_farm_island", 0.5f);
}

void FarmIsland::Teleport(const Handle<GameObject>& place) {
  Player* player = Player::Instanse(game());
  GameObject* target = place.get();
  if (!player || !target) {
    game().log().Warning(name() + " : no player or no place to put it on the island's way.");
    return;
  }
  player->Teleport(target->transform().position());
}

void FarmIsland::StartIsland() {
  if (playerInside) return;  // a second confirmation while inside changes nothing
  Teleport(teleportEnterPosition);
  isOnCooldown = true;
  islandTimeCurrent = 0;
  stayed_ = 0;
  playerInside = true;
  // Resetting to -1 makes the next Update write both labels, even if the first number equals the
  // one last shown.
  shownIsland_ = shownCooldown_ = -1;
  if (Text* t = textCooldown.get()) t->gameObject().SetActive(true);
  if (GameObject* effect = portalEffect.get()) effect->SetActive(false);
  islandCooldownCurrent = islandCooldownDefault;
}

// Ends only the stay; the cool-down flag and the portal effect are left to Update.
void FarmIsland::FinishIsland() {
  Teleport(teleportExitPosition);
  islandTimeCurrent = 0;
  stayed_ = 0;
  playerInside = false;
}

}  // namespace isle

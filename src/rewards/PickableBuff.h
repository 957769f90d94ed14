// A booster lying in the level: when its trigger fires (the player stayed in its zone, as the
// level wires it) a popup offers a timed buff for the character, free or for a rewarded ad.
// Taking it hides the booster (closing the popup keeps it); with respawnAfterGather it comes
// back after respawnTimer seconds. The first free booster of the installation schedules the
// rate-us prompt 30 s of game time later ("showRateUsFromFirstBoost").
//
// Layout: the booster's object carries this; its child "BuffCore" is the visible booster.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/core/Sequence.h"
#include "platform/data/Record.h"
#include "triggers/TriggerBase.h"
#include "units/UnitBuff.h"

namespace isle {

class UIPopupBooster;

class PickableBuff : public TriggerBase {
 public:
  /// Stored int: 1 once a booster has scheduled the rate-us prompt.
  static constexpr const char* kRateUsKey = "showRateUsFromFirstBoost";
  /// Game seconds from the first free boost to the rate-us prompt.
  static constexpr double kRateUsDelay = 30;

  /// The booster popup template (level data).
  Handle<GameObject> templatePopupBooster;
  bool buffIsFree = true;
  /// The buff definition granted (its BuffData) and whose timeDefault the popup shows.
  Handle<UnitBuffScriptable> unitBuff;
  bool isActive = true;
  bool respawnAfterGather = false;
  /// Seconds hidden before the booster shows again (with respawnAfterGather).
  float respawnTimer = 180;
  float respawnTimerCurrent = 0;

  Handle<GameObject> buffCore;
  /// The open popup, empty when none.
  Handle<UIPopupBooster> currentPopup;

  void Awake() override;
  /// The trigger's timer step, then the respawn countdown while hidden.
  void Update() override;

  /// Opens the booster popup unless one of this booster is open (or the booster is hidden).
  void Action();
  void Show();
  /// Hides the booster and destroys its open popup.
  void Hide();
  bool GetSaveData() const { return isActive; }
  void SetSaveData(bool saveData);

  /// The popup's ad button: the buff waits in the rewards manager while the rewarded ad
  /// "booster" is asked for; the booster hides at once.
  void GetForAds();
  /// The popup's free button: hides the booster and gives the buff to the player.
  void GetFree();
  /// The popup closed: the booster stays; an interstitial "close_booster" is asked for when a
  /// rewarded ad is ready.
  void CloseBooster();

  static void Describe(FieldList<PickableBuff>& f) {
    TriggerBase::Describe(f);
    f.Add("templatePopupBooster", &PickableBuff::templatePopupBooster)
        .Add("buffIsFree", &PickableBuff::buffIsFree)
        .Add("unitBuff", &PickableBuff::unitBuff)
        .Add("isActive", &PickableBuff::isActive)
        .Add("respawnAfterGather", &PickableBuff::respawnAfterGather)
        .Add("respawnTimer", &PickableBuff::respawnTimer)
        .Add("respawnTimerCurrent", &PickableBuff::respawnTimerCurrent);
  }

 protected:
  void ExecuteAction() override { Action(); }

 private:
  Sequence ShowRateUsLater();
};

}  // namespace isle

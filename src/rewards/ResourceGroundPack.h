// A chest lying in the level: its InventoryModule (same object) holds the contents. The pack is
// itself a trigger (TriggerBase): when it fires — after the player has stayed in its zone, as
// the level wires it — it runs Action(), which offers the contents (multiplied by
// the collected cards' chest bonus) in the chest popup, free or for a rewarded advertisement.
// Gathering drops the contents as pickable items flying to the player and hides the chest;
// with respawnAfterGather it comes back after respawnTimer seconds.
//
// Layout: the pack's object carries this, its InventoryModule and a
// ResourceObjectStatusBarModule; its child "PackCore" is the visible chest.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "resources/ResourceBase.h"
#include "rewards/RewardPayout.h"
#include "triggers/TriggerBase.h"

namespace isle {

class InventoryModule;
class ResourceObjectStatusBarModule;

class ResourceGroundPack : public TriggerBase, public RewardPayout {
 public:
  /// The chest popup template (level data).
  Handle<GameObject> chestPopup;
  /// The popup offers the free button; otherwise only the advertisement.
  bool isFree = false;
  bool isActive = true;
  bool respawnAfterGather = false;
  /// Seconds hidden before the pack shows again (with respawnAfterGather).
  float respawnTimer = 180;
  float respawnTimerCurrent = 0;

  Handle<GameObject> packCore;
  Handle<ResourceObjectStatusBarModule> statusBarModule;
  Handle<InventoryModule> inventoryModule;
  /// The open popup, empty when none (a destroyed popup counts as closed).
  Handle<GameObject> currentPopup;
  bool isInited = false;

  /// Finds the core and the modules, after the trigger's own creation step.
  void Awake() override;
  /// The trigger's timer step, then the respawn countdown while hidden.
  void Update() override;

  /// What the trigger runs after the player stayed in the zone: opens the chest popup unless
  /// one of this pack is open.
  void Action();
  /// Drops the offered contents as items to the player (each entry in stacks of at most
  /// amount / 10 + 1) with a floating text per entry, then hides the pack.
  void Gather();
  /// The popup's ad button: the chest waits in the rewards manager's slot while the rewarded
  /// ad "chest" is asked for; the pack hides at once (it is gathered only when the reward is
  /// confirmed).
  void GetForAds();
  /// The popup closed without taking: an interstitial "close_chest" is asked for and the
  /// pack hides.
  void CloseChest();
  /// The confirmed reward of the ad button: the chest is gathered.
  void PayoutReward() override { Gather(); }
  void Show();
  void Hide();
  bool GetSaveData() const { return isActive; }
  /// A pack saved shown, or one that respawns, shows; otherwise it stays hidden.
  void SetSaveData(bool saveData);

  /// The pack's contents with every amount multiplied by the chest bonus.
  std::vector<ResourceBase> OfferedContents() const;
  /// Each amount × bonus, rounded to the nearest integer (halves to the even neighbour).
  static std::vector<ResourceBase> MultiplyContents(const std::vector<ResourceBase>& contents, float bonus);
  /// The collected cards' chest bonus (1 = none).
  float ChestBonus() const;

  static void Describe(FieldList<ResourceGroundPack>& f) {
    TriggerBase::Describe(f);
    f.Add("chestPopup", &ResourceGroundPack::chestPopup)
        .Add("isFree", &ResourceGroundPack::isFree)
        .Add("isActive", &ResourceGroundPack::isActive)
        .Add("respawnAfterGather", &ResourceGroundPack::respawnAfterGather)
        .Add("respawnTimer", &ResourceGroundPack::respawnTimer)
        .Add("respawnTimerCurrent", &ResourceGroundPack::respawnTimerCurrent);
  }

 protected:
  void ExecuteAction() override { Action(); }

 private:
  void DropEntry(const ResourceBase& entry);
};

}  // namespace isle

// A level with what the reward features reach: the shipped resource catalog, a player with an
// inventory, a buff module and a collect point, the rewards manager, the ads front (letting
// every interstitial request through its gates, so the requested placement can be read), the
// interface controller with a game manager, hand-built chest and booster popup templates and
// a buff definition.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "../monetization/ads_fixture.h"
#include "frame/base/GameEvents.h"
#include "frame/base/GameManager.h"
#include "frame/base/GameSettings.h"
#include "game_registration.h"
#include "monetization/AllAds.h"
#include "monetization/RateUs.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceObjectModules.h"
#include "resources/ResourcesManager.h"
#include "rewards/PickableBuff.h"
#include "rewards/ResourceGroundPack.h"
#include "rewards/RewardsManager.h"
#include "rewards/UIChestPopup.h"
#include "rewards/UIPopupBooster.h"
#include "ui/UIController.h"
#include "units/UnitBuff.h"

namespace isle::test {

/// Stands where the skill choice hears a reward of new skills and counts them.
class SkillChoiceProbe : public Component {
 public:
  int heard = 0;
  void OnNewSkills(const NewSkillsRewarded&) { ++heard; }
};

// Builds a small playable level in the constructor, so a derived test starts with a player, a
// rewards manager and an ads front already wired together. Tests then create chests, boosters or
// buff definitions with the factory methods, advance time in fixed frames and raise the ad
// confirmation themselves. The outcome is read from the inventory, the buff module, the probe, the
// requested placement or the captured log. Everything lives in the one game member, and the
// pointers beside it merely refer into it.
class RewardsWorld : public ::testing::Test {
 protected:
  // At this step 60 frames make one second, so tests can write a duration as 60 times its seconds.
  static constexpr double kStep = 1.0 / 60.0;

  RewardsWorld() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    // A scripted ads service, with no ad loaded until a test says so.
    auto service = std::make_unique<ads_test::ScriptedAds>();
    // The plain pointer has to be taken before the move below, which leaves the local unique_ptr
    // empty. Ownership goes to the ads system; tests use the pointer to script the service.
    adsService = service.get();
    AdsSystem::Of(game).SetService(std::move(service));
    game.Instantiate(*game.scenes().Template("ResourcesManager")->GetComponent<ResourcesManager>());
    game.CreateObject("Settings").AddComponent<GameSettings>();
    game.CreateObject("GameManager").AddComponent<GameManager>();
    GameObject& p = game.CreateObject("Player");
    // The inventory and the buff module are added before Player, so both are already on the object
    // when Player arrives.
    inventory = &p.AddComponent<PlayerInventoryModule>();
    buffs = &p.AddComponent<UnitBuffModule>();
    p.AddComponent<Player>();
    GameObject& core = game.CreateObject("UnitCore", &p.transform());
    game.CreateObject("CollectPoint", &core.transform()).transform().SetLocalPosition({0, 1, 0});
    rewards = &game.CreateObject("Rewards").AddComponent<RewardsManager>();
    ads = &game.CreateObject("Ads").AddComponent<AllAds>();
    ads->adsStartsFrom = 0;
    ads->interDelay = false;  // as if past the start cool-down: the requests are what is tested
    game.CreateObject("UI").AddComponent<UIController>();
    skills = &game.CreateObject("SkillChoice").AddComponent<SkillChoiceProbe>();
    // The probe subscribes last, once it exists, and counts each new-skills event raised in this
    // game, so a test can tell one request from two.
    GameEvents::Of(game).Subscribe<&SkillChoiceProbe::OnNewSkills>(GameEventRank::Interface, *skills);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  // Raises the earned-reward event directly, as if an ad had been watched to its end. No ad has to
  // be loaded or shown, and a pending reward is paid on this event.
  void ConfirmAd(const char* placement) { GameEvents::Raise(game, AdRewardEarned{.raiser = "ads", .placement = placement}); }

  // Searches the game anew on each call; the returned list is a snapshot and does not follow items
  // that land later.
  std::vector<PickableItemBase*> Items() { return game.FindObjectsOfType<PickableItemBase>(); }
  /// Lets every flying item land.
  void LandItems() {
    // Stops as soon as no item is left, or after 900 frames, which is 15 seconds. Running out of
    // frames does not fail the test, so callers must check the result they expect.
    for (int i = 0; i < 900 && !Items().empty(); ++i) Frames(1);
  }
  // Counts captured lines whose text contains the fragment, whatever their level. The match is a
  // plain substring search, so asterisks in a fragment such as *77* are literal characters. It
  // depends on the capture switched on in the constructor.
  int Warnings(const std::string& fragment) {
    int n = 0;
    for (const LogLine& line : game.log().Lines())
      if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  // Stores the new button in the caller's handle, which is normally a field of the popup being
  // built. A label child is created only when a text handle is passed; otherwise the button has
  // none.
  Button& AddButton(GameObject& parent, const char* name, Handle<Button>& slot, Handle<Text>* text = nullptr) {
    GameObject& o = game.CreateTemplate(name, &parent.transform());
    o.AddComponent<RectTransform>();
    slot = Handle<Button>(&o.AddComponent<Button>());
    if (text) *text = Handle<Text>(&game.CreateTemplate("Text", &o.transform()).AddComponent<Text>());
    return *slot;
  }

  // Each call makes a new template, so two chests in one test never share a popup template.
  GameObject& ChestPopupTemplate() {
    GameObject& t = game.CreateTemplate("ChestPopup");
    t.AddComponent<RectTransform>();
    auto& popup = t.AddComponent<UIChestPopup>();
    AddButton(t, "ButtonFree", popup.buttonGetFree);
    AddButton(t, "ButtonAds", popup.buttonGetForAds);
    AddButton(t, "ButtonClose", popup.buttonClose);
    return t;
  }

  // Unlike the chest popup, this one also needs handles to the labels of its ad and close buttons
  // and to a separate text for the seconds. The free button gets no label.
  GameObject& BoosterPopupTemplate() {
    GameObject& t = game.CreateTemplate("BoosterPopup");
    t.AddComponent<RectTransform>();
    auto& popup = t.AddComponent<UIPopupBooster>();
    AddButton(t, "ButtonFree", popup.buttonGetFree);
    AddButton(t, "ButtonAds", popup.buttonGetForAds, &popup.btnForAdsText);
    AddButton(t, "ButtonClose", popup.buttonClose, &popup.btnCloseText);
    popup.textSeconds = Handle<Text>(&game.CreateTemplate("Seconds", &t.transform()).AddComponent<Text>());
    return t;
  }

  /// A buff definition: +5 attack damage for `seconds`.
  UnitBuffScriptable& BuffDefinition(const std::string& name = "Strength", float seconds = 60) {
    auto& d = game.CreateTemplate("Buff " + name).AddComponent<UnitBuffScriptable>();
    d.buffData.name = name;
    d.buffData.timeDefault = seconds;
    d.buffData.bonusStats.attackDamage = 5;
    d.buffData.icon = "\xF0\x9F\x92\xAA";
    return d;
  }

  // The filled inventory, the status bar module and the PackCore child are in place before the
  // pack component is added, so the pack finds a complete chest from the start.
  ResourceGroundPack& Chest(std::vector<ResourceBase> contents, bool isFree) {
    GameObject& o = game.CreateObject("Chest");
    o.AddComponent<InventoryModule>().AddAmount(contents);
    o.AddComponent<ResourceObjectStatusBarModule>();
    game.CreateObject("PackCore", &o.transform());
    auto& pack = o.AddComponent<ResourceGroundPack>();
    pack.activated = false;
    pack.isFree = isFree;
    pack.chestPopup = &ChestPopupTemplate();
    return pack;
  }

  // As with the chest, the BuffCore child comes before the component. The definition is passed as
  // a pointer so that a test can also build a booster without one.
  PickableBuff& Booster(bool isFree, UnitBuffScriptable* definition) {
    GameObject& o = game.CreateObject("Booster");
    game.CreateObject("BuffCore", &o.transform());
    auto& booster = o.AddComponent<PickableBuff>();
    booster.activated = false;
    booster.buffIsFree = isFree;
    booster.templatePopupBooster = &BoosterPopupTemplate();
    booster.unitBuff = Handle<UnitBuffScriptable>(definition);
    return booster;
  }

  // Owns all objects created here. The pointers below do not own anything and hold only while
  // their objects live, so a test that destroys one must stop using its pointer.
  Game game;
  PlayerInventoryModule* inventory = nullptr;
  UnitBuffModule* buffs = nullptr;
  RewardsManager* rewards = nullptr;
  AllAds* ads = nullptr;
  ads_test::ScriptedAds* adsService = nullptr;
  SkillChoiceProbe* skills = nullptr;
};

}  // namespace isle::test

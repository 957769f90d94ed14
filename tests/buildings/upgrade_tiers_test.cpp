// Upgrade tiers: paying through the popup, refusals, the free button, the tier limit, restoring
// a tier, names and models of tiers, and the info popup.
#include <gtest/gtest.h>

#include "frame/base/GameEvents.h"
#include "frame/base/TemplateManager.h"
#include "platform/core/SceneManager.h"
#include "rewards/RewardsManager.h"
#include "tiers_fixture.h"
#include "ui/UIFlyingText.h"

namespace isle::test {
namespace {

constexpr ResourceType Oak = ResourceType::Oak;
constexpr ResourceType Stone = ResourceType::Stone;

// Works on one building at a time: `parts` always names the one made last, and ModelStages and the
// tests read it from there. A test that calls Upgradable in a loop destroys the old building
// before it makes the next.
class UpgradeTiers : public TiersWorld {
 protected:
  /// A building in service with an upgrade module of `tiers` tiers: tier i (i ≥ 1) costs
  /// 10·i oak and 5·i stone, is named "Sawmill <i+1>" and brings a model of i + 2 stages.
  BuildingUpgradeModule& Upgradable(int tiers, int tierNumberMax = 100) {
    parts = InService();
    auto& module = parts.building->gameObject().AddComponent<BuildingUpgradeModule>();
    module.tierNumberMax = tierNumberMax;
    // Made on the first call and reused, so the looping tests can build several buildings in one
    // world with a single popup template.
    if (!popupTemplate) popupTemplate = &PopupTemplate(false);
    module.templatePopup = Handle<GameObject>(popupTemplate);
    std::vector<BuildingTier> list;
    for (int i = 0; i < tiers; ++i) {
      BuildingTier t;
      // Tier 0 stays bare, with no name, model or cost. Applying it at the start of play therefore
      // leaves the building its own name "Sawmill" and its own model, which the tests use as the
      // starting point.
      if (i > 0) {
        t.buildingName = "Sawmill " + std::to_string(i + 1);
        // Tier i uses models[i - 1], and a model is made only when the list is too short for it.
        // After a call with 3 tiers the list holds 2 models; a later call with 5 tiers adds just
        // the third and fourth.
        if (models.size() < static_cast<size_t>(i)) models.push_back(&TierModel("Model " + std::to_string(i), i + 2));
        t.templateModel = Handle<GameObject>(models[static_cast<size_t>(i - 1)]);
        t.resourceRequirements = {{Oak, 10 * i}, {Stone, 5 * i}};
      }
      list.push_back(t);
    }
    // The list has to be in place before the frame below, because that frame is the one that
    // applies tier 0.
    module.SetBuildingTiers(list);
    parts.building->InitComponents();
    Frames(1);  // start of play applies tier 0
    return module;
  }

  // The reference belongs to the open popup. Don't keep it past a successful click, since the
  // popup closes then.
  UIWPopupBuildingUpgrade& OpenPopup(BuildingUpgradeModule& module) {
    module.ShowPopup();
    EXPECT_TRUE(module.currentPopup);
    return *module.currentPopup;
  }

  int ModelStages() const { return parts.building->buildingModelManager->StageCount(); }

  BuildingParts parts;
  GameObject* popupTemplate = nullptr;
  /// Tier models by tier (tier 1 first), made once per test.
  std::vector<GameObject*> models;
};

// Tier 1 costs 10 oak and 5 stone, so 12 oak leaves 2 and 5 stone leaves 0. Its model has 1 + 2 =
// 3 stages, whose last index is 2.
TEST_F(UpgradeTiers, ThePaidButtonTakesTheCostAndInstallsTheTiersNameAndModel) {
  BuildingUpgradeModule& module = Upgradable(3);
  ASSERT_EQ(module.tierNumberCurrent, 0);
  // Taken before the upgrade, because the building's own handle moves on to the new model. This
  // one keeps pointing at the old model and turns false once that is destroyed.
  Handle<BuildingModelManager> firstModel = parts.building->buildingModelManager;
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 12}, {Stone, 5}});

  OpenPopup(module).buttonUpgrade->Click();
  Frames(1);

  EXPECT_EQ(module.tierNumberCurrent, 1);
  EXPECT_EQ(Held(Oak), 2);
  EXPECT_EQ(Held(Stone), 0);
  EXPECT_EQ(parts.building->buildingName, "Sawmill 2");
  ASSERT_TRUE(parts.building->buildingModelManager);
  // The pointer in `parts` still holds the first model's address. It is only compared here and
  // must not be followed, as that model is gone by now.
  EXPECT_NE(parts.building->buildingModelManager.get(), parts.model);
  EXPECT_EQ(ModelStages(), 3);
  EXPECT_EQ(parts.building->buildingModelManager->currentState, 2) << "a complete building shows the last stage";
  EXPECT_EQ(parts.building->buildingModelManager->transform().parent(), &parts.building->buildingCore->transform());
  EXPECT_FALSE(firstModel) << "the previous model is destroyed";
  EXPECT_FALSE(module.currentPopup) << "the button closes the popup";
}

// A tap the player cannot pay takes nothing, keeps the popup open and says what is missing.
TEST_F(UpgradeTiers, AnUnaffordableUpgradeTakesNothingAndSaysWhatIsMissing) {
  GameObject& templates = game.CreateObject("Templates");
  // The object is inactive while its component is added and filled in, so the manager already has
  // its text template when it is switched on.
  templates.SetActive(false);
  templates.AddComponent<TemplateManager>().templateGameUIFlyingText = game.scenes().Template("UI_FlyingText");
  templates.SetActive(true);
  struct Case {
    const char* what;
    std::vector<ResourceBase> carried;
    const char* said;
  };
  // Only the shortfall is named, kind by kind and in the order of the cost. With 10 oak and 4
  // stone against 10 and 5, oak is covered and left out, and 5 - 4 = 1 stone is missing. Spare oak
  // does not make up for stone.
  for (const Case& c : {Case{"one stone short", {{Oak, 10}, {Stone, 4}}, "Not enough: 1 Stone"},
                        Case{"no stone at all", {{Oak, 50}}, "Not enough: 5 Stone"},
                        Case{"empty inventory", {}, "Not enough: 10 Oak, 5 Stone"}}) {
    SCOPED_TRACE(c.what);
    BuildingUpgradeModule& module = Upgradable(3);
    playerInventory->Clear();
    playerInventory->AddAmount(c.carried);
    OpenPopup(module).buttonUpgrade->Click();
    Frames(1);
    EXPECT_EQ(module.tierNumberCurrent, 0);
    EXPECT_EQ(parts.building->buildingName, "Sawmill");
    // The payment is all or nothing: in the first case the 10 oak would cover the oak part, yet
    // they stay because the stone falls short.
    for (const ResourceBase& r : c.carried) EXPECT_EQ(Held(r.name), r.amount) << ResourceTypeName(r.name);
    EXPECT_TRUE(module.currentPopup) << "the popup stays open";
    std::vector<std::string> shown;
    for (UIFlyingText* t : game.FindObjectsOfType<UIFlyingText>())
      if (t->text) shown.push_back(t->text->text);
    // The whole list is compared, so a missing text, a second text or different wording fails.
    EXPECT_EQ(shown, std::vector<std::string>{c.said});
    // Texts and building go before the next case, which would otherwise find the old message
    // beside its own. The frame after that lets the destruction take effect.
    for (UIFlyingText* t : game.FindObjectsOfType<UIFlyingText>()) game.Destroy(t->gameObject());
    game.Destroy(parts.building->gameObject());
    Frames(1);
  }
}

// The tap and the reward are two separate steps. The tap closes the popup but leaves the tier
// alone; the reward event then raises the tier, once for each tap.
TEST_F(UpgradeTiers, TheFreeButtonRaisesTheTierWithoutPaymentOnlyOnceTheAdRewardIsConfirmed) {
  game.CreateObject("Rewards").AddComponent<RewardsManager>();
  BuildingUpgradeModule& module = Upgradable(3);
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 100}, {Stone, 100}});
  OpenPopup(module).buttonUpgradeFree->Click();
  Frames(1);
  // No ad was watched (no ads service answers): the tier waits in the pending slot.
  EXPECT_EQ(module.tierNumberCurrent, 0);
  EXPECT_FALSE(module.currentPopup);
  // The event is handled before Raise returns, so the new tier can be checked without running a
  // frame.
  GameEvents::Raise(game, AdRewardEarned{.raiser = "ads", .placement = "free_upgrade"});
  EXPECT_EQ(module.tierNumberCurrent, 1);
  EXPECT_EQ(parts.building->buildingName, "Sawmill 2");
  // Tier 1 would have cost 10 oak and 5 stone; the full 100 of each shows that the free way skips
  // the payment.
  EXPECT_EQ(Held(Oak), 100);
  EXPECT_EQ(Held(Stone), 100);
  // Paid once: a second confirmation finds nothing pending.
  GameEvents::Raise(game, AdRewardEarned{.raiser = "ads", .placement = "free_upgrade"});
  EXPECT_EQ(module.tierNumberCurrent, 1);
}

TEST_F(UpgradeTiers, TiersStopAtTheLastTierOrTheTierLimit) {
  struct Case {
    int tiers, tierNumberMax, expectedTop;
  };
  // Whichever bound comes first wins. Three tiers are numbered 0 to 2, so the list ends at 2
  // although the limit is 100. With five tiers and a limit of 1, tier 1 may still be reached but
  // tier 2 may not. A single tier has nothing above 0.
  for (const Case& c : {Case{3, 100, 2}, Case{5, 1, 1}, Case{1, 100, 0}}) {
    SCOPED_TRACE("tiers " + std::to_string(c.tiers) + ", max " + std::to_string(c.tierNumberMax));
    BuildingUpgradeModule& module = Upgradable(c.tiers, c.tierNumberMax);
    playerInventory->Clear();
    playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 1000}, {Stone, 1000}});
    // Six taps are more than any case has raises, so the later ones press the button at the top.
    // The popup still opens there, and those taps must not take anything.
    for (int i = 0; i < 6; ++i) {
      OpenPopup(module).buttonUpgrade->Click();
      Frames(1);
    }
    EXPECT_EQ(module.tierNumberCurrent, c.expectedTop);
    EXPECT_FALSE(module.IsNextTierAvailable());
    EXPECT_FALSE(module.GetNextTier().has_value());
    EXPECT_FALSE(module.GetNextTierRequirements().has_value());
    int paid = 0;
    // Adds up the oak cost of each tier reached: 10 + 20 = 30 for the first case, 10 for the
    // second and 0 for the third, leaving 970, 990 and 1000.
    for (int i = 1; i <= c.expectedTop; ++i) paid += 10 * i;
    EXPECT_EQ(Held(Oak), 1000 - paid) << "only the tiers reached are paid";
    module.OnUpgradeFreeClick();
    EXPECT_EQ(module.tierNumberCurrent, c.expectedTop) << "the free upgrade cannot pass the top either";
    game.Destroy(parts.building->gameObject());
    Frames(1);
  }
}

TEST_F(UpgradeTiers, TheUpgradeEffectPlaysForEveryRaiseAndTheFreeButtonEvenAtTheTop) {
  BuildingUpgradeModule& module = Upgradable(2);
  GameObject& effect = game.CreateTemplate("UpgradeBurst");
  parts.building->EffectsModule()->templateUpgradeComplete = Handle<GameObject>(&effect);
  // Counts root objects by name. The template has the same name but is not counted, which the
  // first check relies on when it expects 0. No frame runs between the clicks, so the number is a
  // running total.
  auto bursts = [&] {
    int n = 0;
    for (GameObject* o : game.roots())
      if (o->name() == "UpgradeBurst") ++n;
    return n;
  };
  module.OnUpgradeClick();
  EXPECT_EQ(bursts(), 0) << "refused: no effect";
  // Exactly the cost of tier 1, which is also the top tier here. The next click therefore meets a
  // missing next tier as well as an empty purse.
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 10}, {Stone, 5}});
  module.OnUpgradeClick();
  EXPECT_EQ(bursts(), 1);
  module.OnUpgradeClick();
  EXPECT_EQ(bursts(), 1) << "no next tier: the paid upgrade does nothing";
  module.OnUpgradeFreeClick();
  EXPECT_EQ(module.tierNumberCurrent, 1);
  EXPECT_EQ(bursts(), 2) << "the free upgrade still plays it";
}

// Hears the tier reports on the hub, at the interface's rank, as the banner does.
struct TierListener : Component {
  // Reports in the order they arrive, as pairs of building name and tier number.
  std::vector<std::pair<std::string, int>> heard;
  // Call this after the component has been added and before the first raise to be heard; creating
  // the listener does not subscribe it.
  void Listen() { GameEvents::Of(game()).Subscribe<&TierListener::OnTier>(GameEventRank::Interface, *this); }
  // Copies the name into a string of its own, so the entry does not depend on the event after the
  // handler returns.
  void OnTier(const BuildingTierReached& e) { heard.emplace_back(std::string(e.buildingName), e.tier); }
};

TEST_F(UpgradeTiers, EveryRaiseOfTheTierIsReportedOnceByTheFirstTiersNameAndARestoreIsNot) {
  BuildingUpgradeModule& module = Upgradable(3);
  // Upgradable leaves the first tier unnamed, but the report takes its name from that tier. The
  // list is therefore read, given a first name and set again before anything is raised.
  std::vector<BuildingTier> named = module.BuildingTiers();
  named[0].buildingName = "Sawmill";  // as the shipped tiers name their first
  module.SetBuildingTiers(named);
  TierListener& listener = game.CreateObject("Listener").AddComponent<TierListener>();
  listener.Listen();
  ASSERT_TRUE(module.SetTier(1)) << "a tier given back by the save";
  EXPECT_TRUE(listener.heard.empty());
  module.OnUpgradeClick();
  EXPECT_TRUE(listener.heard.empty()) << "refused: nothing reached";
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 100}, {Stone, 100}});
  module.OnUpgradeClick();
  // The paid raise goes from tier 1 to tier 2. The building itself is then called "Sawmill 3", but
  // the report still says "Sawmill", so a listener can recognise the building whatever its tier.
  const std::vector<std::pair<std::string, int>> paid{{"Sawmill", 2}};
  EXPECT_EQ(listener.heard, paid);
  module.OnUpgradeFreeClick();
  EXPECT_EQ(listener.heard, paid) << "at the top the free button plays the effect but reaches nothing";
}

TEST_F(UpgradeTiers, NextTierQueriesFollowTheList) {
  BuildingUpgradeModule& module = Upgradable(3);
  ASSERT_TRUE(module.IsNextTierAvailable());
  EXPECT_EQ(module.GetNextTier()->buildingName, "Sawmill 2");
  EXPECT_EQ(*module.NextTierReqiurements(), (std::vector<ResourceBase>{{Oak, 10}, {Stone, 5}}));
  // Takes a tier number rather than a count: with three tiers, 0 to 2 are valid, so 3 is already
  // one too far.
  EXPECT_TRUE(module.IsTierAvailable(2));
  EXPECT_FALSE(module.IsTierAvailable(3));
  EXPECT_FALSE(module.IsTierAvailable(-1));
}

TEST_F(UpgradeTiers, SetTierRestoresNameAndModelWithoutPayment) {
  BuildingUpgradeModule& module = Upgradable(3);
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 100}, {Stone, 100}});
  // Jumps straight from tier 0 to tier 2 without passing through tier 1. The model then has 2 + 2
  // = 4 stages, and the saved data carries the same number.
  ASSERT_TRUE(module.SetTier(2));
  EXPECT_EQ(module.TierNumber(), 2);
  EXPECT_EQ(parts.building->buildingName, "Sawmill 3");
  EXPECT_EQ(ModelStages(), 4);
  EXPECT_EQ(Held(Oak), 100);
  EXPECT_EQ(Held(Stone), 100);
  EXPECT_EQ(parts.building->GetSaveData().buildingTier, 2);

  // A number outside the list is refused before anything changes, so the tier and the name
  // restored above both survive.
  EXPECT_FALSE(module.SetTier(3)) << "past the list";
  EXPECT_FALSE(module.SetTier(-1));
  EXPECT_EQ(module.TierNumber(), 2);
  EXPECT_EQ(parts.building->buildingName, "Sawmill 3");
}

TEST_F(UpgradeTiers, ATierWithoutNameOrModelKeepsTheCurrentOnes) {
  BuildingUpgradeModule& module = Upgradable(2);
  std::vector<BuildingTier> tiers = module.BuildingTiers();
  BuildingTier bare;
  // Tier 2 has a cost and nothing else.
  bare.resourceRequirements = {{Oak, 1}};
  tiers.push_back(bare);
  module.SetBuildingTiers(tiers);
  // Tier 1 goes first because it has its own name and model. That shows the bare tier keeps those
  // of the tier before it and does not fall back to the building's original ones.
  ASSERT_TRUE(module.SetTier(1));
  BuildingModelManager* tierOneModel = parts.building->buildingModelManager.get();
  ASSERT_TRUE(module.SetTier(2));
  EXPECT_EQ(parts.building->buildingName, "Sawmill 2");
  EXPECT_EQ(parts.building->buildingModelManager.get(), tierOneModel);
}

TEST_F(UpgradeTiers, ARestoreBeforeTheStartOfPlayIsNotOverwrittenByTierZero) {
  // Built by hand, because Upgradable runs a frame itself and tier 0 would then be applied before
  // the restore. Here SetTier comes before the new module's first frame.
  parts = InService();
  auto& module = parts.building->gameObject().AddComponent<BuildingUpgradeModule>();
  BuildingTier base, second;
  base.buildingName = "Hut";
  second.buildingName = "House";
  module.SetBuildingTiers({base, second});
  ASSERT_TRUE(module.SetTier(1));
  // The start of play falls within these frames. If it applied tier 0 regardless, the name would
  // turn back to "Hut".
  Frames(2);
  EXPECT_EQ(module.tierNumberCurrent, 1);
  EXPECT_EQ(parts.building->buildingName, "House");
}

TEST_F(UpgradeTiers, OnePopupAtATimeAndItClosesWhenThePlayerWalksAway) {
  BuildingUpgradeModule& module = Upgradable(3);
  UIWPopupBuildingUpgrade& popup = OpenPopup(module);
  module.ShowPopup();
  // The second ShowPopup keeps the popup that is already open; the same address shows it was not
  // replaced by a new one.
  EXPECT_EQ(module.currentPopup.get(), &popup);
  EXPECT_TRUE(dynamic_cast<UIWPopupBuildingUpgrade*>(&popup));
  Frames(2);
  EXPECT_TRUE(module.currentPopup) << "the player stands 3 units from the building";
  player->transform().SetPosition({10, 0, 10});
  Frames(2);
  EXPECT_FALSE(module.currentPopup);
  module.ShowPopup();
  EXPECT_TRUE(module.currentPopup) << "a closed popup can be opened again";
  // HidePopup empties the handle at once, so no frame is needed before the check.
  module.HidePopup();
  EXPECT_FALSE(module.currentPopup);
}

TEST_F(UpgradeTiers, LevelEventsOpenCloseAndUpgrade) {
  BuildingUpgradeModule& module = Upgradable(3);
  EXPECT_TRUE(module.ReceiveLevelEvent("ShowPopup", ""));
  EXPECT_TRUE(module.currentPopup);
  EXPECT_TRUE(module.ReceiveLevelEvent("HidePopup", ""));
  EXPECT_FALSE(module.currentPopup);
  // The player has been given no resources in this test and the tier still rises, so this event
  // asks for no payment.
  EXPECT_TRUE(module.ReceiveLevelEvent("UpgradeTier", ""));
  EXPECT_EQ(module.tierNumberCurrent, 1);
  // The result tells whether the name is known, which lets a caller report a misspelt event.
  EXPECT_FALSE(module.ReceiveLevelEvent("Explode", ""));
}

// ---- info popup -----------------------------------------------------------------------------

TEST_F(UpgradeTiers, TheInfoPopupShowsNameAndTooltipAndItsCloseButtonClosesIt) {
  parts = InService();
  GameObject& t = game.CreateTemplate("InfoPopup");
  t.AddComponent<RectTransform>();
  auto& info = t.AddComponent<UIWPopupBuildingInfo>();
  // The texts and the button are children of the template, so each popup made from it brings its
  // own set.
  info.textHeader = Handle<Text>(&game.CreateTemplate("Header", &t.transform()).AddComponent<Text>());
  info.textTooltip = Handle<Text>(&game.CreateTemplate("Tooltip", &t.transform()).AddComponent<Text>());
  info.buttonClose = Handle<Button>(&game.CreateTemplate("Close", &t.transform()).AddComponent<Button>());
  parts.building->templatePopupInfo = Handle<GameObject>(&t);
  parts.building->buildingTooltip = "Turns logs into boards.";
  parts.building->ShowBuildingTooltip();
  // This is the popup that was opened, not the template, so the texts and the button are read
  // through it.
  auto* shown = dynamic_cast<UIWPopupBuildingInfo*>(parts.building->currentPopupInfo.get());
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->textHeader->text, "Sawmill");
  EXPECT_EQ(shown->textTooltip->text, "Turns logs into boards.");
  shown->buttonClose->Click();
  Frames(1);
  EXPECT_FALSE(parts.building->currentPopupInfo);

  // The level's own events open and close it and mark the building's progress.
  auto call = [&](const char* method) {
    LevelEvent event;
    event.calls.push_back(LevelEventCall{Handle<Component>(parts.building), method, ""});
    event.Invoke(game.log(), "zone");
  };
  call("ShowBuildingTooltip");
  EXPECT_TRUE(parts.building->currentPopupInfo);
  call("HideBuildingTooltip");
  Frames(1);
  EXPECT_FALSE(parts.building->currentPopupInfo);
  // Set to 0 first, so the 1 read afterwards can only come from the call.
  game.prefs().SetInt(parts.building->buildingName, 0);
  call("SaveCurrentBuildingProgress");
  EXPECT_EQ(game.prefs().GetInt(parts.building->buildingName), 1);
  EXPECT_FALSE(game.log().Contains("has no level method"));
}

}  // namespace
}  // namespace isle::test

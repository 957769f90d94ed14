// The shipped buildings' tiers, factories, use zones and popups, as the level loads them.
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "tiers_fixture.h"
#include "triggers/TriggerZone.h"

namespace isle::test {
namespace {

// What a shipped building must offer; product is compared only when factory is true, so the
// storage's Nothing is a filler.
struct ShippedTiers {
  const char* name;
  const char* upperTierName;
  bool factory;
  ResourceType product;
};

// Adds nothing to the tiers world; the name groups the tests on shipped templates.
class ShippedTierTemplates : public TiersWorld {};

TEST_F(ShippedTierTemplates, BuildingsOpenTheirUpgradePopupFromTheUseZoneOnceInService) {
  for (const ShippedTiers& s : {ShippedTiers{"Building_Sawmill", "Sawmill II", true, ResourceType::Board},
                                ShippedTiers{"Building_Stonecutter", "Stonecutter II", true, ResourceType::Granite},
                                ShippedTiers{"Building_Storage", "Storehouse", false, ResourceType::Nothing}}) {
    SCOPED_TRACE(s.name);
    GameObject* source = game.scenes().Template(s.name);
    ASSERT_TRUE(source);
    BuildingBase& building = *game.Instantiate(*source).GetComponent<BuildingBase>();
    Settle();
    // The building holds its upgrade module under a more general type, so the cast checks the kind
    // as well as the presence.
    auto* upgrades = dynamic_cast<BuildingUpgradeModule*>(building.upgradeModule.get());
    ASSERT_TRUE(upgrades);
    EXPECT_EQ(upgrades->TierCount(), 3);
    EXPECT_EQ(upgrades->tierNumberCurrent, 0);
    // The zone is found by the child's name, so renaming it in a template breaks this lookup.
    Transform* zoneTransform = building.transform().Find("UseZone");
    ASSERT_TRUE(zoneTransform);
    TriggerZone* zone = zoneTransform->gameObject().GetComponent<TriggerZone>();
    ASSERT_TRUE(zone);
    EXPECT_FALSE(zone->gameObject().activeSelf()) << "no use before the building is in service";

    // The state is set directly, without paying for the site, because this test is about what
    // happens once the building is in service.
    building.SetState(BuildingState::PostComplete);
    Frames(1);
    EXPECT_TRUE(zone->gameObject().activeSelf());
    // Null for the storage, which makes nothing; the stock checks below are skipped for it.
    auto* production = building.gameObject().GetComponent<BuildingProductionModule>();
    EXPECT_EQ(production != nullptr, s.factory);
    if (production) {
      ASSERT_FALSE(production->ProductionResources().empty());
      EXPECT_EQ(production->ProductionResources().front().name, s.product);
      EXPECT_GT(production->StoredAmount(), 0) << "the first cycle runs on the first frame in service";
    }

    // The fixture puts the player elsewhere, and the popups have a maximum distance of 7, so the
    // player is brought to the zone before it opens one.
    player->transform().SetPosition(zone->transform().position());
    // The event is raised by hand, so the test does not depend on a collider entering the trigger.
    zone->ExecuteOnEnter(nullptr);
    Frames(1);
    UIWPopupBuildingUpgrade* popup = upgrades->currentPopup.get();
    ASSERT_TRUE(popup) << "walking into the zone opens the popup; log: "
                       << (game.log().Lines().empty() ? "" : game.log().Lines().back().text);
    EXPECT_EQ(dynamic_cast<UIWPopupProduction*>(popup) != nullptr, s.factory);
    ASSERT_TRUE(popup->buttonUpgrade && popup->buttonUpgradeFree);
    if (production) {
      EXPECT_EQ(production->StoredAmount(), 0) << "and collects the stock";
    }

    // The price is copied before the click, because afterwards the next tier is a different one
    // with its own price. Exactly this amount is handed over, so nothing of it may remain after
    // the upgrade.
    const std::vector<ResourceBase> cost = *upgrades->GetNextTierRequirements();
    playerInventory->AddAmount(cost);
    // A handle becomes null when its object is destroyed, which is how the check below sees that
    // the old model is gone; a raw pointer could not tell.
    Handle<BuildingModelManager> firstModel = building.buildingModelManager;
    popup->buttonUpgrade->Click();
    Frames(1);
    EXPECT_EQ(upgrades->tierNumberCurrent, 1);
    EXPECT_EQ(building.buildingName, s.upperTierName);
    EXPECT_FALSE(firstModel) << "the tier brings its own model";
    ASSERT_TRUE(building.buildingModelManager);
    EXPECT_EQ(building.buildingModelManager->StageCount(), 5);
    for (const ResourceBase& r : cost) EXPECT_EQ(Held(r.name), 0) << ResourceTypeName(r.name);

    // The popup must open again on the upgraded building, and leaving must close it at once, as no
    // frame runs between the exit and the check.
    zone->ExecuteOnEnter(nullptr);
    EXPECT_TRUE(upgrades->currentPopup);
    zone->ExecuteOnExit(nullptr);
    EXPECT_FALSE(upgrades->currentPopup) << "walking out closes it";
    game.Destroy(building.gameObject());
    Frames(1);
  }
}

TEST_F(ShippedTierTemplates, ThePopupTemplatesCarryTheirPopups) {
  for (const char* name : {"UI_WPopupBuildingUpgrade", "UI_WPopupProduction", "UI_WorldPopupBuildingInfo"}) {
    SCOPED_TRACE(name);
    GameObject* source = game.scenes().Template(name);
    ASSERT_TRUE(source);
    GameObject& copy = game.Instantiate(*source);
    // The production popup derives from the upgrade popup, so it is found here too and gets the
    // extra checks inside. The info popup is not of that family and takes the other branch.
    if (auto* upgrade = copy.GetComponent<UIWPopupBuildingUpgrade>()) {
      EXPECT_TRUE(upgrade->buttonUpgrade && upgrade->buttonUpgradeFree && upgrade->buttonUpgradeResourceTab);
      EXPECT_TRUE(upgrade->buttonUpgradeText && upgrade->buttonUpgradeFreeText);
      if (auto* production = dynamic_cast<UIWPopupProduction*>(upgrade)) {
        EXPECT_TRUE(production->backgroundSmall && production->backgroundFull && production->shownAlways &&
                    production->shownWhenUpgradeAvailable && production->textHeader && production->imageResource &&
                    production->textPerMinCurrent && production->textPerMinNext &&
                    production->textCapacityCurrent && production->textCapacityNext);
      }
    } else {
      auto* info = copy.GetComponent<UIWPopupBuildingInfo>();
      ASSERT_TRUE(info);
      EXPECT_TRUE(info->textHeader && info->textTooltip && info->buttonClose);
    }
    // Looked up by the type these popups have in common, so the same distance is required of the
    // three.
    EXPECT_FLOAT_EQ(copy.GetComponent<UIWorldPopup>()->maxDistance, 7);
    game.Destroy(copy);
  }
  Frames(1);
}

}  // namespace
}  // namespace isle::test

namespace isle::test {
namespace {

TEST_F(ShippedTierTemplates, ACompletedBuildingGoesIntoServiceASecondLaterAndShowsItsUseZone) {
  GameObject& copy = game.Instantiate(*game.scenes().Template("Building_Sawmill"));
  // Switched off before any frame runs, so the flag below is set by the time the copy is activated
  // and starts.
  copy.SetActive(false);
  BuildingBase& building = *copy.GetComponent<BuildingBase>();
  building.forceCompleteOnStart = true;
  copy.SetActive(true);
  Settle();
  EXPECT_EQ(building.State(), BuildingState::Complete);
  // 50 frames are about 0.83 s and the building must still wait; 20 more make about 1.17 s, by
  // which time it must be in service. The delay of one second lies between the two checks.
  Frames(50);
  EXPECT_EQ(building.State(), BuildingState::Complete);
  Frames(20);
  EXPECT_EQ(building.State(), BuildingState::PostComplete);
  Transform* zone = copy.transform().Find("UseZone");
  ASSERT_TRUE(zone);
  EXPECT_TRUE(zone->gameObject().activeSelf());
  EXPECT_EQ(LinesWith("null"), 0);
}

}  // namespace
}  // namespace isle::test

namespace isle::test {
namespace {

// In the Buildings scene the player starts in the sawmill's site: its info card opens and says
// what is being built.
TEST(ShippedInfoZone, StandingInASitesZoneOpensItsInfoPopup) {
  // Uses a bare game instead of a fixture, so the scene alone supplies the player, the site and
  // the interface.
  Game game;
  // The types are registered before loading, since the scene's components are created from them.
  RegisterGameTypes(game.types());
  game.log().SetQuiet(true);
  ASSERT_TRUE(game.scenes().LoadNow("Buildings"));
  UIWPopupBuildingInfo* info = nullptr;
  // Waits up to 120 frames, which is two seconds, and stops as soon as the card exists, so the
  // test does not rely on the exact frame.
  for (int i = 0; i < 120 && !info; ++i) {
    game.Frame(1.0 / 60.0);
    info = game.FindObjectOfType<UIWPopupBuildingInfo>();
  }
  ASSERT_TRUE(info);
  ASSERT_TRUE(info->textHeader);
  EXPECT_EQ(info->textHeader->text, "Sawmill");
}

}  // namespace
}  // namespace isle::test

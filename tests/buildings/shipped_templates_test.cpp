/*
 * Loads the shipped buildings, clouds, effects and smithy popup by template name and checks that
 * they are wired as the game code expects. Buildings and clouds are instantiated, settled and paid
 * with their own price, which must take them from the construction site to their last stage. The
 * smithy is inspected as a template, without an instance. The final test stands a player body near
 * a zone's rim and compares what it pays with the disc that is drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "building_fixture.h"
#include "platform/graphics/MeshShapes.h"
#include "buildings/BuildingItemUpgradeModule.h"
#include "ui/UIWPopupItemUpgrade.h"
#include "platform/core/SceneManager.h"
#include "ui/GameUIResourcesTab.h"

namespace isle::test {
namespace {

// What a template must contain; stages includes the construction site at index 0, so the finished
// model is at index stages - 1.
struct Shipped {
  const char* name;
  BuildingGeneralType type;
  int stages;
};

// Adds nothing to the building world; it gives these tests a suite name of their own.
class ShippedBuildings : public BuildingWorld {};

TEST_F(ShippedBuildings, EveryShippedBuildingAndCloudGrowsFromItsSiteToItsLastStage) {
  const Shipped shipped[] = {{"Building_Sawmill", BuildingGeneralType::Building, 5},
                             {"Building_Stonecutter", BuildingGeneralType::Building, 5},
                             {"Building_Storage", BuildingGeneralType::Building, 5},
                             {"Building_Smithy", BuildingGeneralType::Building, 5},
                             {"Building_ExchangeStall", BuildingGeneralType::Building, 5},
                             {"Building_GatherAll", BuildingGeneralType::Building, 5},
                             {"Building_WishingWell", BuildingGeneralType::Building, 5},
                             {"Cloud_Small", BuildingGeneralType::Cloud, 4},
                             {"Cloud_Large", BuildingGeneralType::Cloud, 4}};
  for (const Shipped& s : shipped) {
    SCOPED_TRACE(s.name);
    GameObject* source = game.scenes().Template(s.name);
    ASSERT_TRUE(source);
    // Works on a copy, so paying and destroying it leaves the loaded template as it was.
    BuildingBase& building = *game.Instantiate(*source).GetComponent<BuildingBase>();
    EXPECT_TRUE(building.gameObject().CompareTag("Building"));
    Settle();
    // These handles are followed without further checks below, so a missing one has to end the
    // test here.
    ASSERT_TRUE(building.buildingModelManager && building.buildingZone && building.buildResourceTab &&
                building.popupPosition && building.effectsModule);
    EXPECT_EQ(building.generalType, s.type);
    EXPECT_EQ(building.State(), BuildingState::Construction);
    BuildingModelManager& model = *building.buildingModelManager;
    ASSERT_EQ(model.StageCount(), s.stages);
    EXPECT_TRUE(model.dynamicCollider);
    EXPECT_EQ(model.currentState, 0);
    EXPECT_TRUE(building.buildingZone->IsActive());
    EXPECT_TRUE(building.buildingZone->triggerObject->CompareTag("BuildingZone"));
    // The list is copied before paying, because RemoveAmount() changes what the building still
    // needs while the loop below walks through it.
    const std::vector<ResourceBase> required = building.ResourcesCopy();
    ASSERT_FALSE(required.empty());
    EXPECT_EQ(building.buildResourceTab->items.size(), required.size());

    // Pays each resource in full. No frame runs between the last payment and the checks that
    // follow, so the change of stage, the closing of the zone and the hiding of the resource tab
    // must happen within the payment itself.
    for (const ResourceBase& r : required) EXPECT_TRUE(building.RemoveAmount(r));
    EXPECT_EQ(model.currentState, s.stages - 1);
    EXPECT_FALSE(building.buildingZone->IsActive());
    EXPECT_FALSE(building.buildResourceTab->gameObject().activeSelf());
    // A cloud is an obstacle that is cleared rather than built, so its last stage must be empty
    // and its collider switched off.
    if (s.type == BuildingGeneralType::Cloud) {
      EXPECT_TRUE(model.states.back()->transform().children().empty()) << "an opened cloud shows nothing";
      EXPECT_FALSE(model.dynamicCollider->gameObject().activeSelf()) << "and no longer blocks the way";
    }
    game.Destroy(building.gameObject());
    Frames(1);
  }
  // Counted once over the log of the whole loop, so a model without stages in any of the nine
  // templates fails here.
  EXPECT_EQ(LinesWith("model has no states"), 0);
}

TEST_F(ShippedBuildings, TheEffectAndItemTemplatesLoad) {
  for (const char* name : {"Effect_BuildingComplete", "Effect_BuildingUpgrade", "UI_WorldResourceItem"}) {
    // Loading reports problems into this list, and its first entry becomes the failure message.
    std::vector<std::string> errors;
    EXPECT_TRUE(game.scenes().LoadTemplate(name, errors)) << name << ": " << (errors.empty() ? "" : errors.front());
  }
}

TEST_F(ShippedBuildings, TheSmithySellsToolsWeaponAndArmourThroughAWiredPopup) {
  using enum PlayerItemType;
  GameObject* source = game.scenes().Template("Building_Smithy");
  ASSERT_TRUE(source);
  // Read from the template itself, so these checks cover the stored links and values and not
  // anything set up at run time.
  const auto* station = source->GetComponent<BuildingItemUpgradeModule>();
  ASSERT_TRUE(station);
  EXPECT_EQ(station->buildingName, "Smithy");
  // The vectors are compared in order, so rearranging the smithy's items fails here as well as
  // adding or removing one.
  EXPECT_EQ(station->availableTypes, (std::vector<PlayerItemType>{TreeTool, StoneTool, WeaponMelee, BodyArmor, Helmet, Boots}));
  ASSERT_TRUE(station->templatePopup);
  const auto* popup = station->templatePopup->GetComponent<UIWPopupItemUpgrade>();
  ASSERT_TRUE(popup);
  EXPECT_FLOAT_EQ(popup->maxDistance, 7);
  EXPECT_TRUE(popup->itemsParent && popup->header && popup->textHeader && popup->closeButton);
  ASSERT_TRUE(popup->rowTemplate);
  const UIWPopupItemUpgradeItem& row = *popup->rowTemplate;
  EXPECT_TRUE(row.imageToolIcon && row.textToolName && row.textCurrentLevel1 && row.textCurrentLevel2);
  EXPECT_TRUE(row.resourcesTab && row.buttonUpgrade && row.buttonUpgradeFree);
  // A row has three stat lines, and each must have its name, current value and next value
  // connected.
  EXPECT_EQ(row.itemStatBonuses.size(), 3u);
  for (const auto& line : row.itemStatBonuses)
    EXPECT_TRUE(line && line->textStat && line->textValueCurrent && line->textValueNext);
}

}  // namespace
}  // namespace isle::test

namespace isle::test {
namespace {

// A shipped site's zone pays where its disc is drawn: a player body (the shipped capsule) whose
// feet stand just inside the disc's rim pays, one just outside does not, from the side, from
// the corner of the trigger's square and from the front.
TEST_F(ShippedBuildings, AZonePaysOnItsDrawnDiscAndNotBesideIt) {
  struct Case {
    float inside;  // metres from the rim: + inside the disc, - outside
    float angle;   // degrees around the zone's centre
    bool pays;
  };
  // The pairs at 0 and 45 degrees differ by 10 cm across the rim. At 45 degrees a point just
  // outside the disc still lies inside the square around it, so a zone that tested the square
  // would wrongly pay there.
  const Case cases[] = {{0.05f, 0, true},   {-0.05f, 0, false}, {0.05f, 45, true},
                        {-0.05f, 45, false}, {0.05f, 180, true}, {-0.3f, 90, false}};
  for (const char* name : {"Building_Sawmill", "Cloud_Small"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << name << " rim " << c.inside << " at " << c.angle);
      BuildingBase& site = *game.Instantiate(*game.scenes().Template(name)).GetComponent<BuildingBase>();
      // The site stands away from the origin, so the builder has to be placed from the disc's
      // world position.
      site.transform().SetPosition({20, 0, 0});
      Settle();
      BuildingZone& zone = *site.buildingZone;
      const CylinderShape* disc = zone.modelObject->GetComponent<CylinderShape>();
      ASSERT_TRUE(disc);
      const float drawn = disc->radius;
      EXPECT_FLOAT_EQ(zone.payRadius, drawn) << "the paying disc is the drawn one";
      const Vec3 centre = zone.modelObject->transform().position();
      // A positive inside shortens the distance from the centre: 0.05 puts the feet 5 cm within
      // the rim and -0.05 puts them 5 cm beyond it. Angle 0 points along +z and 90 along +x, hence
      // sine for x and cosine for z.
      const float r = drawn - c.inside, a = c.angle * 3.14159265f / 180;
      PlayerBuildModule& builder = Builder(site.ResourcesCopy(), {centre.x + r * std::sin(a), 0, centre.z + r * std::cos(a)});
      builder.gameObject().AddComponent<Rigidbody>();
      auto& body = builder.gameObject().AddComponent<CapsuleCollider>();
      // With a radius of 0.4 the capsule still reaches over the rim when its feet are 0.05 or even
      // 0.3 outside, so touching the disc must not be enough to pay. Half the height equals the
      // centre's 0.9, which puts the bottom of the capsule at the feet.
      body.SetRadius(0.4f);
      body.SetHeight(1.8f);
      body.SetCenter({0, 0.9f, 0});
      // The builder carries the site's full price, so any payment within the 20 frames lowers this
      // total.
      const int before = inventory->TotalAmount();
      Frames(20);
      EXPECT_EQ(inventory->TotalAmount() < before, c.pays);
      // Both go before the next case; a builder left behind could pay into the next site, which is
      // put at the same place.
      game.Destroy(builder.gameObject());
      game.Destroy(site.gameObject());
      Frames(2);
    }
  }
}

}  // namespace
}  // namespace isle::test

// The main level's living world as shipped: the ambience zones and the loops they name, the
// footstep areas, the player's foot detector, the wood's gate wired to the fourth cloud, the
// mills' wheels and the swaying scenery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "audio/AudioManager.h"
#include "audio/Footsteps.h"
#include "audio/PlaySurroudings.h"
#include "audio/SmoothSurroudings.h"
#include "buildings/BuildingBase.h"
#include "buildings/BuildingItemUpgradeModule.h"
#include "buildings/BuildingUpgradeModule.h"
#include "frame/base/TagManager.h"
#include "frame/level/BuildingCannonModule.h"
#include "frame/level/FactoryWheels.h"
#include "frame/level/Gate.h"
#include "frame/level/OffsetAnimation.h"
#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "player/Player.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "save/level/GameLevelSave.h"
#include "main_level.h"
#include "triggers/actions/TriggerActions.h"

namespace isle {
namespace {

// The shipped main level loaded headless (tests/app/main_level.h).
using ShippedLevel = main_level::MainLevel;

TEST(Map1World, AmbienceZonesAndFootstepAreasNameLoopsTheLevelDefines) {
  ShippedLevel level;
  ASSERT_TRUE(level.loaded);
  AudioManager* audio = AudioManager::instance(level.game);
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(SmoothSurroudings::Of(level.game), nullptr);
  std::set<std::string> loops, steps;
  for (PlaySurroudings* zone : level.game.FindObjectsOfType<PlaySurroudings>(true)) {
    loops.insert(zone->_nextSound);
    Collider* volume = zone->GetComponent<Collider>();
    ASSERT_NE(volume, nullptr) << zone->gameObject().name();
    EXPECT_TRUE(volume->isTrigger()) << zone->gameObject().name();
  }
  for (CustomFootstepSound* area : level.game.FindObjectsOfType<CustomFootstepSound>(true)) {
    steps.insert(area->soundToPlay);
    ASSERT_NE(area->GetComponent<Collider>(), nullptr) << area->gameObject().name();
  }
  EXPECT_EQ(loops, (std::set<std::string>{"surr_sea", "surr_forest", "surr_meadow", "surr_wind", "surr_lair",
                                         "surr_marsh", "surr_snow", "surr_cave"}));
  EXPECT_EQ(steps, (std::set<std::string>{"steps_sand", "steps_stone", "steps_wood", "steps_snow"}));
  for (const std::string& name : loops) {
    ASSERT_NE(audio->Source(name), nullptr) << name;
    EXPECT_TRUE(audio->Source(name)->loop) << name;
  }
  for (const std::string& name : steps) EXPECT_NE(audio->Source(name), nullptr) << name;

  // Zones and areas hear the player's layer only: the trees, rocks, monsters and building zones
  // inside them never pair with them.
  for (PlaySurroudings* zone : level.game.FindObjectsOfType<PlaySurroudings>(true))
    EXPECT_EQ(zone->gameObject().layer(), TagManager::LayerPlayerZone);
  for (CustomFootstepSound* area : level.game.FindObjectsOfType<CustomFootstepSound>(true))
    EXPECT_EQ(area->gameObject().layer(), TagManager::LayerPlayerZone);
  for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer) {
    EXPECT_EQ(Physics::LayersCollide(level.game, TagManager::LayerPlayerZone, layer), layer == 0) << layer;
    EXPECT_EQ(Physics::LayersCollide(level.game, TagManager::LayerFootstep, layer),
              layer == TagManager::LayerWorldSurface) << layer;
  }

  std::vector<FootstepDefinition*> feet = level.game.FindObjectsOfType<FootstepDefinition>();
  ASSERT_EQ(feet.size(), 1u);
  EXPECT_EQ(feet[0]->gameObject().layer(), TagManager::LayerFootstep);
  EXPECT_EQ(feet[0]->sound, "steps_grass") << "the start stands on the grass";
  EXPECT_EQ(audio->footstepSound, "steps_grass");
}

TEST(Map1World, TheWoodsGateOpensWithTheFourthCloudAndTheMillsHaveWheels) {
  ShippedLevel level;
  ASSERT_TRUE(level.loaded);
  std::vector<AO_Gate*> gates = level.game.FindObjectsOfType<AO_Gate>();
  ASSERT_EQ(gates.size(), 1u);
  AO_Gate& gate = *gates[0];
  ASSERT_TRUE(gate.gateCollider);
  EXPECT_FALSE(gate.opened);
  EXPECT_TRUE(gate.gateCollider->activeSelf());
  GameObject* holder = level.game.Find("Level/Triggers/On Cloud Quarry Open");
  ASSERT_NE(holder, nullptr);
  TriggerCustomEvent* call = holder->GetComponent<TriggerCustomEvent>();
  ASSERT_NE(call, nullptr);
  TriggerBase::UseHolder(holder, TriggerUseType::Activate);
  EXPECT_TRUE(gate.opened);
  EXPECT_FALSE(gate.gateCollider->activeSelf());

  std::set<std::string> mills;
  for (FactoryWheels* w : level.game.FindObjectsOfType<FactoryWheels>()) {
    ASSERT_TRUE(w->factory) << w->gameObject().name();
    mills.insert(w->factory->name());
    ASSERT_FALSE(w->wheels.empty());
    for (auto& wheel : w->wheels) EXPECT_TRUE(wheel) << w->gameObject().name();
    EXPECT_FALSE(w->Turning()) << "no mill is in service at the start";
  }
  EXPECT_EQ(mills, (std::set<std::string>{"Sawmill", "Stonecutter"}));

  std::vector<OffsetAnimation*> groups = level.game.FindObjectsOfType<OffsetAnimation>();
  EXPECT_GE(groups.size(), 2u);
  for (OffsetAnimation* g : groups)
    EXPECT_GE(g->gameObject().GetComponentsInChildren<Animator>(true).size(), 3u) << g->gameObject().name();
}

// The cannon on the troll's island wakes with the wood, and its barrel is turned on the troll.
TEST(Map1World, TheLairsCannonIsWiredAndAimedAtTheTroll) {
  ShippedLevel level;
  ASSERT_TRUE(level.loaded);
  GameObject* root = level.game.Find("Level");
  ASSERT_NE(root, nullptr);
  std::vector<BuildingCannonModule*> cannons = root->GetComponentsInChildren<BuildingCannonModule>(true);
  ASSERT_EQ(cannons.size(), 1u);
  BuildingCannonModule& cannon = *cannons[0];
  EXPECT_FALSE(cannon.gameObject().activeInHierarchy()) << "asleep until the fourth cloud opens";
  ASSERT_TRUE(cannon.templateMissile && cannon.cannonScript && cannon.shootingPoint);
  EXPECT_EQ(cannon.unitTeam, UnitTeam::Player);
  std::vector<UnitBase*> units = root->GetComponentsInChildren<UnitBase>(true);
  auto troll = std::find_if(units.begin(), units.end(), [](UnitBase* u) { return u->gameObject().name() == "Troll"; });
  ASSERT_NE(troll, units.end());
  Vec3 aim = cannon.transform().rotation() * Vec3{0, 0, 1};
  Vec3 toTroll = (*troll)->transform().position() - cannon.transform().position();
  toTroll.y = 0;
  const float cosine = (aim.x * toTroll.x + aim.z * toTroll.z) / std::sqrt(toTroll.x * toTroll.x + toTroll.z * toTroll.z);
  EXPECT_GT(cosine, 0.98f) << "within about 11 degrees of the troll";
}

// A building kind placed twice (the marsh's sawmill, the ridge's stonecutter, the hollow's paper
// mill, the lair's forge) goes by its own name in every tier and at its station's window: its
// reports, its quest and its upgrades name it and not the first of its kind.
TEST(Map1World, ABuildingOfAKindPlacedTwiceGoesByItsOwnNameInEveryTier) {
  ShippedLevel level;
  ASSERT_TRUE(level.loaded);
  GameObject* root = level.game.Find("Level");
  ASSERT_NE(root, nullptr);
  std::set<std::string> names;
  size_t tiered = 0, stations = 0;
  for (BuildingBase* building : root->GetComponentsInChildren<BuildingBase>(true)) {
    const std::string& name = building->BuildingName();
    if (BuildingUpgradeModule* upgrades = building->GetComponent<BuildingUpgradeModule>()) {
      const std::vector<BuildingTier> tiers = upgrades->BuildingTiers();
      ASSERT_FALSE(tiers.empty()) << name;
      ++tiered;
      EXPECT_EQ(tiers[0].buildingName, name);
      for (size_t i = 1; i < tiers.size(); ++i) {
        EXPECT_TRUE(names.insert(tiers[i].buildingName).second) << tiers[i].buildingName << " names two buildings";
      }
    }
    if (BuildingItemUpgradeModule* station = building->GetComponent<BuildingItemUpgradeModule>()) {
      ++stations;
      EXPECT_EQ(station->buildingName, name) << "the station's window header";
    }
  }
  EXPECT_EQ(tiered, 8u) << "two each of the sawmill, the stonecutter, the paper mill and the storage";
  EXPECT_EQ(stations, 2u) << "the smithy and the lair's forge";
}

// The character walked from the start down onto the strand: the footsteps turn to sand and the
// ambience to the waves once it is on the sand.
TEST(Map1World, WalkingOntoTheStrandBringsSandyStepsAndTheWaves) {
  ShippedLevel level;
  ASSERT_TRUE(level.loaded);
  for (int i = 0; i < 60 * 7; ++i) level.game.Frame(1.0 / 60);  // the ambience is up
  Player* player = Player::Instanse(level.game);
  ASSERT_NE(player, nullptr);
  AudioManager& audio = *AudioManager::instance(level.game);
  SmoothSurroudings& ambience = *SmoothSurroudings::Of(level.game);
  EXPECT_EQ(ambience.soundPlaying, "surr_forest");
  Input::Of(level.game).KeyDown(Key::S);
  float z = 0;
  for (int i = 0; i < 60 * 3 && (z = player->transform().position().z) > -13.0f; ++i) {
    if (z > -11.0f) {
      EXPECT_EQ(audio.footstepSound, "steps_grass") << z;
    }
    Input::Of(level.game).BeginFrame();
    level.game.Frame(1.0 / 60);
  }
  Input::Of(level.game).KeyUp(Key::S);
  ASSERT_LT(z, -13.0f) << "the walk reached the strand";
  EXPECT_EQ(audio.footstepSound, "steps_sand");
  for (int i = 0; i < 60 * 5; ++i) {
    Input::Of(level.game).BeginFrame();
    level.game.Frame(1.0 / 60);
  }
  EXPECT_EQ(ambience.soundPlaying, "surr_sea");
  EXPECT_TRUE(audio.Source("surr_sea")->isPlaying());
  EXPECT_FALSE(audio.Source("surr_forest")->isPlaying());
}

// A restart with the fourth cloud open finds the gate open: the restored cloud fires its holder
// again, so the way into the wood is never shut behind a cloud that is gone.
TEST(Map1World, TheWoodsGateIsOpenAfterARestartWithTheFourthCloudOpen) {
  std::string stored;
  {
    ShippedLevel first;
    ASSERT_TRUE(first.loaded);
    BuildingBase* cloud = nullptr;
    for (BuildingBase* b : first.game.FindObjectsOfType<BuildingBase>(true))
      if (b->gameObject().name() == "Cloud Quarry") cloud = b;
    ASSERT_NE(cloud, nullptr);
    cloud->SetState(BuildingState::Construction);
    for (ResourceBase r : cloud->ResourcesCopy()) cloud->RemoveAmount(r);
    for (int i = 0; i < 3; ++i) first.game.Frame(1.0 / 60);
    ASSERT_TRUE(first.game.FindObjectsOfType<AO_Gate>()[0]->opened);
    first.game.SendPause(true);
    stored = first.game.prefs().GetString(GameLevelSave::kSaveKey);
  }
  ShippedLevel again(stored);
  ASSERT_TRUE(again.loaded);
  for (int i = 0; i < 30; ++i) again.game.Frame(1.0 / 60);
  AO_Gate& gate = *again.game.FindObjectsOfType<AO_Gate>()[0];
  EXPECT_TRUE(gate.opened);
  EXPECT_FALSE(gate.gateCollider->activeSelf());
}

}  // namespace
}  // namespace isle

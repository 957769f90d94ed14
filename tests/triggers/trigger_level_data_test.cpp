/*
 * Loads a small level from JSON text and checks that its references become working links between a
 * zone, a unit command and two units. The first test raises the zone's enter list by hand and
 * follows the call through the command to the units' state and route. The second copies the
 * command and checks that the route list is duplicated. Both depend on the ids in the scene text
 * matching its refs.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneManager.h"
#include "trigger_fixture.h"
#include "triggers/actions/TriggerActions.h"
#include "triggers/TriggerZoneNew.h"
#include "units/UnitAIModule.h"

namespace isle::trigger_test {
namespace {

// What a level designer writes: a zone whose enter list uses a holder that commands two
// monsters to patrol a route of two points.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "P1", "position": {"x": 0, "y": 0, "z": 5}},
  {"id": 2, "name": "P2", "position": {"x": 5, "y": 0, "z": 5}},
  {"id": 3, "name": "Orc", "components": [{"type": "UnitAIModule", "id": 30, "fields": {"aiState": 1}}]},
  {"id": 4, "name": "Goblin", "components": [{"type": "UnitAIModule", "id": 40}]},
  {"id": 5, "name": "Command", "components": [{"type": "TriggerUnitCommand", "id": 50, "fields": {
      "activated": false, "commandType": 6,
      "units": [{"ref": 30}, {"ref": 40}], "targets": [{"ref": 1}, {"ref": 2}]}}]},
  {"id": 6, "name": "Zone", "components": [{"type": "TriggerZoneNew", "id": 60, "fields": {
      "TagFilterArray": ["Player"],
      "OnEnter": {"calls": [{"target": {"ref": 50}, "method": "UseHolder", "argument": "Execute"}]}}}],
   "children": [{"name": "TriggerZoneCore", "children": [{"name": "Model"}, {"name": "Trigger"}]}]}
]})";

TEST_F(TriggerTest, LevelDataWiresAZoneToAUnitCommand) {
  // The fixture keeps the log quiet but captures it, so the loader's messages are printed here if
  // loading fails.
  ASSERT_TRUE(game.scenes().LoadFromText("Level", kScene, "level.json")) << ::testing::PrintToString(LogTexts());
  auto* zone = game.FindObjectOfType<TriggerZoneNew>();
  auto* command = game.FindObjectOfType<TriggerUnitCommand>();
  ASSERT_TRUE(zone && command);
  ASSERT_EQ(command->targets->size(), 2u);
  // The refs must keep their written order, since the list serves as the patrol route.
  EXPECT_EQ((*command->targets)[1]->name(), "P2");
  ASSERT_EQ(command->units.size(), 2u);
  // As loaded: at its start of play a unit without its modules stands idle.
  EXPECT_EQ(command->units[0]->aiState, UnitAIState::Sleep);
  Frames(1);

  // Raises the list directly, so no body has to enter. Its one call sends UseHolder with "Execute"
  // to the command, which then orders both units.
  zone->OnEnter.Invoke(game.log(), zone->name());
  for (const auto& unit : command->units) {
    EXPECT_EQ(unit->aiState, UnitAIState::Patrol) << unit->name();
    // Compares addresses: the units share the command's own list and hold no copies of it.
    EXPECT_EQ(unit->patrolPoints.get(), command->targets.get());
  }
}

TEST_F(TriggerTest, ACopiedCommandGetsARouteOfItsOwn) {
  ASSERT_TRUE(game.scenes().LoadFromText("Level", kScene, "level.json"));
  auto* command = game.FindObjectOfType<TriggerUnitCommand>();
  ASSERT_NE(command, nullptr);
  auto& copy = game.Instantiate(*command);
  EXPECT_NE(copy.targets.get(), command->targets.get());
  // The lists are separate, yet their entries are equal, so both routes lead through the same
  // points.
  EXPECT_EQ(*copy.targets, *command->targets);
}

}  // namespace
}  // namespace isle::trigger_test

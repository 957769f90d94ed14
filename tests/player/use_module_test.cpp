/*
 * Loads a small scene from text and moves the player's body through a trigger zone to see both
 * ends of the use module work. The whole chain runs as in a level: physics reports the overlap,
 * the zone activates its holders, and a switcher turns the lamp on or off. The lamp's active state
 * is the only thing observed.
 */
#include <gtest/gtest.h>

#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"

namespace isle {
namespace {

// The player's body walking into and out of a level trigger zone: the zone's enter holders are
// activated on the way in (switching the lamp off), its exit holders on the way out (on again).
TEST(PlayerUseModule, WalkingIntoAndOutOfATriggerZoneUsesItsEnterAndExitHolders) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  // Objects refer to each other by id: the zone enters through 3, which turns lamp 1 off, and
  // leaves through 2, which turns it on. The zone's box is 2 wide around x = 10, so it covers 9 to
  // 11, while the player's sphere of radius 0.5 starts at the origin, well outside.
  std::string scene = R"({"objects": [
    {"id": 1, "name": "Lamp"},
    {"id": 2, "name": "LightsOn", "components": [{"type": "TriggerObjectSwitcher",
      "fields": {"activated": false, "activateObjects": [{"ref": 1}]}}]},
    {"id": 3, "name": "LightsOff", "components": [{"type": "TriggerObjectSwitcher",
      "fields": {"activated": false, "deactivateObjects": [{"ref": 1}]}}]},
    {"name": "Zone", "position": {"x": 10, "y": 0, "z": 0}, "components": [
      {"type": "Rigidbody"},
      {"type": "TriggerZone", "fields": {"onEnterActivateTriggers": [{"ref": 3}], "onExitActivateTriggers": [{"ref": 2}]}}],
     "children": [{"name": "TriggerZoneCore", "children": [{"name": "Model"},
       {"name": "Trigger", "tag": "TriggerZone", "layer": 7, "components": [
         {"type": "BoxCollider", "fields": {"isTrigger": true, "size": {"x": 2, "y": 2, "z": 2}}}]}]}]},
    {"name": "Player", "tag": "Player", "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.5}},
      {"type": "UnitBase", "fields": {"unitStatsDefault": {"health": 100}}}, {"type": "PlayerUseModule"}]}]})";
  ASSERT_TRUE(game.scenes().LoadFromText("Use", scene, "use.json"))
      << (game.scenes().errors().empty() ? "" : game.scenes().errors().front());
  auto frames = [&](int n) { for (int i = 0; i < n; ++i) game.Frame(1.0 / 60); };
  GameObject* lamp = game.Find("Lamp");
  GameObject* player = game.Find("Player");
  ASSERT_NE(lamp, nullptr);
  // The lamp must still be lit after the scene has started, which shows that neither switcher acts
  // before it is activated.
  frames(2);
  EXPECT_TRUE(lamp->activeSelf());
  // Placed straight into the middle of the zone; the frames that follow let physics notice the
  // overlap and the holders react.
  player->transform().SetPosition({10, 0, 0});
  frames(3);
  EXPECT_FALSE(lamp->activeSelf()) << "entering used the enter holders";
  player->transform().SetPosition({0, 0, 0});
  frames(3);
  EXPECT_TRUE(lamp->activeSelf()) << "leaving used the exit holders";
}

}  // namespace
}  // namespace isle

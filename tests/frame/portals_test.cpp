/*
 * Sends a player through two portals that lead to each other, to show that one jump blocks the way
 * back for a time and that the block then ends.
 */
#include <gtest/gtest.h>

#include "frame/level/Portals.h"
#include "platform/core/Game.h"
#include "platform/physics/Collider.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(Portal, AJumpBlocksEveryPortalForFiveSeconds) {
  Game game;
  game.CreateObject("Level").AddComponent<PublicValues>();
  GameObject& exitA = game.CreateObject("ExitA");
  exitA.transform().SetPosition({50, 0, 0});
  GameObject& exitB = game.CreateObject("ExitB");
  exitB.transform().SetPosition({0, 0, 0});
  auto portal = [&](Vec3 at, GameObject& exit) {
    GameObject& p = game.CreateObject("Portal");
    p.transform().SetPosition(at);
    p.AddComponent<SphereCollider>().SetTrigger(true);
    p.AddComponent<Portal>().portalExit = Handle<GameObject>(&exit);
  };
  portal({0, 0, 0}, exitA);   // sends to the second portal's place
  portal({50, 0, 0}, exitB);  // and back
  GameObject& player = game.CreateObject("Player");
  player.SetTag("Player");
  player.AddComponent<Rigidbody>();
  player.AddComponent<SphereCollider>();
  // Standing in the first portal, the player lands inside the second one; without the shared block
  // it would be sent back during this same second.
  player.transform().SetPosition({0, 0, 0});
  for (int i = 0; i < 60; ++i) game.Frame(kStep);
  EXPECT_EQ(player.transform().position(), Vec3(50, 0, 0)) << "one jump, not straight back";
  // Waiting outside both portals brings the time since the jump to about 6 s, past the 5 s block,
  // before the player enters the second portal.
  player.transform().SetPosition({20, 0, 0});
  for (int i = 0; i < 300; ++i) game.Frame(kStep);
  player.transform().SetPosition({50, 0, 0});
  for (int i = 0; i < 10; ++i) game.Frame(kStep);
  EXPECT_EQ(player.transform().position(), Vec3(0, 0, 0)) << "works again after 5 s";
}

}  // namespace
}  // namespace isle

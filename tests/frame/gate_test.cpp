#include <gtest/gtest.h>

#include "frame/level/Gate.h"
#include "platform/core/Game.h"

namespace isle {
namespace {

TEST(AO_Gate, ClosesItselfAfterItsCooldownOnlyWhenAsked) {
  for (bool closeAfterTime : {true, false}) {
    Game game;
    game.log().SetQuiet(true);
    GameObject& blocker = game.CreateObject("Blocker");
    AO_Gate& gate = game.CreateObject("Gate").AddComponent<AO_Gate>();
    gate.gateCollider = Handle<GameObject>(&blocker);
    gate.closeAfterTime = closeAfterTime;
    gate.Open();
    EXPECT_FALSE(blocker.activeSelf());
    game.SetFixedDeltaTime(1);
    for (int i = 0; i < 179 * 10; ++i) game.Frame(0.1);
    EXPECT_TRUE(gate.opened);
    for (int i = 0; i < 20; ++i) game.Frame(0.1);
    EXPECT_EQ(gate.opened, !closeAfterTime);
    EXPECT_EQ(blocker.activeSelf(), closeAfterTime);
  }
}

}  // namespace
}  // namespace isle

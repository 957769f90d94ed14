#include <cmath>

#include "platform/graphics/MeshShapes.h"
#include "platform/graphics/Outline.h"
#include "player_fixture.h"

namespace isle::testing {
namespace {

using enum ResourceGatherType;

// The reach counts from the surface of the target's solid body, measured flat: the fixture's
// gathering range is 2, so a trunk of radius 0.3 is reached from 2.3 of its axis and a stone of
// radius 0.7 from 2.7 of its centre, also when it stands a metre higher or lower.
TEST(GatherReach, ATargetIsReachedFromItsSolidSurfaceMeasuredFlat) {
  struct Case {
    ResourceGatherType kind;
    float solid;   // radius of the solid body (0: none, measured to the origin)
    float ahead;   // metres from the character to the target's axis
    float height;  // the target's ground above the character's
    bool reached;
  };
  const Case cases[] = {
      {Tree, 0.3f, 2.25f, 0, true},   {Tree, 0.3f, 2.4f, 0, false},  {Stone, 0.7f, 2.65f, 0, true},
      {Stone, 0.7f, 2.8f, 0, false},  {Stone, 0.7f, 2.6f, 1, true},  {Stone, 0.7f, 2.6f, -0.5f, true},
      {Tree, 0, 1.95f, 0, true},      {Tree, 0, 2.1f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.kind == Tree ? "tree" : "stone") << " solid " << c.solid << " at "
                                      << c.ahead << " up " << c.height);
    PlayerLevel level;
    level.Resource({0, c.height, c.ahead}, c.kind, 100, "Target", c.solid);
    EXPECT_EQ(level.UntilBusy(12), c.reached);
  }
}

Color ColourOf(ResourceObjectBase& r) {
  return r.transform().Find("ResourceCore/Model/Bark")->gameObject().GetComponent<BoxShape>()->color;
}

ResourceObjectBase& PaintedTree(PlayerLevel& level, Vec3 at, int health) {
  ResourceObjectBase& tree = level.Resource(at, Tree, health, "Tree", 0.3f);
  GameObject& bark = level.game.CreateObject("Bark", tree.transform().Find("ResourceCore/Model"));
  bark.AddComponent<BoxShape>().color = Color{0.2f, 0.5f, 0.2f, 1};
  return tree;
}

TEST(GatherReach, TheWorkedTargetGlowsUntilItIsFelledThenTheNextOneDoes) {
  PlayerLevel level;
  level.SetGatherStats({5, 2, 1, 5, 2, 1});
  ResourceObjectBase& first = PaintedTree(level, {0, 0, 1}, 5);
  const Color plain = ColourOf(first);
  ASSERT_TRUE(level.UntilBusy());
  EXPECT_EQ(level.gather->Highlighted(), &first);
  ASSERT_NE(first.GetComponent<Outline>(), nullptr);
  EXPECT_TRUE(first.GetComponent<Outline>()->FrontRendering());
  EXPECT_FALSE(ColourOf(first) == plain) << "the glow shows on the model";

  level.Seconds(1.5);  // one swing of 5 fells it
  ASSERT_FALSE(first.isActive);
  EXPECT_EQ(level.gather->Highlighted(), nullptr);
  EXPECT_FALSE(first.GetComponent<Outline>()->FrontRendering());
  EXPECT_TRUE(ColourOf(first) == plain) << "the felled tree gets its own colours back";

  ResourceObjectBase& second = PaintedTree(level, {0.5f, 0, 1.2f}, 50);
  ASSERT_TRUE(level.UntilBusy());
  EXPECT_EQ(level.gather->Highlighted(), &second);
  EXPECT_FALSE(first.GetComponent<Outline>()->FrontRendering());
}

TEST(GatherReach, WalkingOutOfReachSwitchesTheGlowOff) {
  PlayerLevel level;
  ResourceObjectBase& tree = PaintedTree(level, {0, 0, 1}, 100);
  ASSERT_TRUE(level.UntilBusy());
  ASSERT_TRUE(tree.GetComponent<Outline>()->FrontRendering());
  level.player->transform().SetPosition({0, 0, -6});
  level.Seconds(1.5);  // the swing ends; the next search finds nothing
  EXPECT_FALSE(level.gather->IsGathering());
  EXPECT_EQ(level.gather->Highlighted(), nullptr);
  EXPECT_FALSE(tree.GetComponent<Outline>()->FrontRendering());
}

}  // namespace
}  // namespace isle::testing

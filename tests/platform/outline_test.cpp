/*
 * Checks that an outline tints the parts of a model while it is on and gives them their own
 * colours back when it is switched off. The fixture builds a three-level model with known colours
 * and one outline on its root; the tests toggle that outline with SetFrontRendering and compare
 * the colours held by the shapes.
 */
#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshShapes.h"
#include "platform/graphics/Outline.h"

namespace isle {
namespace {

// A model of two parts (one with a vertical tint) on a child and a grandchild of the outlined
// object, which has a part of its own.
class OutlineTest : public ::testing::Test {
 protected:
  OutlineTest() {
    GameObject& root = game.CreateObject("Sword");
    own = &root.AddComponent<BoxShape>();
    own->color = Color{0.2f, 0.2f, 0.2f, 1};
    GameObject& blade = game.CreateObject("Blade", &root.transform());
    tinted = &blade.AddComponent<CylinderShape>();
    tinted->color = Color{0, 0, 1, 1};
    tinted->topColor = Color{0, 1, 0, 1};
    deep = &game.CreateObject("Tip", &blade.transform()).AddComponent<ConeShape>();
    deep->color = Color{1, 1, 1, 1};
    outline = &root.AddComponent<Outline>();
    outline->color = Color{1, 0, 0, 1};
    // Half strength puts a lit colour midway between the part and the outline: red of the root's
    // box becomes (0.2 + 1) / 2 = 0.6.
    outline->strength = 0.5f;
  }
  Game game;
  BoxShape* own = nullptr;
  CylinderShape* tinted = nullptr;
  ConeShape* deep = nullptr;
  Outline* outline = nullptr;
};

TEST_F(OutlineTest, SwitchingOnTintsEveryPartAndOffRestoresThem) {
  struct Case {
    MeshShape* shape;
    Color lit;
  };
  const Case cases[] = {{own, Color{0.6f, 0.1f, 0.1f, 1}}, {tinted, Color{0.5f, 0, 0.5f, 1}},
                        {deep, Color{1, 0.5f, 0.5f, 1}}};
  std::vector<Color> before;
  for (const Case& c : cases) before.push_back(c.shape->color);
  // The second round would show a restore that left something behind and shifted the next tint.
  for (int round = 0; round < 2; ++round) {
    outline->SetFrontRendering(true);
    outline->SetFrontRendering(true);  // no double tint
    EXPECT_TRUE(outline->FrontRendering());
    for (const Case& c : cases) {
      EXPECT_NEAR(c.shape->color.r, c.lit.r, 1e-5) << c.shape->name();
      EXPECT_NEAR(c.shape->color.g, c.lit.g, 1e-5) << c.shape->name();
      EXPECT_NEAR(c.shape->color.b, c.lit.b, 1e-5) << c.shape->name();
    }
    ASSERT_TRUE(tinted->topColor);
    EXPECT_NEAR(tinted->topColor->g, 0.5f, 1e-5) << "the top of a tinted part glows too";
    outline->SetFrontRendering(false);
    EXPECT_FALSE(outline->FrontRendering());
    // Exact equality, unlike the near checks above: undoing the tint by arithmetic could miss by a
    // rounding error.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].shape->color, before[i]);
    EXPECT_EQ(tinted->topColor, (Color{0, 1, 0, 1}));
  }
}

TEST_F(OutlineTest, APartDestroyedWhileLitIsSkippedOnRestore) {
  outline->SetFrontRendering(true);
  // The deep pointer must not be used once its object is gone, so the last check reads a surviving
  // part.
  game.Destroy(deep->gameObject());
  game.Frame(1.0 / 60);
  outline->SetFrontRendering(false);
  EXPECT_EQ(own->color, (Color{0.2f, 0.2f, 0.2f, 1}));
}

}  // namespace
}  // namespace isle

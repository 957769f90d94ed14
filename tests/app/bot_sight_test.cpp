// What the autoplay bot finds on the screen: a button is only there for it where a finger would
// press it, so a popup under an open window is not tapped again and again.
#include <functional>

#include "../platform/ui_fixture.h"
#include "app/AutoplayBotSight.h"

namespace isle::test {
namespace {

TEST(BotSight, AButtonIsFoundOnlyWhereATouchWouldPressIt) {
  struct Case {
    const char* what;
    std::function<void(UIWorld&, Button&)> setup;
    bool found;
  } cases[] = {
      {"in plain view", [](UIWorld&, Button&) {}, true},
      {"hidden", [](UIWorld&, Button& b) { b.gameObject().SetActive(false); }, false},
      {"greyed out", [](UIWorld&, Button& b) { b.interactable = false; }, false},
      {"under a window on a higher canvas",
       [](UIWorld& w, Button&) {
         Canvas& window = w.MakeCanvas("Window", 10);
         w.Make("Panel", {0.5f, 0.5f}, {720, 1280}, {}, &window.transform()).gameObject().AddComponent<Image>();
       },
       false},
      {"under a window's panel that lets touches through",
       [](UIWorld& w, Button&) {
         Canvas& window = w.MakeCanvas("Window", 10);
         w.Make("Panel", {0.5f, 0.5f}, {720, 1280}, {}, &window.transform())
             .gameObject()
             .AddComponent<Image>()
             .raycastTarget = false;
       },
       true},
      {"its centre covered by a later image",
       [](UIWorld& w, Button&) { w.Make("Cover", {0.5f, 0.5f}, {50, 50}).gameObject().AddComponent<Image>(); }, false},
  };
  for (const Case& c : cases) {
    UIWorld world;
    RectTransform& rt = world.Make("Button", {0.5f, 0.5f}, {200, 100});  // (260..460, 590..690)
    rt.gameObject().AddComponent<Image>();
    Button& button = rt.gameObject().AddComponent<Button>();
    c.setup(world, button);
    world.Frame();
    Vec2 centre{-1, -1};
    EXPECT_EQ(ScreenCentre(&button, centre), c.found) << c.what;
    if (c.found) {
      EXPECT_NEAR(centre.x, 360, 1e-3f) << c.what;
      EXPECT_NEAR(centre.y, 640, 1e-3f) << c.what;
    }
  }
}

}  // namespace
}  // namespace isle::test

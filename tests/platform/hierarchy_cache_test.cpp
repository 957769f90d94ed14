// The answers the runtime keeps between hierarchy changes (the main camera, a collider's rigid
// body, a UI rect's text, the UI draw list built on demand) against the same answers found
// afresh, through every kind of hierarchy change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "ui_fixture.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Maps null to "none", so a missing answer compares and prints like any other.
std::string NameOf(const Component* c) { return c ? c->gameObject().name() : "none"; }

// Steps are cumulative: each change acts on the state left by the ones before it, so reordering or
// removing one alters what the later ones expect.
struct Step {
  const char* what;
  std::function<void()> change;
  const char* expected;  // name of the expected answer's object, "none" for null
};

TEST(MainCameraCache, FollowsEveryChangeOfTagActivityOrderAndCameras) {
  Game game;
  GameObject& a = game.CreateObject("A");
  a.SetTag("MainCamera");
  Camera& camA = a.AddComponent<Camera>();
  GameObject& b = game.CreateObject("B");
  Camera& camB = b.AddComponent<Camera>();
  GameObject& rig = game.CreateObject("Rig");
  // Captured by reference and filled in by a later step, so the steps after that one see the
  // object it created.
  GameObject* c = nullptr;

  const Step steps[] = {
      {"the only tagged camera", [] {}, "A"},
      {"a second tagged camera after it", [&] { b.SetTag("MainCamera"); }, "A"},
      {"the second moved to the front of the roots", [&] { b.transform().SetSiblingIndex(0); }, "B"},
      {"its camera disabled", [&] { camB.SetEnabled(false); }, "A"},
      {"the first deactivated", [&] { a.SetActive(false); }, "none"},
      {"the second's camera enabled again", [&] { camB.SetEnabled(true); }, "B"},
      {"the second parented under an inactive rig",
       [&] {
         // The rig goes inactive before the move, so it is the re-parenting alone that takes the
         // camera out of play.
         rig.SetActive(false);
         b.transform().SetParent(&rig.transform());
       },
       "none"},
      {"the rig activated", [&] { rig.SetActive(true); }, "B"},
      {"the second destroyed", [&] { game.Destroy(b); }, "none"},
      {"its destruction carried out", [&] { game.Frame(kStep); }, "none"},
      {"the first activated", [&] { a.SetActive(true); }, "A"},
      {"a tagged object without camera in front",
       [&] {
         // Being first among the roots and tagged is not enough. The search has to pass over this
         // object and still find A until a camera is added to it.
         c = &game.CreateObject("C");
         c->SetTag("MainCamera");
         c->transform().SetSiblingIndex(0);
       },
       "A"},
      {"a camera added to it", [&] { c->AddComponent<Camera>(); }, "C"},
      {"it re-tagged", [&] { c->SetTag("Untagged"); }, "A"},
      {"the first's camera destroyed", [&] { game.Destroy(camA); }, "none"},
      {"and carried out", [&] { game.Frame(kStep); }, "none"},
      {"a camera added to the first again", [&] { a.AddComponent<Camera>(); }, "A"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Camera::Main(game);  // the answer before the change is kept
    s.change();
    // The kept answer is compared with a fresh search, then with a fixed name. The second check
    // catches a mistake that both lookups share.
    EXPECT_EQ(Camera::Main(game), Camera::FindMain(game));
    EXPECT_EQ(NameOf(Camera::Main(game)), s.expected);
  }
}

TEST(AttachedRigidbodyCache, FollowsReparentingBodiesAddedAndDestroyedAndActivity) {
  Game game;
  GameObject& body = game.CreateObject("Body");
  body.AddComponent<Rigidbody>();
  GameObject& other = game.CreateObject("Other");
  other.AddComponent<Rigidbody>();
  GameObject& loose = game.CreateObject("Loose");
  GameObject& shape = game.CreateObject("Shape", &body.transform());
  BoxCollider& collider = shape.AddComponent<BoxCollider>();
  // Sits one level below the shape and has no body of its own, so a change higher up must also
  // reach colliders further down.
  GameObject& part = game.CreateObject("Part", &shape.transform());
  SphereCollider& below = part.AddComponent<SphereCollider>();

  // A destroyed body stops counting at once, before the frame that carries the destruction out. A
  // deactivated one still counts, as the step with Loose shows. The last step destroys the parent
  // of the shape and runs no frame after it, since the loop still uses both colliders.
  const Step steps[] = {
      {"under the body", [] {}, "Body"},
      {"re-parented under another body", [&] { shape.transform().SetParent(&other.transform()); }, "Other"},
      {"a body of its own added", [&] { shape.AddComponent<Rigidbody>(); }, "Shape"},
      {"its own body destroyed", [&] { game.Destroy(*shape.GetComponent<Rigidbody>()); }, "Other"},
      {"and carried out", [&] { game.Frame(kStep); }, "Other"},
      {"re-parented under an object without body", [&] { shape.transform().SetParent(&loose.transform()); }, "none"},
      {"that object given a body", [&] { loose.AddComponent<Rigidbody>(); }, "Loose"},
      {"that object deactivated", [&] { loose.SetActive(false); }, "Loose"},
      {"made a root again", [&] { shape.transform().SetParent(nullptr); }, "none"},
      {"parented under the first body again", [&] { shape.transform().SetParent(&body.transform()); }, "Body"},
      {"the first body's object destroyed", [&] { game.Destroy(body); }, "none"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The results are dropped on purpose: asking before the change leaves an answer behind that
    // could go stale. Without these two calls the checks below might be met by a first lookup.
    collider.attachedRigidbody();
    below.attachedRigidbody();
    s.change();
    EXPECT_EQ(collider.attachedRigidbody(), shape.GetComponentInParent<Rigidbody>());
    EXPECT_EQ(below.attachedRigidbody(), part.GetComponentInParent<Rigidbody>());
    EXPECT_EQ(NameOf(collider.attachedRigidbody()), s.expected);
    EXPECT_EQ(below.attachedRigidbody(), collider.attachedRigidbody()) << "a collider below shares it";
  }
}

// A column that fits its texts: a text written straight into the field (no setter) is noticed
// only through the rect's text, so a stale text lookup leaves the column at the old height.
class RectTextCache : public ::testing::Test, public test::UIWorld {
 protected:
  // Builds a column with a fixed width of 200 whose height follows its content. With the child's
  // height controlled and no forced expansion, the column must end up exactly as high as the text
  // in its row prefers, which is what the test compares.
  RectTransform& Column() {
    RectTransform& g = Make("Column", {0, 1}, {200, 10});
    g.SetPivot({0, 1});
    VerticalLayoutGroup& v = g.gameObject().AddComponent<VerticalLayoutGroup>();
    v.childControlWidth = v.childControlHeight = true;
    v.childForceExpandHeight = false;
    g.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return g;
  }
};

TEST_F(RectTextCache, TextsAddedReplacedAndRewrittenResizeTheColumn) {
  RectTransform& column = Column();
  RectTransform& row = Make("Row", {0, 1}, {1, 1}, {}, &column.transform());
  // Lays the row out once while it has no text, so that adding one has to replace an earlier
  // answer of none.
  Frame();
  Text& first = row.gameObject().AddComponent<Text>();
  first.fontSize = 20;
  first.text = "Wood";
  Frame();
  // Copied as a number, because the same Text reports a different height once it is rewritten.
  const float oneLine = first.preferredHeight();
  EXPECT_NEAR(column.rect().height, oneLine, 1e-2f);

  first.text = "Wood and stone and planks and bricks and more wood for the sawmill";
  Frame();
  // Makes sure the text really takes more than one line. If it still fitted on one, the height
  // check that follows would pass even with a stale column.
  EXPECT_GT(first.preferredHeight(), oneLine * 1.5f) << "wraps at 200 units";
  EXPECT_NEAR(column.rect().height, first.preferredHeight(), 1e-2f) << "a rewritten text is noticed";

  game.Destroy(first);
  // Runs the destruction to its end before the replacement is added, so the row does not hold two
  // texts at once.
  Frame();
  Text& second = row.gameObject().AddComponent<Text>();
  second.fontSize = 20;
  second.text = "Stone";
  Frame();
  // The second text is rewritten after a frame has already laid it out, so the column can follow
  // only if the row's lookup now leads to the new component.
  second.text = "Stone and more stone and bricks and planks for the quarry and the tower";
  Frame();
  EXPECT_NEAR(column.rect().height, second.preferredHeight(), 1e-2f) << "a replaced text is noticed";
}

// Two identical screens, one building its draw list after every frame and one only when asked:
// after the same changes, the lists asked for are the same, and taps land the same.
TEST(DrawListOnDemand, EqualsTheListBuiltEachFrame) {
  test::UIWorld eachFrame, onDemand;
  onDemand.ui.SetDrawListEachFrame(false);
  // Holds one screen's own objects and click count, so that the same change can be applied to
  // either screen.
  struct Built {
    Image* image;
    Button* button;
    int clicks = 0;
  };
  auto build = [](test::UIWorld& w, Built& out) {
    RectTransform& panel = w.Make("Panel", {0.5f, 0.5f}, {400, 400});
    panel.gameObject().AddComponent<Image>();
    RectTransform& b = w.Make("Button", {0.5f, 0.5f}, {200, 100}, {0, 50}, &panel.transform());
    out.image = &b.gameObject().AddComponent<Image>();
    out.button = &b.gameObject().AddComponent<Button>();
    // The listener keeps a reference to the caller's Built, which therefore has to stay alive and
    // in place for as long as taps are sent.
    out.button->onClick.Add([&out] { ++out.clicks; });
    w.Make("Hidden", {0.5f, 0.5f}, {50, 50}, {}, &panel.transform()).gameObject().AddComponent<Image>();
  };
  Built a, b;
  build(eachFrame, a);
  build(onDemand, b);
  auto same = [&](const char* what) {
    SCOPED_TRACE(what);
    const std::vector<UIDrawItem>& x = eachFrame.ui.DrawList();
    const std::vector<UIDrawItem>& y = onDemand.ui.DrawList();
    // A fatal check inside a lambda leaves just the lambda. That is enough to keep the loop from
    // reading past the shorter list, and the remaining changes still run.
    ASSERT_EQ(x.size(), y.size());
    for (size_t i = 0; i < x.size(); ++i) {
      // Names are compared because the two screens own different objects, so their pointers could
      // not match.
      EXPECT_EQ(x[i].graphic->gameObject().name(), y[i].graphic->gameObject().name());
      EXPECT_EQ(x[i].color.r, y[i].color.r);
      EXPECT_EQ(x[i].color.a, y[i].color.a);
      test::ExpectRect(x[i].screenBounds, y[i].screenBounds);
    }
  };
  // Each change receives the world and its objects as arguments instead of capturing them, which
  // guarantees that both screens go through the same code. The changes pile up from entry to
  // entry.
  const std::vector<std::pair<const char*, std::function<void(test::UIWorld&, Built&)>>> changes = {
      {"first frame", [](test::UIWorld&, Built&) {}},
      {"a colour written", [](test::UIWorld&, Built& o) { o.image->color = {1, 0, 0, 1}; }},
      {"a graphic disabled", [](test::UIWorld&, Built& o) { o.image->SetEnabled(false); }},
      {"enabled again", [](test::UIWorld&, Built& o) { o.image->SetEnabled(true); }},
      {"moved", [](test::UIWorld&, Built& o) {
         // The button goes from {0, 50} to {40, -30}, 80 units down. That is more than half its
         // height of 100, so the point that was its centre is no longer on it.
         o.image->GetComponent<RectTransform>()->SetAnchoredPosition({40, -30});
       }},
      {"a group fades the panel", [](test::UIWorld& w, Built&) {
         w.game.Find("Canvas/Panel")->AddComponent<CanvasGroup>().alpha = 0.5f;
       }},
      {"an object destroyed", [](test::UIWorld& w, Built&) { w.game.Destroy(*w.game.Find("Canvas/Panel/Hidden")); }},
  };
  for (const auto& [what, change] : changes) {
    change(eachFrame, a);
    change(onDemand, b);
    eachFrame.Frame();
    onDemand.Frame();
    same(what);
    eachFrame.Tap({360, 690});
    onDemand.Tap({360, 690});
    EXPECT_EQ(a.clicks, b.clicks) << what;
  }
  // Equal counts would also hold if no tap had hit anything, so at least one click must have
  // arrived.
  EXPECT_GT(b.clicks, 0);
}

}  // namespace
}  // namespace isle

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SceneComponents.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {
namespace {

struct Marker : Component {};
struct Plain : Component {};

std::vector<Marker*> ActiveOnly(const std::vector<Marker*>& all) {
  std::vector<Marker*> out;
  for (Marker* m : all)
    if (SceneComponents<Marker>::Active(m)) out.push_back(m);
  return out;
}

// The kept list must match a fresh scene walk after every kind of scene change, both with
// inactive objects and (filtered) without, in the same order.
TEST(SceneComponents, MatchesASceneWalkAfterEveryChange) {
  Game game;
  GameObject& a = game.CreateObject("A");
  GameObject& a1 = game.CreateObject("A1", &a.transform());
  GameObject& a2 = game.CreateObject("A2", &a.transform());
  GameObject& b = game.CreateObject("B");
  a.AddComponent<Marker>();
  a1.AddComponent<Marker>();
  a2.AddComponent<Marker>();
  b.AddComponent<Plain>();
  SceneComponents<Marker> list(game);
  ASSERT_EQ(list.All().size(), 3u);

  GameObject* made = nullptr;
  struct Step {
    std::string what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"a new root with a marker", [&] { made = &game.CreateObject("C"); made->AddComponent<Marker>(); }},
      {"a marker added to an object", [&] { b.AddComponent<Marker>(); }},
      {"a parent deactivated", [&] { a.SetActive(false); }},
      {"a child moved to the front", [&] { a2.transform().SetSiblingIndex(0); }},
      {"a child moved to another parent", [&] { a2.transform().SetParent(&b.transform()); }},
      {"a root moved to the front", [&] { made->transform().SetSiblingIndex(0); }},
      {"a child made a root", [&] { a1.transform().SetParent(nullptr); }},
      {"a parent activated again", [&] { a.SetActive(true); }},
      {"a child deactivated", [&] { a2.SetActive(false); }},
      {"a marker destroyed", [&] { game.Destroy(*b.GetComponent<Marker>()); }},
      {"an object with a marker destroyed", [&] { game.Destroy(*made); }},
      {"a child under a new object", [&] { game.CreateObject("D", &a.transform()).AddComponent<Marker>(); }},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(list.All(), game.FindObjectsOfType<Marker>(true)) << step.what;
    EXPECT_EQ(ActiveOnly(list.All()), game.FindObjectsOfType<Marker>(false)) << step.what;
  }
}

// Movement leaves every walk's objects and order alone and does not make the list walk again:
// that is what keeps reading it every frame cheap. (Switching objects on or off moves the
// hierarchy version, which the other caches of the runtime need; the list then walks again.)
TEST(SceneComponents, KeepsTheListThroughMovement) {
  Game game;
  GameObject& a = game.CreateObject("A");
  GameObject& child = game.CreateObject("Child", &a.transform());
  child.AddComponent<Marker>();
  SceneComponents<Marker> list(game);
  list.All();
  uint64_t walked = list.version();
  a.transform().SetPosition({1, 2, 3});
  child.transform().SetLocalPosition({0, 1, 0});
  child.transform().SetParent(&a.transform());  // already its parent
  list.All();
  EXPECT_EQ(list.version(), walked);
  game.CreateObject("Other");
  list.All();
  EXPECT_NE(list.version(), walked);
}

}  // namespace
}  // namespace isle

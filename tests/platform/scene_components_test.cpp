/*
 * Checks a kept list of components against a full search of the scene. Each test builds a small
 * tree, creates the list, then runs a table of changes in order and compares the two after each
 * one. The first test covers contents and order; the second also reads the list's version to see
 * whether a change made it walk the scene again. Steps build on the scene that earlier ones left,
 * so they can't be reordered freely.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneComponents.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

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

  // Filled by the first step and used by later ones. The lambdas capture it by reference, so they
  // see the object although it is still null when the table is built.
  GameObject* made = nullptr;
  struct Step {
    std::string what;
    std::function<void()> change;
  };
  // The changes add up: A2 moves under B while A is inactive, and A1 becomes a root before A is
  // switched on again, so the walk order and the active state shift separately.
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
    // Comparing vectors of pointers checks the order as well as the members, so a list holding the
    // right markers in an old order fails.
    EXPECT_EQ(list.All(), game.FindObjectsOfType<Marker>(true)) << step.what;
    EXPECT_EQ(ActiveOnly(list.All()), game.FindObjectsOfType<Marker>(false)) << step.what;
  }
}

// The list walks again only when markers may have changed: movement, switching objects on or
// off, and objects without a marker coming and going (a fight's floating texts and effects)
// leave it alone; that is what keeps reading it every frame cheap.
TEST(SceneComponents, WalksAgainOnlyWhenItsKindMayHaveChanged) {
  Game game;
  game.types().Register<Marker>("Marker");
  game.types().Register<Plain>("Plain");
  GameObject& a = game.CreateObject("A");
  GameObject& child = game.CreateObject("Child", &a.transform());
  child.AddComponent<Marker>();
  GameObject& effect = game.CreateTemplate("Effect");
  game.CreateObject("Spark", &effect.transform()).AddComponent<Plain>();
  GameObject& monster = game.CreateTemplate("Monster");
  // The marker sits on a child of the template, so noticing a copy that brings one in means
  // looking below the copied root.
  game.CreateObject("Core", &monster.transform()).AddComponent<Marker>();
  SceneComponents<Marker> list(game);
  GameObject* spawned = nullptr;
  GameObject* spark = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool walks;
  };
  // Reparenting the monster keeps the same markers but changes their place in the walk, so it
  // needs a new walk too. Destroying and releasing an object are separate steps, and for the
  // effect neither may cause one.
  const Step steps[] = {
      {"moved", [&] { a.transform().SetPosition({1, 2, 3}); }, false},
      {"parented where it is", [&] { child.transform().SetParent(&a.transform()); }, false},
      {"an empty object made", [&] { game.CreateObject("Other"); }, false},
      {"switched off and on", [&] { a.SetActive(false); a.SetActive(true); }, false},
      {"a marker disabled", [&] { child.GetComponent<Marker>()->SetEnabled(false); }, false},
      {"re-tagged", [&] { child.SetTag("Unit"); }, false},
      {"an effect without markers copied in", [&] { spark = &game.Instantiate(effect); }, false},
      {"the effect destroyed", [&] { game.Destroy(*spark); }, false},
      {"and released", [&] { game.Frame(1.0 / 60); }, false},
      {"a monster with a marker copied in", [&] { spawned = &game.Instantiate(monster); }, true},
      {"its marker moved under another parent", [&] { spawned->transform().SetParent(&a.transform()); }, true},
      {"a plain component added", [&] { a.AddComponent<Plain>(); }, false},
      {"a marker added", [&] { a.AddComponent<Marker>(); }, true},
      {"the monster destroyed", [&] { game.Destroy(*spawned); }, true},
  };
  for (const Step& s : steps) {
    // Brings the list up to date first, so that a walk still due from an earlier step isn't
    // counted against this one. The version is read again only after All() below, since that call
    // is what walks.
    list.All();
    const uint64_t walked = list.version();
    s.change();
    EXPECT_EQ(list.All(), game.FindObjectsOfType<Marker>(true)) << s.what;
    EXPECT_EQ(list.version() != walked, s.walks) << s.what;
  }
}

}  // namespace
}  // namespace isle

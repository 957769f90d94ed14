// Component lookup by type: a lookup of a base finds every component derived from it, in
// component order, whether or not the types are registered and whichever type was asked first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/BuildingTierHolder.h"
#include "buildings/BuildingUpgradeModule.h"
#include "frame/base/LevelEvent.h"
#include "items/PlayerWearerBase.h"
#include "platform/core/Game.h"
#include "player/Player.h"
#include "resources/PlayerBase.h"

namespace isle {
namespace {

// Ad-hoc component types, never registered: a base, two levels below it, an unrelated one and
// one that also carries an interface that is not a component.
struct Shape : Component {
  virtual std::string Kind() const { return "shape"; }
};
struct Round : Shape {
  std::string Kind() const override { return "round"; }
};
struct Ball : Round {
  std::string Kind() const override { return "ball"; }
};
struct Square : Shape {
  std::string Kind() const override { return "square"; }
};
struct Sound : Component {};
struct Never : Component {};
struct Labelled {
  virtual ~Labelled() = default;
  virtual std::string Label() const = 0;
};
struct Tag : Sound, Labelled {
  std::string Label() const override { return "tag"; }
};

// The same answer as the plain C++ cast over the object's components, in order.
template <class T>
std::vector<T*> ByCast(const GameObject& o) {
  std::vector<T*> out;
  for (const auto& c : o.components())
    if (c->IsAlive())
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

GameObject& Mixed(Game& game) {
  GameObject& o = game.CreateObject("Mixed");
  o.AddComponent<Sound>();
  o.AddComponent<Ball>();
  o.AddComponent<Square>();
  o.AddComponent<Tag>();
  o.AddComponent<Round>();
  o.AddComponent<Shape>();
  return o;
}

std::vector<std::string> Kinds(const std::vector<Shape*>& shapes) {
  std::vector<std::string> out;
  for (const Shape* s : shapes) out.push_back(s->Kind());
  return out;
}

TEST(ComponentLookup, BaseTypesFindEveryDerivedComponentInOrder) {
  Game game;
  GameObject& o = Mixed(game);
  EXPECT_EQ(Kinds(o.GetComponents<Shape>()),
            (std::vector<std::string>{"ball", "square", "round", "shape"}));
  const std::vector<Round*> rounds = o.GetComponents<Round>();
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0]->Kind(), "ball");
  EXPECT_EQ(rounds[1]->Kind(), "round");
  EXPECT_EQ(o.GetComponent<Shape>()->Kind(), "ball") << "the first derived component in order";
  EXPECT_EQ(o.GetComponent<Square>()->Kind(), "square");
  EXPECT_EQ(o.GetComponents<Sound>().size(), 2u) << "Tag is a Sound";
  EXPECT_EQ(o.GetComponent<Never>(), nullptr);
  EXPECT_TRUE(o.GetComponents<Never>().empty());
  ASSERT_NE(o.GetComponent<Labelled>(), nullptr) << "an interface that is not a component";
  EXPECT_EQ(o.GetComponent<Labelled>()->Label(), "tag");
  EXPECT_EQ(o.GetComponents<Component>().size(), 6u);
}

// Whatever order types are first looked up in (per game and across games), every lookup gives
// the same answer as the C++ cast.
TEST(ComponentLookup, AnswersDoNotDependOnWhichTypeWasAskedFirst) {
  auto check = [](const GameObject& o) {
    EXPECT_EQ(o.GetComponents<Shape>(), ByCast<Shape>(o));
    EXPECT_EQ(o.GetComponents<Round>(), ByCast<Round>(o));
    EXPECT_EQ(o.GetComponents<Ball>(), ByCast<Ball>(o));
    EXPECT_EQ(o.GetComponents<Square>(), ByCast<Square>(o));
    EXPECT_EQ(o.GetComponents<Sound>(), ByCast<Sound>(o));
    EXPECT_EQ(o.GetComponents<Tag>(), ByCast<Tag>(o));
    EXPECT_EQ(o.GetComponents<Labelled>(), ByCast<Labelled>(o));
    EXPECT_EQ(o.GetComponents<Never>(), ByCast<Never>(o));
  };
  {
    Game game;
    GameObject& o = Mixed(game);
    EXPECT_NE(o.GetComponent<Ball>(), nullptr);  // the most derived first
    check(o);
  }
  {
    Game game;
    GameObject& o = Mixed(game);
    EXPECT_NE(o.GetComponent<Shape>(), nullptr);  // the base first
    check(o);
    // A second object reuses what the game learned about each type.
    GameObject& other = game.CreateObject("Other");
    other.AddComponent<Square>();
    other.AddComponent<Never>();
    other.AddComponent<Ball>();
    check(other);
  }
}

TEST(ComponentLookup, DestroyedComponentsAreSkipped) {
  Game game;
  GameObject& o = Mixed(game);
  game.Destroy(*o.GetComponent<Ball>());
  EXPECT_EQ(Kinds(o.GetComponents<Shape>()), (std::vector<std::string>{"square", "round", "shape"}));
  EXPECT_EQ(o.GetComponent<Round>()->Kind(), "round");
}

TEST(ComponentLookup, BufferAndVisitorFormsMatchTheVectorForm) {
  Game game;
  GameObject& o = Mixed(game);
  std::vector<Shape*> out{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  o.GetComponents(out);
  EXPECT_EQ(out, o.GetComponents<Shape>()) << "the buffer is cleared before it is filled";
  std::vector<Shape*> visited;
  o.ForEachComponent<Shape>([&](Shape& s) { visited.push_back(&s); });
  EXPECT_EQ(visited, o.GetComponents<Shape>());
  std::vector<Never*> none{nullptr};
  o.GetComponents(none);
  EXPECT_TRUE(none.empty());
}

TEST(ComponentLookup, SearchesInChildrenAndOverTheSceneKeepHierarchyOrder) {
  Game game;
  GameObject& root = game.CreateObject("Root");
  root.AddComponent<Square>();
  GameObject& a = game.CreateObject("A", &root.transform());
  a.AddComponent<Sound>();
  GameObject& a1 = game.CreateObject("A1", &a.transform());
  a1.AddComponent<Ball>();
  GameObject& b = game.CreateObject("B", &root.transform());
  b.AddComponent<Round>();
  b.SetActive(false);
  GameObject& second = game.CreateObject("Second");
  second.AddComponent<Shape>();

  EXPECT_EQ(Kinds(root.GetComponentsInChildren<Shape>()), (std::vector<std::string>{"square", "ball"}));
  EXPECT_EQ(Kinds(root.GetComponentsInChildren<Shape>(true)),
            (std::vector<std::string>{"square", "ball", "round"}));
  EXPECT_EQ(a.GetComponentInChildren<Shape>()->Kind(), "ball");
  EXPECT_EQ(a.GetComponentInChildren<Round>(), a1.GetComponent<Round>());
  EXPECT_EQ(a1.GetComponentInParent<Sound>(), a.GetComponent<Sound>());
  EXPECT_EQ(Kinds(game.FindObjectsOfType<Shape>()), (std::vector<std::string>{"square", "ball", "shape"}));
  EXPECT_EQ(game.FindObjectOfType<Round>()->Kind(), "ball");
  EXPECT_EQ(game.FindObjectOfType<Round>(true)->Kind(), "ball");
  std::vector<Shape*> reused{nullptr};
  game.FindObjectsOfType(reused, true);
  EXPECT_EQ(Kinds(reused), (std::vector<std::string>{"square", "ball", "round", "shape"}));
  EXPECT_EQ(game.FindObjectOfType<Never>(true), nullptr);
}

// The game's own face types: the player is found as PlayerBase and PlayerWearerBase, the
// upgrade module as a BuildingTierHolder and as a LevelEventReceiver (not a component).
TEST(ComponentLookup, GameFaceTypesFindTheirImplementations) {
  Game game;
  GameObject& o = game.CreateTemplate("Faces");  // templates take no part in play
  o.AddComponent<Sound>();
  Player& player = o.AddComponent<Player>();
  BuildingUpgradeModule& upgrade = o.AddComponent<BuildingUpgradeModule>();
  EXPECT_EQ(o.GetComponent<PlayerBase>(), &player);
  EXPECT_EQ(o.GetComponent<PlayerWearerBase>(), &player);
  EXPECT_EQ(o.GetComponent<BuildingTierHolder>(), &upgrade);
  EXPECT_EQ(o.GetComponent<LevelEventReceiver>(), static_cast<LevelEventReceiver*>(&upgrade));
  EXPECT_EQ(o.GetComponents<PlayerBase>().size(), 1u);
  EXPECT_EQ(o.GetComponent<Shape>(), nullptr);
}

}  // namespace
}  // namespace isle

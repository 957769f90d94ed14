/*
 * Drives gatherable trees, rocks and ground packs through a headless game and checks what they
 * drop, show and restore. The fixture builds the level once per test: catalog, settings, a player
 * with an inventory and a probe that records floating texts. A test hits or gathers an object,
 * which at once releases pickable items aimed at the player; running frames then lets those items
 * fly into the inventory and lets respawn timers expire. Checks made before any frame runs
 * therefore see the drops still lying there, and checks made after enough frames see the inventory
 * instead.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"

#include <map>

#include "frame/base/GameEvents.h"
#include "frame/base/GameSettings.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/MeshShapes.h"
#include "player/Player.h"
#include "resources/FlyingItemMovementModule.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "rewards/ResourceGroundPack.h"
#include "resources/ResourceObjectBase.h"
#include "resources/ResourceObjectModules.h"
#include "resources/ResourcesManager.h"

namespace isle {
namespace {

using enum ResourceType;
// Simulated time is counted in frames of this length, so 60 calls make one second. Waits below aim
// a frame or two past a deadline because summed steps need not land on it exactly.
constexpr double kStep = 1.0 / 60.0;

/// Stands where the interface hears floating-text requests and notes the texts asked for.
class TextProbe : public Component {
 public:
  // Not owned, and dereferenced without a check on each request, so it has to be set before the
  // probe is subscribed.
  std::vector<std::string>* texts = nullptr;
  void OnText(const FlyingTextRequested& request) { texts->push_back(std::string(request.text)); }
};

// A level with the shipped catalog (and pickable templates), game settings and a player with
// an inventory and a collect point.
class ResourceObjectTest : public ::testing::Test {
 protected:
  // Order matters here: game types are registered before the first template is asked for, and the
  // probe receives its list before it can be called. The player stands at x = 4 while test trees
  // are created without a position, so drops have a distance to cover before they are collected.
  ResourceObjectTest() {
    RegisterGameTypes(game.types());
    // Captured lines are what tests read back through Lines(), both to find an expected message
    // and to prove that nothing was logged.
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    game.Instantiate(*game.scenes().Template("ResourcesManager")->GetComponent<ResourcesManager>());
    game.CreateObject("Settings").AddComponent<GameSettings>();
    GameObject& p = game.CreateObject("Player");
    p.transform().SetPosition({4, 0, 0});
    inventory = &p.AddComponent<PlayerInventoryModule>();
    p.AddComponent<Player>();
    // Dropped items are expected to aim at this CollectPoint under UnitCore, not at the player's
    // root object.
    GameObject& core = game.CreateObject("UnitCore", &p.transform());
    collectPoint = &game.CreateObject("CollectPoint", &core.transform());
    collectPoint->transform().SetLocalPosition({0, 1, 0});
    TextProbe& probe = game.CreateObject("Interface").AddComponent<TextProbe>();
    probe.texts = &texts;
    GameEvents::Of(game).Subscribe<&TextProbe::OnText>(GameEventRank::Interface, probe);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  /// A resource object laid out as the level has them, with `stages` stage children.
  ResourceObjectBase& Tree(int stages = 4) {
    GameObject& o = game.CreateObject("Tree");
    auto& r = o.AddComponent<ResourceObjectBase>();
    o.AddComponent<ResourceObjectAnimationModule>();
    o.AddComponent<ResourceObjectStatusBarModule>();
    GameObject& core = game.CreateObject("ResourceCore", &o.transform());
    GameObject& model = game.CreateObject("Model", &core.transform());
    // With zero stages the loop adds no child, which is how a test gets a model that has nothing
    // to switch between.
    for (int i = 0; i < stages; ++i) game.CreateObject("Stage" + std::to_string(i), &model.transform());
    model.AddComponent<ResourceObjectModel>();  // after its stages, as a loaded scene has them
    game.CreateObject("Trigger", &core.transform());
    game.CreateObject("Collider", &core.transform());
    // The fixture assigns neither the model nor the trigger, collider or animation references that
    // tests read from the result. The object has to find them among its children and components,
    // and this frame runs before anyone looks.
    Frames(1);
    return r;
  }
  // Searches the game afresh on each call, so an empty result means the items dropped so far have
  // been collected. Don't keep the pointers across frames, since a collected item goes away.
  std::vector<PickableItemBase*> Items() { return game.FindObjectsOfType<PickableItemBase>(); }
  std::vector<int> ItemAmounts() {
    std::vector<int> a;
    for (PickableItemBase* i : Items()) a.push_back(i->Resource().amount);
    return a;
  }
  // Returns the index of the one active stage, or -2 when none or several are active. A model that
  // forgets to switch off the old stage thus fails the comparison instead of passing on the last
  // match.
  int ActiveStage(ResourceObjectBase& r) {
    int active = -1, count = 0;
    for (size_t i = 0; i < r.model->states.size(); ++i)
      if (r.model->states[i]->activeSelf()) active = static_cast<int>(i), ++count;
    return count == 1 ? active : -2;
  }
  Game game;
  // This and collectPoint point at objects living inside the game above and own nothing.
  InventoryModule* inventory = nullptr;
  GameObject* collectPoint = nullptr;
  std::vector<std::string> texts;
};

TEST_F(ResourceObjectTest, AHitOfThreeTakesThreeAndDropsTwoPlusOneAndAHitOfTwentyFiveTakesTheRest) {
  ResourceObjectBase& tree = Tree();
  int hits = 0;
  // The lambda counts through a reference to a local, so the tree must not raise the event after
  // the test body has ended.
  tree.OnHit.Add([&] { ++hits; });
  tree.GetHit(3, 1);
  EXPECT_EQ(tree.Health(), 7);
  // Three units are released as two items, and each item brings its own floating text.
  EXPECT_EQ(ItemAmounts(), (std::vector<int>{2, 1}));
  EXPECT_EQ(texts, (std::vector<std::string>{"+2", "+1"}));
  for (PickableItemBase* i : Items()) {
    EXPECT_EQ(i->Resource().name, Oak);
    EXPECT_EQ(i->targetInventoryModule.get(), inventory);
    EXPECT_EQ(i->targetTransform.get(), collectPoint);
    EXPECT_EQ(i->pickItemMode, PickItemMode::Add);
  }
  tree.GetHit(25, 1);
  EXPECT_EQ(tree.Health(), 0);
  EXPECT_EQ(hits, 2);
  // No frame has run, so the 2 and 1 of the first hit still lie there. The second hit asked for 25
  // but may add only the 7 that were left, which makes 10.
  int total = 0;
  for (int a : ItemAmounts()) total += a;
  EXPECT_EQ(total, 10);
}

// The six expectations fit the lost share of health times the last stage index, rounded down. At 5
// of 10 that is 0.5 * 3 = 1.5, so stage 1; at 1 it is 2.7, so stage 2. The last stage is therefore
// reached only at 0.
TEST_F(ResourceObjectTest, StagesFollowTheHealthLeft) {
  ResourceObjectBase& tree = Tree(4);
  struct Case {
    int health;
    int stage;
  };
  for (const Case& c : {Case{10, 0}, Case{9, 0}, Case{5, 1}, Case{1, 2}, Case{0, 3}, Case{7, 0}}) {
    // Health is written directly, so no drops, events or timers interfere; UpdateModel alone picks
    // the stage. The final case goes from 0 back up to 7 to show that stages also switch
    // backwards.
    tree.healthCurrent = c.health;
    tree.UpdateModel();
    EXPECT_EQ(ActiveStage(tree), c.stage) << c.health;
  }
}

TEST_F(ResourceObjectTest, AModelWithoutStagesOnlyWritesItsLineAndStillTakesHits) {
  ResourceObjectBase& tree = Tree(0);
  tree.GetHit(2, 1);
  EXPECT_EQ(tree.Health(), 8);
  // The message may stand anywhere among the captured lines, hence the search instead of a look at
  // the last one.
  bool logged = false;
  for (const LogLine& l : game.log().Lines()) logged |= l.text == "Model model has no states.";
  EXPECT_TRUE(logged);
}

TEST_F(ResourceObjectTest, TheFinalHitFinishesDeactivatesAndLaterHitsAreIgnored) {
  ResourceObjectBase& tree = Tree();
  // The placed effect is looked up below the model by its template's name, so instances have to
  // keep that name.
  GameObject& crit = game.CreateTemplate("Crit");
  tree.templateCritSuccessEffect = &crit;
  int finished = 0, hits = 0;
  tree.OnFinished.Add([&] { ++finished; });
  tree.OnHit.Add([&] { ++hits; });
  tree.GetHit(10, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tree.isActive);
  EXPECT_FALSE(tree.triggerObject->activeSelf());
  EXPECT_FALSE(tree.colliderObject->activeSelf());
  EXPECT_EQ(ActiveStage(tree), 3);
  EXPECT_NE(tree.modelObject->transform().Find("Crit"), nullptr);
  // Counted right before the second hit with no frame in between, so items being collected can't
  // hide a new drop.
  size_t items = Items().size();
  tree.GetHit(5, 1);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Items().size(), items);
}

TEST_F(ResourceObjectTest, AHitThatArmorStopsReleasesNothingAndShowsTheFailEffects) {
  ResourceObjectBase& tree = Tree();
  // Armor equal to the hit already stops it completely: 3 against 3 leaves the health at 10.
  tree.armor = 3;
  GameObject& fail = game.CreateTemplate("Fail");
  tree.templateHitFailEffect = &fail;
  GameObject& stageFail = game.CreateTemplate("StageFail");
  // Stage 0 is the one showing at full health, so its own fail effect is expected in addition to
  // the tree's.
  auto& stageEffects = tree.model->states[0]->AddComponent<ResourceStateEffectModule>();
  stageEffects.templateHitFailEffect = &stageFail;
  tree.GetHit(3, 1);
  EXPECT_EQ(tree.Health(), 10);
  EXPECT_TRUE(Items().empty());
  EXPECT_TRUE(texts.empty());
  EXPECT_NE(tree.modelObject->transform().Find("Fail"), nullptr);
  // The stage's effect is searched for in the whole game and checked by its world height of 1.5,
  // while the tree's own effect has to sit under the model.
  GameObject* placed = game.Find("StageFail");
  ASSERT_NE(placed, nullptr);
  EXPECT_NEAR(placed->transform().position().y, 1.5f, 1e-5f);
  EXPECT_TRUE(tree.isActive);
}

TEST_F(ResourceObjectTest, RegrowthAfterTheRespawnTimeWithGrowOnlyFromLowHealth) {
  struct Case {
    int health;
    bool grow;
  };
  // Growth plays when the tree comes back from 3 or 0. From 5 the health is refilled just the
  // same, but the animation stays the one the hit started.
  for (const Case& c : {Case{3, true}, Case{5, false}, Case{0, true}}) {
    ResourceObjectBase& tree = Tree();
    tree.respawnTime = 2;
    tree.GetHit(10 - c.health, 1.5f);
    EXPECT_EQ(tree.animationModule->currentAnimation, ResourceObjectAnimationType::GetHit);
    // 110 frames are about 1.83 s, short of the 2 s wait; the 12 after them bring it to about 2.03
    // s.
    Frames(110);
    EXPECT_EQ(tree.Health(), c.health) << "not before 2 s";
    Frames(12);  // a float timer: within a frame of 2 s
    EXPECT_EQ(tree.Health(), 10);
    EXPECT_TRUE(tree.isActive);
    EXPECT_TRUE(tree.triggerObject->activeSelf());
    EXPECT_EQ(ActiveStage(tree), 0);
    EXPECT_EQ(tree.animationModule->currentAnimation,
              c.grow ? ResourceObjectAnimationType::Grow : ResourceObjectAnimationType::GetHit)
        << c.health;
    // Each case builds its own tree, so the old one is removed before the next begins.
    game.Destroy(tree.gameObject());
    Frames(1);
  }
}

// A felled tree does not come back around a character standing on its stump (its solid collider
// would hold the character fast): it waits until the place is clear, however long that takes.
TEST_F(ResourceObjectTest, AFelledTreeRegrowsOnlyOnceNoOneStandsOnItsStump) {
  ResourceObjectBase& tree = Tree();
  tree.respawnTime = 1;
  GameObject& body = game.CreateObject("Walker");
  // The tree has to notice a body by its collider, so the walker needs one; it carries no other
  // component here.
  body.AddComponent<CapsuleCollider>();
  struct Case {
    Vec3 at;
    bool waits;
  };
  // The second spot is about 1.03 from the trunk, since 0.9 and 0.5 combine to the root of 1.06,
  // and still blocks. At 2.5 the place counts as clear.
  for (const Case& c : {Case{{0.3f, 0, 0}, true}, Case{{0.9f, 0, 0.5f}, true}, Case{{2.5f, 0, 0}, false}}) {
    SCOPED_TRACE(c.at.x);
    // One tree serves all three cases. Hitting for its current health fells it whatever it holds,
    // and each case ends with it standing again.
    tree.GetHit(tree.Health(), 1);
    ASSERT_FALSE(tree.isActive);
    body.transform().SetPosition(c.at);
    // 61 frames pass the respawn time of 1 s, and 120 more show that the tree keeps waiting for
    // two further seconds instead of giving up.
    Frames(61 + 120);
    EXPECT_EQ(tree.isActive, !c.waits);
    body.transform().SetPosition({10, 0, 10});  // walks away
    Frames(2);
    EXPECT_TRUE(tree.isActive) << "back as soon as the place is clear";
  }
}

TEST_F(ResourceObjectTest, AHitDuringTheGrowthLockTakesHealthWithoutRestartingAnAnimation) {
  ResourceObjectBase& tree = Tree();
  tree.respawnTime = 1;
  // Leaves 2 health, low enough for the return to play the growth animation.
  tree.GetHit(8, 1);
  Frames(61);
  ASSERT_EQ(tree.animationModule->currentAnimation, ResourceObjectAnimationType::Grow);
  Frames(20);
  // Twenty frames, about a third of a second, into the growth. The hit still counts, 10 to 8, but
  // must not replace the running animation.
  tree.GetHit(2, 1);
  EXPECT_EQ(tree.Health(), 8);
  EXPECT_EQ(tree.animationModule->currentAnimation, ResourceObjectAnimationType::Grow);
  Frames(30);  // past 0.75 s
  tree.GetHit(1, 1);
  EXPECT_EQ(tree.animationModule->currentAnimation, ResourceObjectAnimationType::GetHit);
}

TEST_F(ResourceObjectTest, NoRegrowthWithRespawnTimeZeroAndEachHitRestartsTheWait) {
  ResourceObjectBase& tree = Tree();
  tree.respawnTime = 1;
  tree.GetHit(1, 1);
  // By the end of the second wait 100 frames have passed since the first hit, more than the 1 s
  // respawn time, yet the health is still 8. Only 61 frames after the second hit does it refill.
  Frames(50);
  tree.GetHit(1, 1);
  Frames(50);
  EXPECT_EQ(tree.Health(), 8);
  Frames(11);
  EXPECT_EQ(tree.Health(), 10);
  tree.respawnTime = 0;
  tree.GetHit(4, 1);
  // Ten seconds without any refill: a respawn time of zero means never, not at once.
  Frames(600);
  EXPECT_EQ(tree.Health(), 6);
}

TEST_F(ResourceObjectTest, ATreeHitUntilItDropsDeliversEveryPieceToThePlayer) {
  ResourceObjectBase& tree = Tree();
  tree.respawnTime = 0;
  // Four hits of 3 ask for 12, but only 10 units exist, so the last hit yields 1.
  for (int i = 0; i < 4; ++i) {
    tree.GetHit(3, 1);
    Frames(20);
  }
  EXPECT_EQ(tree.Health(), 0);
  int arrivedEarly = inventory->GetAmount(Oak);
  // Proves that items take time to arrive; otherwise the wait below would test nothing.
  EXPECT_LT(arrivedEarly, 10);
  // The frame limit turns an item that never arrives into a failed check instead of an endless
  // loop.
  for (int i = 0; i < 600 && !Items().empty(); ++i) Frames(1);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(inventory->GetAmount(Oak), 10);
}

TEST_F(ResourceObjectTest, ShippedTemplatesLoadAndAShippedTreeFeedsTheInventory) {
  struct Shipped {
    const char* name;
    ResourceType kind;
    ResourceGatherType gather;
  };
  constexpr ResourceGatherType kTree = ResourceGatherType::Tree, kRock = ResourceGatherType::Stone;
  // The kind can't be derived from the template's name: Tree_Willow gives Oak, and Rock_Mossy and
  // Rock_Basalt both give Stone.
  const Shipped shipped[] = {
      {"Tree_Oak", Oak, kTree},          {"Tree_Palm", Palm, kTree},         {"Tree_Pine", Pine, kTree},
      {"Rock_Stone", Stone, kRock},      {"Rock_Ore", Ore, kRock},           {"Rock_Quartz", Quartz, kRock},
      {"Tree_DarkPine", Pine, kTree},    {"Rock_Mossy", Stone, kRock},       {"Tree_Willow", Oak, kTree},
      {"Tree_Amber", Resin, kTree},      {"Tree_SnowPine", Pine, kTree},     {"Rock_Iron", Iron, kRock},
      {"Rock_Amethyst", Amethyst, kRock}, {"Rock_Basalt", Stone, kRock},
  };
  // Several templates share a kind, so hits are summed per kind: one unit from each of the 14
  // templates makes 3 Pine, 3 Stone, 2 Oak and one each of the other six.
  std::map<ResourceType, int> expected;
  for (const Shipped& s : shipped) {
    const char* name = s.name;
    GameObject* t = game.scenes().Template(name);
    // The last log line is added to explain a template that failed to load. The check for an empty
    // log is needed because back() on an empty list is undefined.
    ASSERT_NE(t, nullptr) << name << (game.log().Lines().empty() ? "" : game.log().Lines().back().text);
    GameObject& o = game.Instantiate(*t);
    Frames(1);
    auto* r = o.GetComponent<ResourceObjectBase>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->model && r->triggerObject && r->colliderObject && r->animationModule) << name;
    EXPECT_EQ(r->model->states.size(), 4u) << name;
    // Inactive objects are included in the search because only stage 0 is switched on at this
    // point.
    for (const Handle<GameObject>& stage : r->model->states)
      EXPECT_FALSE(stage.get()->GetComponentsInChildren<MeshShape>(true).empty()) << name << " " << stage.get()->name();
    EXPECT_EQ(r->triggerObject->tag(), "ResourceObject");
    EXPECT_EQ(r->triggerObject->layer(), 7);
    EXPECT_GT(r->healthDefault, 0);
    EXPECT_EQ(r->resourceType, s.kind) << name;
    EXPECT_EQ(r->ResourceGatherType(), s.gather) << name;
    EXPECT_TRUE(r->templatePickableItem) << name;
    EXPECT_EQ(ActiveStage(*r), 0);
    r->GetHit(1, 1);
    ++expected[s.kind];
    Frames(1);
  }
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(game.log().Lines().empty()) << game.log().Lines().front().text;
  for (int i = 0; i < 600 && !Items().empty(); ++i) Frames(1);
  EXPECT_EQ(inventory->TotalAmount(), static_cast<int>(std::size(shipped)));
  for (const auto& [kind, amount] : expected) EXPECT_EQ(inventory->GetAmount(kind), amount) << EnumName(kind);
}

TEST_F(ResourceObjectTest, EveryShippedPickableHasItsKindAModelAndAQuietTrigger) {
  for (ResourceType kind : EnumValues<ResourceType>()) {
    // Nothing is the one enumerator that has no pickable.
    if (kind == Nothing) continue;
    GameObject* t = ResourcesManager::Instanse(game)->GetTemplatePickable(kind);
    ASSERT_NE(t, nullptr);
    PickableItemBase& item = *game.Instantiate(*t).GetComponent<PickableItemBase>();
    EXPECT_EQ(item.Resource().name, kind);
    ASSERT_TRUE(item.modelObject && item.triggerObject && item.movementModule) << EnumName(kind);
    EXPECT_FALSE(item.modelObject->GetComponentsInChildren<MeshShape>().empty()) << EnumName(kind);
    // The trigger has to start switched off in the template's copy, before any frame has run.
    EXPECT_FALSE(item.triggerObject->activeSelf());
    EXPECT_GT(item.customStats.flyStats.flyHeightCurve.keys.size(), 0u);
  }
  EXPECT_TRUE(game.log().Lines().empty());
}

// ---- ground packs --------------------------------------------------------------------------

TEST_F(ResourceObjectTest, PackContentsAreMultipliedAndRoundedHalfToEven) {
  // 27.5 becomes 28, 5.5 becomes 6 and 3.3 becomes 3. These would also pass with plain rounding up
  // at half; it is 2.5 becoming 2 in the next check that tells the two rules apart.
  EXPECT_EQ(ResourceGroundPack::MultiplyContents({{Oak, 25}, {Stone, 5}, {Iron, 3}}, 1.1f),
            (std::vector<ResourceBase>{{Oak, 28}, {Stone, 6}, {Iron, 3}}));
  EXPECT_EQ(ResourceGroundPack::MultiplyContents({{Oak, 5}, {Stone, 7}}, 0.5f),
            (std::vector<ResourceBase>{{Oak, 2}, {Stone, 4}}));
}

TEST_F(ResourceObjectTest, AGatheredPackDropsStacksHidesAndRespawns) {
  GameObject& o = game.CreateObject("Chest");
  auto& inv = o.AddComponent<InventoryModule>();
  // The zero entry is there on purpose: it still produces a "+0" text but must not drop an item.
  inv.AddAmount(std::vector<ResourceBase>{{Oak, 28}, {Stone, 0}, {GoldCoin, 5}});
  o.AddComponent<ResourceObjectStatusBarModule>();
  GameObject& core = game.CreateObject("PackCore", &o.transform());
  auto& pack = o.AddComponent<ResourceGroundPack>();
  pack.respawnAfterGather = true;
  pack.respawnTimer = 1;
  pack.Gather();
  std::vector<int> oak, coins;
  // Whatever is not Oak lands in the coin list, so a stray Stone item would show up there and
  // break the comparison.
  for (PickableItemBase* i : Items()) (i->Resource().name == Oak ? oak : coins).push_back(i->Resource().amount);
  // Nine stacks of 3 and a rest of 1 make up the 28.
  EXPECT_EQ(oak, (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 1}));
  EXPECT_EQ(coins, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(texts, (std::vector<std::string>{"+28", "+0", "+5"}));
  // The saved value is the pack's visibility, so it turns false as soon as the pack is gathered.
  EXPECT_FALSE(pack.GetSaveData());
  EXPECT_FALSE(core.activeSelf());
  Frames(59);
  EXPECT_FALSE(pack.isActive);
  Frames(2);
  EXPECT_TRUE(pack.isActive);
  EXPECT_TRUE(core.activeSelf());
  for (int i = 0; i < 600 && !Items().empty(); ++i) Frames(1);
  EXPECT_EQ(inventory->GetAmount(Oak), 28);
  EXPECT_EQ(inventory->GetAmount(GoldCoin), 5);
}

TEST_F(ResourceObjectTest, PackSaveDataRestoresShownOrHidden) {
  struct Case {
    bool saved, respawn, shown;
  };
  // A pack saved as hidden stays hidden only if it does not respawn. With respawn on it is shown
  // again on loading, so a wait cut short by saving can't lose it for good.
  for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
    GameObject& o = game.CreateObject("Chest");
    GameObject& core = game.CreateObject("PackCore", &o.transform());
    auto& pack = o.AddComponent<ResourceGroundPack>();
    pack.respawnAfterGather = c.respawn;
    pack.SetSaveData(c.saved);
    EXPECT_EQ(pack.GetSaveData(), c.shown);
    EXPECT_EQ(core.activeSelf(), c.shown);
  }
}

}  // namespace
}  // namespace isle

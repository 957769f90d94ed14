// Where monsters come from (spawn points, respawn, random looks) and what their death leaves
// behind (drops, experience), in small worlds of templates and units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "frame/base/GameSettings.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourcesManager.h"
#include "units/UnitBase.h"
#include "units/UnitDropModule.h"
#include "units/UnitExperienceRewardModule.h"
#include "units/UnitRandomModule.h"
#include "units/UnitRespawnModule.h"
#include "units/UnitSpawnPoint.h"

namespace isle {
namespace {

// Sixty frames to the second; World::Seconds multiplies by 60 on the strength of this value, so
// the two have to change together.
constexpr double kStep = 1.0 / 60.0;

// Kept apart from ::testing::Test on purpose of use: besides being a base of the fixtures, a World
// or a level built on it can be a plain local, which gives each pass of a loop a game of its own.
struct World {
  World() {
    // Registration comes first, because the constructors of the derived levels go on to create
    // templates and objects with components in this same game.
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands a hair under a
  // whole number loses no frame: 0.95 s gives 57 frames, 0.1 s gives 6, 2.9 s gives 174.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  /// A monster template: an enemy unit with 10 health.
  GameObject& MonsterTemplate(std::string name = "Slime", bool respawns = false) {
    GameObject& t = game.CreateTemplate(std::move(name));
    t.SetTag("Unit");
    UnitBase& u = t.AddComponent<UnitBase>();
    u.unitTeam = UnitTeam::Enemy;
    u.unitStatsDefault.health = 10;
    if (respawns) t.AddComponent<UnitRespawnModule>();
    return t;
  }

  /// The living units named `name`.
  std::vector<UnitBase*> Alive(const std::string& name) const {
    // Copies are looked up by the name of their template, so two templates of one name would be
    // counted together. A dead unit is left out even while its object still exists.
    std::vector<UnitBase*> out;
    for (UnitBase* u : game.FindObjectsOfType<UnitBase>())
      if (u->name() == name && u->IsAlive()) out.push_back(u);
    return out;
  }
  std::vector<GameObject*> Named(const std::string& name, Transform* under) const {
    // Looks at the direct children of `under` and no deeper, and asks for no component, so it also
    // finds objects that are not units, such as a spawn point left behind.
    std::vector<GameObject*> out;
    for (Transform* c : under->children())
      if (c->gameObject().name() == name) out.push_back(&c->gameObject());
    return out;
  }
  int Lines(std::string_view text) {
    // Compares the whole line, not a part of it: the expected text has to include the object's
    // name in front. A match adds true, that is 1, to the count.
    int n = 0;
    for (const LogLine& l : game.log().Lines()) n += l.text == text;
    return n;
  }

  Game game;
};

// ---- spawn points ---------------------------------------------------------------------

struct SpawnLevel : World {
  SpawnLevel() {
    region = &game.CreateObject("Region").transform();
    // The region lies far from the origin while its points are placed at world (5, 2, 5), so a
    // place that mixed up local and world coordinates would be off by 100.
    region->SetPosition({100, 0, 0});
  }

  /// A spawn point at (5, 2, 5) in the region, turned 90° about the vertical axis.
  UnitSpawnPoint& Point(GameObject* monster, float cooldown, int maxAlive, int maxTotal, bool overrideCooldown = false) {
    GameObject& o = game.CreateObject("SpawnPoint", region);
    // Switched off while it is put together, so the limits, the cooldown and the override flag are
    // set by the time the spawn point becomes active.
    o.SetActive(false);
    o.transform().SetPosition({5, 2, 5});
    o.transform().SetRotation(Quat::Euler(0, 90, 0));
    UnitSpawnPoint& p = o.AddComponent<UnitSpawnPoint>();
    // A limit of 0 means no limit: the scatter test passes 0 for both and gets ten monsters. The
    // last argument is the radius within which monsters are scattered, the 0.25 that test measures
    // against.
    p.Init(monster, cooldown, maxAlive, maxTotal, 0.25f);
    p.overrideUnitSpawnCooldown = overrideCooldown;
    o.SetActive(true);
    return p;
  }

  Transform* region = nullptr;
};

class SpawnPointTest : public ::testing::Test, public SpawnLevel {};

// One monster a second, two alive at most, no total limit. The steps add up to 0.95 s (none yet),
// 1.05 s (one) and 2.05 s (two), each check just beside the moment a monster is due.
TEST_F(SpawnPointTest, AtTheAliveLimitTheTimerStandsStillAndRunsOnWhenOneDies) {
  UnitSpawnPoint& point = Point(&MonsterTemplate(), 1, 2, 0);
  Seconds(0.95);
  EXPECT_TRUE(Alive("Slime").empty());
  Seconds(0.1);
  EXPECT_EQ(Alive("Slime").size(), 1u);
  Seconds(1);
  ASSERT_EQ(Alive("Slime").size(), 2u);
  // Copied by value and compared exactly below: over the 180 frames of the next three seconds the
  // timer may not move by even one step.
  const float stopped = point.spawnCooldownCurrent;
  Seconds(3);
  EXPECT_EQ(Alive("Slime").size(), 2u);
  EXPECT_EQ(point.spawnCooldownCurrent, stopped) << "the timer stands still at the limit";

  Alive("Slime").front()->SetHealthCurrent(0);  // dies in its next frame
  // The freed place is filled after nearly a whole cooldown, not at once: 54 frames are still too
  // few, and the 12 that follow bring it to 66, or 1.1 s.
  Seconds(0.9);
  EXPECT_EQ(Alive("Slime").size(), 1u);
  Seconds(0.2);
  EXPECT_EQ(Alive("Slime").size(), 2u);
  // The total goes on counting the dead one (2 + 1 = 3), while the list of linked units has let go
  // of it and holds the two that live.
  EXPECT_EQ(point.totalUnitAmount, 3);
  EXPECT_EQ(point.linkedUnits.size(), 2u);
}

TEST_F(SpawnPointTest, MonstersAppearAroundThePointFacingAsItFacesUnderItsParent) {
  UnitSpawnPoint& point = Point(&MonsterTemplate(), 0.5f, 0, 0);
  // 303 frames at a monster every 30: the tenth is due at 5.0 s and the eleventh at 5.5 s, so
  // exactly ten exist here.
  Seconds(5.05);
  std::vector<UnitBase*> slimes = Alive("Slime");
  ASSERT_EQ(slimes.size(), 10u);
  std::set<float> xs;
  for (UnitBase* u : slimes) {
    const Transform& t = u->transform();
    const Vec3 offset = t.position() - point.transform().position();
    // The scatter is horizontal, so the height has to match exactly; the distance check below
    // allows a little for rounding.
    EXPECT_EQ(offset.y, 0);
    EXPECT_LE(std::hypot(offset.x, offset.z), 0.25f + 1e-5f);
    // The point faces 90° away from the default, so a monster that kept an unturned rotation would
    // miss this by a quarter turn.
    EXPECT_LT(Quat::Angle(t.rotation(), point.transform().rotation()), 0.01f);
    EXPECT_EQ(t.parent(), region);
    xs.insert(offset.x);
  }
  EXPECT_GT(xs.size(), 5u) << "scattered, not stacked";
}

TEST_F(SpawnPointTest, AtTheTotalLimitThePointRemovesItself) {
  // A handle rather than a reference, because the point is destroyed during the test: the handle
  // then tests false, where a reference would dangle.
  Handle<UnitSpawnPoint> point = &Point(&MonsterTemplate(), 2, 0, 1);
  Seconds(1.9);
  EXPECT_TRUE(Alive("Slime").empty());
  Seconds(0.2);
  EXPECT_EQ(Alive("Slime").size(), 1u);
  EXPECT_FALSE(point);
  // More than two further cooldowns of 2 s, to show that no second monster follows the first.
  Seconds(5);
  EXPECT_EQ(Alive("Slime").size(), 1u);
}

TEST_F(SpawnPointTest, OverridingTheCooldownGivesEachMonsterItAsItsRespawnTime) {
  for (bool overrideCooldown : {true, false}) {
    SCOPED_TRACE(overrideCooldown);
    // Both passes get a level of their own, so the single slime counted in one cannot come from
    // the other. The fixture's own world stays unused.
    SpawnLevel level;
    // Arguments: cooldown 4 s, no limit on the living, one monster in total. The 4.1 s below run
    // just past the one spawn.
    level.Point(&level.MonsterTemplate("Slime", /*respawns=*/true), 4, 0, 1, overrideCooldown);
    level.Seconds(4.1);
    std::vector<UnitBase*> slimes = level.Alive("Slime");
    ASSERT_EQ(slimes.size(), 1u);
    const UnitRespawnModule* respawn = slimes[0]->GetComponent<UnitRespawnModule>();
    EXPECT_EQ(respawn->useCustomRespawnTime, overrideCooldown);
    EXPECT_EQ(respawn->RespawnTime(), overrideCooldown ? 4 : 0) << "no spawn-point template of its own";
  }
}

TEST_F(SpawnPointTest, WithoutATemplateItCreatesNothingAndSaysSoOnce) {
  UnitSpawnPoint& point = Point(nullptr, 1, 0, 0);
  // Counted after the point was created, so the point itself is in the number and has to be there
  // still at the end.
  const size_t objects = game.ObjectCount();
  Seconds(5);
  // A direct request on top of the five times the timer fell due: the message must still have been
  // logged a single time.
  point.SpawnNewUnit();
  Frames(1);
  EXPECT_EQ(game.ObjectCount(), objects);
  EXPECT_EQ(point.totalUnitAmount, 0);
  EXPECT_EQ(Lines("SpawnPoint : spawn point has no template; it creates nothing."), 1);
}

// ---- respawn --------------------------------------------------------------------------

struct RespawnLevel : World {
  RespawnLevel() {
    camp = &game.CreateObject("Camp").transform();
    GameObject& t = game.CreateTemplate("Respawn");
    UnitSpawnPoint& p = t.AddComponent<UnitSpawnPoint>();
    // Cooldown 3 s, one monster in total, no scatter. It makes slimes while the unit that dies is
    // a goblin, so the newcomer can be told from the corpse by name.
    p.Init(&MonsterTemplate("Slime"), 3, 0, 1, 0);
    spawnPointTemplate = &t;
  }

  /// A goblin in the camp at (2, 0, 3) whose placement is randomised when play starts for it.
  UnitRespawnModule& Goblin(GameObject* pointTemplate) {
    GameObject& o = game.CreateObject("Goblin", camp);
    // Off until the randomiser and the respawn module are both in place and filled in, so they
    // start together when the goblin is switched on.
    o.SetActive(false);
    o.transform().SetPosition({2, 0, 3});
    UnitBase& u = o.AddComponent<UnitBase>();
    u.unitTeam = UnitTeam::Enemy;
    u.unitStatsDefault.health = 10;
    UnitRandomModule& random = o.AddComponent<UnitRandomModule>();
    random.randomPositionRadius = 1;
    UnitRespawnModule& respawn = o.AddComponent<UnitRespawnModule>();
    // May be null; that is the case of a respawn module with nothing to leave behind.
    respawn.templateSpawnPoint = pointTemplate;
    o.SetActive(true);
    return respawn;
  }

  Transform* camp = nullptr;
  GameObject* spawnPointTemplate = nullptr;
};

class RespawnTest : public ::testing::Test, public RespawnLevel {};

TEST_F(RespawnTest, ADeathLeavesASpawnPointAtTheRandomisedPostThatCreatesAFreshMonster) {
  UnitRespawnModule& respawn = Goblin(spawnPointTemplate);
  EXPECT_EQ(respawn.startPosition, (Vec3{2, 0, 3})) << "taken on creation";
  // Two frames, not one: the random module moves the goblin at the start of play, and the respawn
  // module takes the position again in the frame after that.
  Frames(2);
  const Vec3 post = respawn.transform().position();
  EXPECT_NE(post, (Vec3{2, 0, 3})) << "the random module moved it at the start of play";
  EXPECT_EQ(respawn.startPosition, post) << "taken again a frame later";
  EXPECT_EQ(respawn.RespawnTime(), 3) << "the spawn point's cooldown";

  // Called directly instead of through zero health, so the point is there as soon as the call
  // returns and can be looked for without running a frame.
  respawn.unitBase->Die();
  std::vector<GameObject*> points = Named("Respawn Goblin", camp);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]->transform().position(), post);
  EXPECT_LT(Quat::Angle(points[0]->transform().rotation(), respawn.startRotation), 0.01f);
  // Timed around the template's 3 s: nothing at 174 frames, one slime by 186 frames (3.1 s).
  Seconds(2.9);
  EXPECT_TRUE(Alive("Slime").empty());
  Seconds(0.2);
  std::vector<UnitBase*> slimes = Alive("Slime");
  ASSERT_EQ(slimes.size(), 1u);
  EXPECT_EQ(slimes[0]->transform().parent(), camp);
  EXPECT_EQ(slimes[0]->transform().position(), post) << "the template's point does not scatter";
  EXPECT_TRUE(Named("Respawn Goblin", camp).empty()) << "its one monster made, the point is gone";
}

TEST_F(RespawnTest, ACustomRespawnTimeRulesTheSpawnPointLeftBehind) {
  UnitRespawnModule& respawn = Goblin(spawnPointTemplate);
  // Takes effect at once and wins over the 3 s that the goblin's spawn-point template would give.
  respawn.SetCustomSpawnTime(5);
  EXPECT_EQ(respawn.RespawnTime(), 5);
  Frames(2);
  respawn.unitBase->Die();
  std::vector<GameObject*> points = Named("Respawn Goblin", camp);
  ASSERT_EQ(points.size(), 1u);
  const UnitSpawnPoint* point = points[0]->GetComponent<UnitSpawnPoint>();
  EXPECT_EQ(point->spawnCooldown, 5);
  // The timer of the new point starts full, so the first monster waits the whole 5 s.
  EXPECT_EQ(point->spawnCooldownCurrent, 5);
  // With this flag the point hands its cooldown on as the custom respawn time of a monster that
  // has a respawn module, so the 5 s outlast the first death.
  EXPECT_TRUE(point->overrideUnitSpawnCooldown);
  // 4.5 s is well past the template's own 3 s, so a point that had kept that cooldown would show a
  // slime here. The next step ends at 5.2 s.
  Seconds(4.5);
  EXPECT_TRUE(Alive("Slime").empty());
  Seconds(0.7);
  EXPECT_EQ(Alive("Slime").size(), 1u);
}

TEST_F(RespawnTest, ADisabledModuleOrOneWithoutTemplateLeavesNothingBehind) {
  for (bool disabled : {true, false}) {
    SCOPED_TRACE(disabled ? "disabled" : "no template");
    RespawnLevel level;
    UnitRespawnModule& respawn = level.Goblin(disabled ? level.spawnPointTemplate : nullptr);
    level.Frames(2);
    if (disabled) respawn.SetEnabled(false);  // after it has started listening
    // The goblin is part of this count, and its body still has to be there at the end; a spawn
    // point or a slime would raise the number.
    const size_t objects = level.game.ObjectCount();
    respawn.unitBase->Die();
    level.Seconds(4);
    EXPECT_EQ(level.game.ObjectCount(), objects);
    EXPECT_TRUE(level.Alive("Slime").empty());
  }
}

// ---- random looks ---------------------------------------------------------------------

struct Looks : World {
  /// A unit with three alternative models, all switched on, turned to (10°, 30°, 5°).
  UnitRandomModule& Unit(bool listModels, float radius = 0, bool rotate = false) {
    GameObject& o = game.CreateObject("Wolf");
    o.SetActive(false);
    o.transform().SetPosition({1, 2, 3});
    // Pitch and roll are not zero, so a random heading that wiped them out would be noticed.
    o.transform().SetRotation(Quat::Euler(10, 30, 5));
    UnitRandomModule& m = o.AddComponent<UnitRandomModule>();
    m.randomPositionRadius = radius;
    m.randomRotation = rotate;
    // Earlier wolves stay in the game; the list is emptied so that it refers to the models of the
    // newest one.
    models.clear();
    for (const char* n : {"Grey", "Brown", "White"}) {
      GameObject& model = game.CreateObject(n, &o.transform());
      models.push_back(&model);
      if (listModels) m.availableModels.emplace_back(&model);
    }
    o.SetActive(true);
    return m;
  }
  int ActiveModel() const {
    int active = -1, count = 0;
    for (size_t i = 0; i < models.size(); ++i)
      if (models[i]->activeSelf()) active = static_cast<int>(i), ++count;
    return count == 1 ? active : -count;
  }
  std::vector<GameObject*> models;
};

class RandomLooksTest : public ::testing::Test, public Looks {};

TEST_F(RandomLooksTest, OneListedModelIsSwitchedOnAndEveryOtherOff) {
  // With an even draw, the chance that one of three models is missed in 30 wolves is about 3 ×
  // (2/3)^30, less than 1 in 50,000.
  std::set<int> chosen;
  for (int i = 0; i < 30; ++i) {
    Unit(true);
    Frames(1);
    const int active = ActiveModel();
    ASSERT_GE(active, 0) << "exactly one model on";
    chosen.insert(active);
  }
  EXPECT_EQ(chosen.size(), 3u) << "each of the three gets its turn";
}

TEST_F(RandomLooksTest, AnEmptyModelListSwitchesNothingAndDrawsNothing) {
  Unit(false);
  // A copy of the generator, not a reference: stepping both once afterwards gives the same number
  // only if the frame in between drew nothing. Radius 0 and no rotation are part of that, as they
  // must not draw either.
  Random before = game.random();
  Frames(1);
  EXPECT_EQ(ActiveModel(), -3) << "all three still on";
  EXPECT_EQ(game.random().NextUInt32(), before.NextUInt32()) << "the sequence is where it was";
}

TEST_F(RandomLooksTest, PositionMovesOnlyHorizontallyAndHeadingTurnsKeepingPitchAndRoll) {
  std::set<int> headings;
  for (int i = 0; i < 20; ++i) {
    UnitRandomModule& m = Unit(false, 2, true);
    Frames(1);
    const Vec3 offset = m.transform().position() - Vec3{1, 2, 3};
    EXPECT_NEAR(offset.y, 0, 1e-5f);
    EXPECT_LE(std::hypot(offset.x, offset.z), 2 + 1e-4f);
    const Vec3 e = m.transform().eulerAngles();
    EXPECT_NEAR(e.x, 10, 0.01f);
    EXPECT_NEAR(e.z, 5, 0.01f);
    // 360° / 36 gives sectors 0 to 9: a heading of 100° falls in sector 2. A wolf left at its 30°
    // would land in sector 0 time after time.
    headings.insert(static_cast<int>(e.y / 36));  // the ten sectors of the circle
  }
  EXPECT_GT(headings.size(), 4u);
}

// ---- drops and experience -------------------------------------------------------------

// The shipped catalog with its pickable templates, game settings and a player at level 1 with
// an inventory and a collect point.
struct RewardLevel : World {
  RewardLevel() {
    // Needs a "ResourcesManager" template in the game's scenes that carries the component; both
    // pointers are followed straight away.
    game.Instantiate(*game.scenes().Template("ResourcesManager")->GetComponent<ResourcesManager>());
    game.CreateObject("Settings").AddComponent<GameSettings>();
    GameObject& p = game.CreateObject("Player");
    // The modules, the Player component and the UnitCore/CollectPoint children are assembled
    // before the player is switched on, so the components find the complete layout.
    p.SetActive(false);
    // About 6.3 units from where Monster() places its unit, so dropped packs have a real distance
    // to cover.
    p.transform().SetPosition({6, 0, 0});
    inventory = &p.AddComponent<PlayerInventoryModule>();
    experience = &p.AddComponent<PlayerExperienceModule>();
    p.AddComponent<Player>();
    GameObject& core = game.CreateObject("UnitCore", &p.transform());
    game.CreateObject("CollectPoint", &core.transform()).transform().SetLocalPosition({0, 1, 0});
    p.SetActive(true);
    experience->SetLevel(1);
  }

  /// A monster of `level` at (0, 0, 2) with a drop table and an experience reward.
  UnitBase& Monster(int level, std::vector<UnitDrop> drops, float multiplier = 1) {
    GameObject& o = game.CreateObject("Troll");
    o.SetActive(false);
    o.transform().SetPosition({0, 0, 2});
    UnitBase& u = o.AddComponent<UnitBase>();
    u.unitTeam = UnitTeam::Enemy;
    u.level = level;
    u.unitStatsDefault.health = 10;
    o.AddComponent<UnitDropModule>().unitDrops = std::move(drops);
    o.AddComponent<UnitExperienceRewardModule>().experienceRewardMultiplier = multiplier;
    o.SetActive(true);
    return u;
  }
  /// Kills the unit and brings it back, so it can die again; returns the items of that death.
  std::vector<PickableItemBase*> DieOnce(UnitBase& u) {
    // The new items are cut off the end of the second search, which relies on results in order of
    // creation and on no item vanishing meanwhile: with 5 before and 8 after, the last three are
    // returned. No frame runs in between.
    const size_t before = game.FindObjectsOfType<PickableItemBase>().size();
    u.Die();
    u.Revive();
    std::vector<PickableItemBase*> items = game.FindObjectsOfType<PickableItemBase>();
    return {items.begin() + static_cast<std::ptrdiff_t>(before), items.end()};
  }

  InventoryModule* inventory = nullptr;
  PlayerExperienceModule* experience = nullptr;
};

class RewardTest : public ::testing::Test, public RewardLevel {};

TEST_F(RewardTest, EachDropLineRollsItsChanceAndItsPackCount) {
  struct Case {
    float chance;
    int packsMin, packsMax;
    int deaths;
    int fewestItems, mostItems;  // over all deaths
    std::set<int> packCounts;    // seen per dropping death
  };
  // The bounds follow from the deaths: 30 deaths of 2 to 4 packs give 60 to 120, with both ends
  // included in the roll. At chance 0.5, 400 deaths give 200 on average with a deviation of 10, so
  // 160 to 240 is four deviations each way. Packs 3..1 count as 3..3, hence 10 × 3 = 30.
  for (const Case& c : {Case{1, 2, 4, 30, 60, 120, {2, 3, 4}}, Case{0, 1, 1, 50, 0, 0, {}},
                        Case{0.5f, 1, 1, 400, 160, 240, {1}}, Case{1, 3, 1, 10, 30, 30, {3}}}) {
    SCOPED_TRACE(::testing::Message() << "chance " << c.chance << ", packs " << c.packsMin << ".." << c.packsMax);
    RewardLevel level;
    // A fixed seed makes the rolls the same in each run, so the statistical bounds cannot fail by
    // chance.
    level.game.random().Reseed(7);
    UnitBase& troll = level.Monster(2, {UnitDrop{ResourceType::Stone, c.chance, c.packsMin, c.packsMax, 5}});
    int items = 0;
    std::set<int> packCounts;
    for (int i = 0; i < c.deaths; ++i) {
      std::vector<PickableItemBase*> dropped = level.DieOnce(troll);
      items += static_cast<int>(dropped.size());
      if (!dropped.empty()) packCounts.insert(static_cast<int>(dropped.size()));
      for (PickableItemBase* item : dropped) {
        EXPECT_EQ(item->Resource(), ResourceBase(ResourceType::Stone, 5));
        // The troll lies at (0, 0, 2), so the centre of the scatter is (0, 1, 2).
        const Vec3 offset = item->transform().position() - Vec3{0, 1, 2};
        EXPECT_EQ(offset.y, 0) << "one unit above the corpse";
        EXPECT_LE(std::hypot(offset.x, offset.z), 1 + 1e-5f);
        EXPECT_EQ(item->targetInventoryModule.get(), level.inventory);
        EXPECT_EQ(item->pickItemMode, PickItemMode::Add);
      }
    }
    EXPECT_GE(items, c.fewestItems);
    EXPECT_LE(items, c.mostItems);
    EXPECT_EQ(packCounts, c.packCounts);
    EXPECT_EQ(troll.GetComponent<UnitDropModule>()->unitDrops[0].packsMax, std::max(c.packsMin, c.packsMax))
        << "a maximum below the minimum is corrected in the record";
  }
}

TEST_F(RewardTest, DroppedPacksFlyToThePlayerAndLandInTheInventory) {
  // Two packs of 5 stone and one of 3 oak, hence 10 and 3 in the inventory.
  UnitBase& troll = Monster(2, {UnitDrop{ResourceType::Stone, 1, 2, 2, 5}, UnitDrop{ResourceType::Oak, 1, 1, 1, 3}});
  // Goes through zero health, so the death happens within the frames below; the five seconds cover
  // it and the flight of the packs.
  troll.SetHealthCurrent(0);
  Seconds(5);
  EXPECT_FALSE(troll.IsAlive());
  EXPECT_EQ(inventory->GetAmount(ResourceType::Stone), 10);
  EXPECT_EQ(inventory->GetAmount(ResourceType::Oak), 3);
  EXPECT_TRUE(game.FindObjectsOfType<PickableItemBase>().empty());
}

TEST_F(RewardTest, TheExperienceRewardIsTheMultiplierTimesLevelPlusThree) {
  struct Case {
    float multiplier;
    int level;
    float reward;
  };
  // Worked out: 1 × (2 + 3) = 5, 1 × (0 + 3) = 3, 2.5 × (4 + 3) = 17.5. The multiplier applies to
  // the 3 as well.
  for (const Case& c : {Case{1, 2, 5}, Case{1, 0, 3}, Case{2.5f, 4, 17.5f}}) {
    RewardLevel level;
    level.experience->SetLevel(50);  // a requirement of 663: no level-up in the way
    UnitBase& troll = level.Monster(c.level, {}, c.multiplier);
    EXPECT_FLOAT_EQ(troll.GetComponent<UnitExperienceRewardModule>()->UnitExperienceReward(), c.reward);
    level.DieOnce(troll);
    EXPECT_FLOAT_EQ(level.experience->ExperienceCurrent(), c.reward) << c.multiplier << " at level " << c.level;
  }
}

TEST_F(RewardTest, KillsLevelThePlayerUpOnceTheirExperienceGoesPastTheRequirement) {
  UnitBase& troll = Monster(2, {});  // 5 a kill; level 1 needs 10
  DieOnce(troll);
  DieOnce(troll);
  EXPECT_EQ(experience->PlayerLevel(), 1) << "exactly the requirement: the bar is full";
  EXPECT_FLOAT_EQ(experience->ExperienceCurrent(), 10);
  // The third kill makes 15, which is past 10: the level costs 10 and the remaining 5 carry over.
  DieOnce(troll);
  EXPECT_EQ(experience->PlayerLevel(), 2);
  EXPECT_FLOAT_EQ(experience->ExperienceCurrent(), 5);
  EXPECT_FLOAT_EQ(experience->experienceDefault, 15);
}

TEST_F(RewardTest, WithoutPlayerOrCatalogADeathLeavesNothingAndSaysWhy) {
  // A world without player, catalog or settings; the fixture's own has them and is not used here.
  World bare;
  GameObject& o = bare.game.CreateObject("Troll");
  o.SetActive(false);
  UnitBase& u = o.AddComponent<UnitBase>();
  // One default drop line, so the list is not empty and the missing catalog is what stops the
  // drop.
  o.AddComponent<UnitDropModule>().unitDrops = {UnitDrop{}};
  o.AddComponent<UnitExperienceRewardModule>();
  o.SetActive(true);
  const size_t objects = bare.game.ObjectCount();
  u.Die();
  bare.Frames(1);
  EXPECT_EQ(bare.game.ObjectCount(), objects);
  EXPECT_EQ(bare.Lines("Troll : no resource catalog; nothing drops."), 1);
  EXPECT_EQ(bare.Lines("Troll has no player to reward."), 1);
}

}  // namespace
}  // namespace isle

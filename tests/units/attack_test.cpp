// A monster's melee strike and the missiles, in a small world of units laid out as the level
// has them: a root with the unit core and its rigid body, and a "Unit"-tagged trigger volume
// on the target layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/MissileBase.h"
#include "units/MissileCollider.h"
#include "units/UnitAttackModule.h"
#include "units/UnitAIModule.h"
#include "units/UnitBase.h"
#include "units/UnitRangedAttackModule.h"

namespace isle {
namespace {

// All waiting in these tests is counted in fixed frames of this length, so a time read after a run
// is a whole number of steps.
constexpr double kStep = 1.0 / 60.0;
// Tolerance for times observed from outside: an event can be noticed up to one frame late, and the
// extra 1e-6 absorbs rounding in the summed clock.
constexpr double kFrame = 1.0 / 60.0 + 1e-6;
// The first draw of a generator seeded so is exactly 0 (checked where it is used).
constexpr uint64_t kSeedDrawingZero = 15621964;

// Base of every level in the tests below. It owns the game and offers builders that return
// references into it, so nothing obtained from a level may be used after the level is gone.
struct CombatLevel {
  CombatLevel() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    // The sound is added to the template before the copy is made, so the copy has it from the
    // start. The level keeps a pointer to the copy, since that is the one living in the game.
    AudioManager& sounds = game.CreateTemplate("Audio").AddComponent<AudioManager>();
    sounds.sounds.push_back(Sound{"hit_player", "hit_player", 1, 1, false, {}});
    audio = &game.Instantiate(sounds);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  // Adding 0.5 before the cast rounds to the nearest frame. Without it a product that comes out
  // just under a whole number would lose a frame. For 0.45 s the sum is 27.5, which gives 27
  // frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  /// A unit at `at` facing +z with its trigger volume (radius 0.5) on the target layer; built
  /// inactive and switched on, so its creation steps see it whole.
  UnitBase& Unit(std::string name, Vec3 at, UnitTeam team, float health = 100, bool attacker = false) {
    GameObject& o = game.CreateObject(std::move(name));
    o.SetActive(false);
    o.transform().SetPosition(at);
    UnitBase& u = o.AddComponent<UnitBase>();
    u.unitTeam = team;
    // Health goes into the default stats while the object is still inactive. The tests later read
    // it back through HealthCurrent(), so a new starting value belongs here and not after the
    // activation.
    u.unitStatsDefault.health = health;
    if (attacker) o.AddComponent<UnitAttackModule>();
    o.AddComponent<Rigidbody>();
    // The trigger has no offset from its parent, so the sphere is centred on the unit's own
    // position. The distances in the tests below count on this: a unit at height 0 has its centre
    // on the ground.
    GameObject& trigger = game.CreateObject("Trigger", &o.transform());
    trigger.SetLayer(7);
    trigger.SetTag("Unit");
    SphereCollider& sphere = trigger.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.5f);
    o.SetActive(true);
    return u;
  }

  /// An attacker of the enemy team at the origin facing +z: damage 10, range 2, speed 1.
  UnitAttackModule& Attacker(float health = 100) {
    // Unit() has already switched the object on, so the combat numbers go into the current stats
    // rather than the defaults. Tests change them the same way between strikes.
    UnitBase& u = Unit("Orc", {0, 0, 0}, UnitTeam::Enemy, health, true);
    u.unitStatsCurrent.attackDamage = 10;
    u.unitStatsCurrent.attackRange = 2;
    u.unitStatsCurrent.attackSpeed = 1;
    u.unitStatsCurrent.critMultiplier = 3;
    return *u.GetComponent<UnitAttackModule>();
  }

  // A name without an audio source counts as not playing, so the pointer is tested before it is
  // used.
  bool Playing(const char* sound) const {
    const AudioSource* s = audio->Source(sound);
    return s && s->isPlaying();
  }

  Game game;
  AudioManager* audio = nullptr;
};

// The level is a separate base beside the gtest fixture, so the levels derived from it can also be
// created as plain locals. The table tests use that to get a new world for each case.
class CombatWorld : public ::testing::Test, public CombatLevel {};

// ---- the strike ------------------------------------------------------------------------

TEST_F(CombatWorld, AtAttackSpeedHalfAnAttackBlocksTwoSecondsAndItsDamageLandsASecondLater) {
  UnitAttackModule& attack = Attacker();
  // At 0.5 attacks a second the interval is 1 / 0.5 = 2 s, and the strike falls due halfway
  // through it, at 1 s.
  attack.unitBase->unitStatsCurrent.attackSpeed = 0.5f;
  UnitBase& hero = Unit("Hero", {0, 0, 1}, UnitTeam::Player);
  Frames(1);

  const double start = game.time().time;
  ASSERT_TRUE(attack.Attack());
  EXPECT_TRUE(attack.IsAttacking());
  EXPECT_FLOAT_EQ(attack.attackCooldown, 2);
  // -1 stands for not yet seen. If an event does not happen, the value stays -1 and the
  // EXPECT_NEAR after the loop fails.
  double landed = -1, readyAgain = -1;
  bool heard = false;
  // 150 frames are 2.5 s, half a second more than the expected wait, so a cool-down that does not
  // end fails the test instead of hanging it.
  for (int i = 0; i < 150 && readyAgain < 0; ++i) {
    // Checked before the frame is advanced, so it looks at the state left by the previous frame: a
    // sound may not be heard while no damage has been recorded.
    EXPECT_FALSE(Playing("hit_player") && landed < 0) << "the sound comes with the hit";
    Frames(1);
    const double t = game.time().time - start;
    if (landed < 0 && hero.HealthCurrent() < 100) {
      landed = t;
      // Sampled in the very frame in which the health drop is first seen, which ties the sound to
      // the hit and not just to the attack.
      heard = Playing("hit_player");
    }
    // Called every frame on purpose: the refused calls must neither restart nor shorten the
    // interval. The first accepted call ends the loop, so the attack it starts has no time to land
    // and the hero stays at 90.
    if (attack.Attack()) readyAgain = t;
  }
  EXPECT_NEAR(landed, 1.0, kFrame);
  EXPECT_NEAR(readyAgain, 2.0, kFrame) << "every call in between was refused";
  EXPECT_EQ(hero.HealthCurrent(), 90) << "one strike of 10 in those two seconds";
  EXPECT_TRUE(heard);
}

TEST_F(CombatWorld, AStrikeIsCriticalExactlyWhenItsSingleDrawIsAtMostTheCritChance) {
  UnitAttackModule& attack = Attacker();
  // Health of 1000 lets both targets outlive the whole test: 20 normal strikes take 200, 20
  // critical ones 600 and the last one 30, which leaves 170.
  UnitBase& left = Unit("Left", {-0.6f, 0, 1}, UnitTeam::Player, 1000);
  UnitBase& right = Unit("Right", {0.6f, 0, 1}, UnitTeam::Player, 1000);
  std::vector<bool> flags;
  // Each hit appends one flag, so a strike on both targets leaves exactly two entries. The
  // listeners hold a reference to the vector, which is cleared before each attack.
  for (UnitBase* u : {&left, &right})
    u->OnGetDamage.Add([&](UnitBase*, float, bool critical, UnitDamageType) { flags.push_back(critical); });
  Frames(1);
  for (float chance : {0.0f, 1.0f}) {
    SCOPED_TRACE(chance);
    attack.unitBase->unitStatsCurrent.critChanse = chance;
    int crits = 0;
    for (int i = 0; i < 20; ++i) {
      // A copy of the generator gives the draw the strike is going to make without using it up.
      // Any new random draw in the game between here and the strike would break the prediction.
      Random fork = game.random();  // nothing else in this world draws before the strike
      const bool expected = fork.Range(0.0f, 1.0f) <= chance;
      flags.clear();
      const float before = left.HealthCurrent();
      ASSERT_TRUE(attack.Attack());
      Frames(61);  // the strike at 0.5 s, the cool-down over after 1 s
      ASSERT_EQ(flags.size(), 2u);
      EXPECT_EQ(flags[0], expected);
      EXPECT_EQ(flags[1], expected) << "one draw serves every target of the strike";
      // Damage is 10, and a critical hit multiplies it by the critMultiplier of 3 set in
      // Attacker(), which makes 30.
      EXPECT_EQ(before - left.HealthCurrent(), expected ? 30 : 10);
      crits += flags[0];
    }
    // With chance 1 every draw from 0 to 1 is at or below it. With chance 0 only a draw of exactly
    // 0 would be critical, so the count of 0 also relies on none of these twenty draws being 0.
    EXPECT_EQ(crits, chance == 0 ? 0 : 20);
  }

  // A draw of exactly 0 is a critical hit even at chance 0.
  ASSERT_EQ(Random(kSeedDrawingZero).Range(0.0f, 1.0f), 0.0f);
  attack.unitBase->unitStatsCurrent.critChanse = 0;
  // Reseeded directly before the attack, because the strike has to take the first number of this
  // seed; a draw in between would use up the 0.
  game.random().Reseed(kSeedDrawingZero);
  flags.clear();
  ASSERT_TRUE(attack.Attack());
  Seconds(1);
  EXPECT_EQ(flags, (std::vector<bool>{true, true}));
}

// Distances from the sphere's centre (0, 1, 1) decide who can be touched, with 2 + 0.5 = 2.5 as
// the limit for a unit's volume. Behind lies about 1.89 away and is hit, Far about 3.64 and is
// not. PackMate, Bystander and Corpse are well inside at 1.5 or less, so they are spared for what
// they are and not for where they stand.
TEST_F(CombatWorld, AStrikeHitsEveryLivingFightingEnemyInItsSphereAndHealsOncePerTarget) {
  UnitAttackModule& attack = Attacker();
  UnitBase& self = *attack.unitBase;
  self.unitStatsCurrent.healthPerHit = 4;
  // Lowered below the default of 100 so that there is room for the heals to show.
  self.unitStatsCurrent.health = 50;
  int heals = 0;
  // The comparison adds 1 only for heals whose source is the attacker itself.
  self.OnGetHeal.Add([&](UnitBase* source, float) { heals += source == &self; });
  // Range 2: the sphere of radius 2 around (0, 1, 1) reaches a little behind the attacker.
  UnitBase& ahead = Unit("Ahead", {0, 0, 1.5f}, UnitTeam::Player);
  UnitBase& side = Unit("Side", {1.2f, 0, 1}, UnitTeam::Player);
  UnitBase& behind = Unit("Behind", {0, 0, -0.6f}, UnitTeam::Player);
  UnitBase& packMate = Unit("PackMate", {-1, 0, 1}, UnitTeam::Enemy);
  UnitBase& bystander = Unit("Bystander", {0.5f, 0, 2}, UnitTeam::Player);
  bystander.nonCombat = true;
  UnitBase& corpse = Unit("Corpse", {-0.5f, 0, 2}, UnitTeam::Player);
  // Only the flag is cleared and the health stays at 100, so a strike that wrongly reached the
  // corpse would show up as lost health.
  corpse.isAlive = false;
  UnitBase& far = Unit("Far", {0, 0, 4.5f}, UnitTeam::Player);
  Frames(1);

  ASSERT_TRUE(attack.Attack());
  Seconds(0.5);
  struct Expect {
    UnitBase* unit;
    float health;
  };
  for (const Expect& e : {Expect{&ahead, 90}, Expect{&side, 90}, Expect{&behind, 90}, Expect{&packMate, 100},
                          Expect{&bystander, 100}, Expect{&corpse, 100}, Expect{&far, 100}})
    EXPECT_EQ(e.unit->HealthCurrent(), e.health) << e.unit->name();
  EXPECT_EQ(heals, 3);
  // Three targets were hit at 4 health each: 50 + 3 × 4 = 62.
  EXPECT_EQ(self.HealthCurrent(), 62);
  EXPECT_EQ(ahead.lastDamageSourceName, "Orc");
}

TEST_F(CombatWorld, AnAttackerThatDiesDuringTheWindUpStrikesNothing) {
  UnitAttackModule& attack = Attacker();
  UnitBase& hero = Unit("Hero", {0, 0, 1}, UnitTeam::Player);
  Frames(1);
  ASSERT_TRUE(attack.Attack());
  // At speed 1 the strike is due after 0.5 s, so this stops in the middle of the wind-up. The next
  // wait brings the total to 0.75 s, past the moment of the strike but before another attack could
  // begin.
  Seconds(0.25);
  attack.unitBase->SetHealthCurrent(0);  // noticed by its next frame: it dies
  Seconds(0.5);
  EXPECT_FALSE(attack.unitBase->IsAlive());
  EXPECT_EQ(hero.HealthCurrent(), 100);
  EXPECT_FALSE(Playing("hit_player"));
}

TEST_F(CombatWorld, AnAttackSpeedNotAboveZeroAllowsNoAttackAndSaysSoOnce) {
  UnitAttackModule& attack = Attacker();
  UnitBase& hero = Unit("Hero", {0, 0, 1}, UnitTeam::Player);
  Frames(1);
  for (float speed : {0.0f, -1.0f}) {
    attack.unitBase->unitStatsCurrent.attackSpeed = speed;
    for (int i = 0; i < 5; ++i) {
      EXPECT_FALSE(attack.Attack()) << speed;
      Frames(1);
    }
  }
  EXPECT_EQ(hero.HealthCurrent(), 100);
  int lines = 0;
  // Both speeds together make ten refused calls, and the exact text may appear once among all
  // captured lines. Changing the wording of the message means changing it here too.
  for (const LogLine& l : game.log().Lines()) lines += l.text == "Orc : attack speed is not above 0; it does not attack.";
  EXPECT_EQ(lines, 1);
}

// ---- missiles --------------------------------------------------------------------------

struct MissileLevel : CombatLevel {
  // The burst effect is an empty template, recognised later by its name alone.
  MissileLevel() {
    GameObject& boom = game.CreateTemplate("Boom");
    effect = &boom;
  }

  /// A missile at `at` with its trigger volume (radius 0.2) under "MissileCore", launched
  /// along `direction` at speed 10.
  MissileBase& Missile(Vec3 at, Vec3 direction, UnitTeam team, UnitBase* owner = nullptr, Vec3 gravity = {}) {
    GameObject& o = game.CreateObject("Missile");
    o.SetActive(false);
    o.transform().SetPosition(at);
    MissileBase& m = o.AddComponent<MissileBase>();
    m.speed = 10;
    m.gravity = gravity;
    m.templateEffect = effect;
    o.AddComponent<Rigidbody>();
    GameObject& core = game.CreateObject("MissileCore", &o.transform());
    GameObject& trigger = game.CreateObject("Trigger", &core.transform());
    trigger.AddComponent<SphereCollider>().SetRadius(0.2f);
    trigger.GetComponent<SphereCollider>()->SetTrigger(true);
    trigger.AddComponent<MissileCollider>().Init(&m);
    o.SetActive(true);
    // Launched after the object is switched on. The 7 is the damage, which is why a struck unit of
    // 100 health ends at 93, and the 0.5 arrives in stunChanse.
    m.Init(team, owner, 7, 0.5f, direction, 1);
    return m;
  }

  /// A box of 1 × 1 × 1 at `at` on `layer` tagged `tag`, with a rigid body when `body`.
  GameObject& Box(std::string name, Vec3 at, int layer, const char* tag, bool body = true) {
    // The layer, tag and body are set while the box is inactive, so it enters the world complete.
    // A null tag leaves the object's default tag in place.
    GameObject& o = game.CreateObject(std::move(name));
    o.SetActive(false);
    o.transform().SetPosition(at);
    o.SetLayer(layer);
    if (tag) o.SetTag(tag);
    if (body) o.AddComponent<Rigidbody>();
    o.AddComponent<BoxCollider>();
    o.SetActive(true);
    return o;
  }

  // Counts burst effects by name among the root objects. The template is also called "Boom", so
  // this relies on templates not being listed as roots; otherwise each count would be one too
  // high.
  int Effects() const {
    int n = 0;
    for (GameObject* r : game.roots()) n += r->name() == "Boom";
    return n;
  }

  GameObject* effect = nullptr;
};

class MissileWorld : public ::testing::Test, public MissileLevel {};

TEST_F(MissileWorld, ItSetsOffAlongItsDirectionAtItsSpeedAndFacesThatWay) {
  // The direction has length 4 on purpose: the velocity must come out as 10, so the length may not
  // leak into the speed.
  MissileBase& m = Missile({0, 1, 0}, {0, 0, 4}, UnitTeam::Player);
  EXPECT_EQ(m.velocity, (Vec3{0, 0, 10}));
  EXPECT_EQ(m.missileCore->name(), "MissileCore");
  EXPECT_EQ(m.missileTrigger->name(), "Trigger");
  EXPECT_EQ(m.missileTrigger->GetComponent<MissileCollider>()->missile.get(), &m);
  EXPECT_NEAR(Vec3::Distance(m.transform().forward(), Vec3{0, 0, 1}), 0, 1e-5f);
  EXPECT_EQ(m.stunChanse, 0.5f);
  Seconds(0.5);
  // Half a second at speed 10 is 5 units. One frame covers about 0.17, so the tolerance of 0.25
  // allows for a step of delay.
  EXPECT_NEAR(m.transform().position().z, 5, 0.25f);
}

TEST_F(MissileWorld, WhatItMeetsDecidesWhetherItBurstsStrikesOrFliesOn) {
  // An obstacle at z = 3 across the path, an enemy further on at z = 6.
  enum class Outcome { BurstsAtObstacle, StrikesObstacle, FliesOn };
  // One row of the table. For a unit obstacle the layer, tag and body columns are not used,
  // because Unit() sets its own; for a box the team is not used.
  struct Case {
    const char* what;
    int layer;
    const char* tag;
    bool body;  // the box has a rigid body
    bool unit;  // the obstacle is a unit (of `team`) instead of a box
    UnitTeam team;
    Outcome outcome;
  };
  const UnitTeam enemy = UnitTeam::Enemy;
  for (const Case& c : {Case{"the ground (layer 8)", 8, nullptr, false, false, enemy, Outcome::BurstsAtObstacle},
                        Case{"a WorldSurface rock", 0, "WorldSurface", false, false, enemy, Outcome::BurstsAtObstacle},
                        Case{"a tree", 7, "ResourceObject", true, false, enemy, Outcome::FliesOn},
                        Case{"an untagged post", 0, nullptr, false, false, enemy, Outcome::FliesOn},
                        Case{"a Unit body without a unit core", 7, "Unit", true, false, enemy, Outcome::FliesOn},
                        Case{"an enemy", 7, "Unit", true, true, enemy, Outcome::StrikesObstacle},
                        Case{"a unit of the shooter's team", 7, "Unit", true, true, UnitTeam::Player, Outcome::FliesOn}}) {
    SCOPED_TRACE(c.what);
    // A new world for each case keeps the health, effects and leftover obstacles of one case out
    // of the next.
    MissileLevel world;
    UnitBase* obstacleUnit = nullptr;
    if (c.unit)
      obstacleUnit = &world.Unit("Obstacle", {0, 0.5f, 3}, c.team);
    else
      world.Box("Obstacle", {0, 1, 3}, c.layer, c.tag, c.body);
    UnitBase& beyond = world.Unit("Beyond", {0, 0.5f, 6}, UnitTeam::Enemy);
    UnitBase& shooter = world.Unit("Shooter", {0, 0.5f, 0}, UnitTeam::Player);
    world.Frames(1);
    // Held through a handle because the missile is expected to be destroyed during the run; the
    // handle then tests as false, where a plain reference would dangle.
    Handle<MissileBase> m = &world.Missile({0, 1, 0.5f}, {0, 0, 1}, UnitTeam::Player, &shooter);
    world.Seconds(1);
    EXPECT_FALSE(m) << "gone once it has burst";
    // One burst is expected in every case, since a missile that flies past the obstacle still ends
    // on the unit beyond it.
    EXPECT_EQ(world.Effects(), 1);
    EXPECT_EQ(shooter.HealthCurrent(), 100) << "launched from inside its shooter";
    if (obstacleUnit) {
      EXPECT_EQ(obstacleUnit->HealthCurrent(), c.outcome == Outcome::StrikesObstacle ? 93 : 100);
    }
    EXPECT_EQ(beyond.HealthCurrent(), c.outcome == Outcome::FliesOn ? 93 : 100);
    if (c.outcome == Outcome::FliesOn) {
      EXPECT_EQ(beyond.lastDamageSourceName, "Shooter") << "the owner is the damage source";
    }
  }
}

TEST_F(MissileWorld, AMonstersShotPassesItsShooterAndItsPackAndStrikesThePlayerOnce) {
  UnitBase& shooter = Unit("Archer", {0, 0.5f, 0}, UnitTeam::Enemy);
  UnitBase& packMate = Unit("PackMate", {0, 0.5f, 1.5f}, UnitTeam::Enemy);
  UnitBase& hero = Unit("Hero", {0, 0.5f, 4}, UnitTeam::Player);
  UnitBase& second = Unit("Second", {0, 0.5f, 5}, UnitTeam::Player);
  Frames(1);
  // The missile starts 0.5 above the centre of its shooter's volume. With radii of 0.2 and 0.5 the
  // two overlap from the first step, so the shooter really has to be ignored.
  Missile({0, 1, 0}, {0, 0, 1}, UnitTeam::Enemy, &shooter);
  Seconds(1);
  EXPECT_EQ(shooter.HealthCurrent(), 100);
  EXPECT_EQ(packMate.HealthCurrent(), 100);
  EXPECT_EQ(hero.HealthCurrent(), 93);
  EXPECT_EQ(second.HealthCurrent(), 100) << "only the first unit it touches";
}

TEST_F(MissileWorld, GravityBendsItDownOntoTheGroundWhereItBursts) {
  // The box is 1 high and centred at -0.5, so its top lies at height 0. The scale stretches it to
  // z = 20, far beyond the landing point.
  Box("Ground", {0, -0.5f, 0}, 8, nullptr, false).transform().SetLocalScale({40, 1, 40});
  Handle<MissileBase> m = &Missile({0, 2, 0}, {0, 0, 1}, UnitTeam::Player, nullptr, {0, -10, 0});
  // After 0.3 s the pull of 10 gives a downward speed of about 3 and a drop of about 0.45 from
  // height 2, so the missile is still in the air. It reaches the ground after roughly 0.6 s, well
  // within the second wait.
  Seconds(0.3);
  ASSERT_TRUE(m);
  EXPECT_LT(m->velocity.y, -2) << "the pull adds up every physics step";
  Seconds(0.7);
  EXPECT_FALSE(m);
  ASSERT_EQ(Effects(), 1);
  for (GameObject* r : game.roots()) {
    if (r->name() == "Boom") {
      EXPECT_NEAR(r->transform().position().y, 0, 0.5f) << "left where it burst";
    }
  }
}

TEST_F(MissileWorld, WithoutDirectionOrGravityItHangsUntilItsLifetimeRunsOut) {
  Handle<MissileBase> m = &Missile({0, 1, 0}, {0, 0, 0}, UnitTeam::Player);
  // A zero vector has no direction to normalise, so the velocity must come out as exactly zero.
  EXPECT_EQ(m->velocity, (Vec3{0, 0, 0}));
  // The two waits bracket the lifetime: still there after 3.9 s, gone by 4.1 s.
  Seconds(3.9);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->transform().position(), (Vec3{0, 1, 0}));
  Seconds(0.2);
  EXPECT_FALSE(m);
  EXPECT_EQ(Effects(), 0) << "running out of time is no burst";
}

TEST_F(MissileWorld, ABurstMissileIgnoresEverythingItTouchesAfterwards) {
  UnitBase& a = Unit("A", {0, 0.5f, 3}, UnitTeam::Enemy);
  UnitBase& b = Unit("B", {0, 0.5f, 3}, UnitTeam::Enemy);  // the same spot: both touched in one step
  Frames(1);
  Missile({0, 1, 0}, {0, 0, 1}, UnitTeam::Player);
  Seconds(1);
  // Which of the two is struck is left open, so the sum is compared: 100 + 93 = 193. Two strikes
  // would give 186.
  EXPECT_EQ(a.HealthCurrent() + b.HealthCurrent(), 193) << "one of them struck, once";
  EXPECT_EQ(Effects(), 1);
}

// ---- the ranged attack -------------------------------------------------------------------

struct RangedLevel : MissileLevel {
  /// A shooter of the enemy team at the origin facing +z (damage 9, stats range 2, speed 1) with
  /// a bolt template, its shooting point a metre up and its AI switched off, so the test picks
  /// the target.
  UnitRangedAttackModule& Shooter(bool withTemplate = true) {
    GameObject& o = game.CreateObject("Shaman");
    o.SetActive(false);
    GameObject& core = game.CreateObject("UnitCore", &o.transform());
    // The hierarchy with the shooting point is built before the unit is switched on. Unlike
    // Unit(), this builder adds no trigger volume, so a bolt has nothing to touch on the shooter.
    game.CreateObject("ShootingPoint", &core.transform()).transform().SetLocalPosition({0, 1, 0.3f});
    UnitBase& u = o.AddComponent<UnitBase>();
    u.unitTeam = UnitTeam::Enemy;
    u.unitStatsDefault.health = 100;
    o.AddComponent<UnitAIModule>().SetEnabled(false);
    UnitRangedAttackModule& ranged = o.AddComponent<UnitRangedAttackModule>();
    if (withTemplate) ranged.templateMissile = &Bolt();
    o.AddComponent<Rigidbody>();
    o.SetActive(true);
    u.unitStatsCurrent.attackDamage = 9;
    u.unitStatsCurrent.attackRange = 2;
    u.unitStatsCurrent.attackSpeed = 1;
    return ranged;
  }

  /// A missile template like the level's: a body, and a trigger under "MissileCore".
  GameObject& Bolt() {
    GameObject& o = game.CreateTemplate("Bolt");
    MissileBase& m = o.AddComponent<MissileBase>();
    m.speed = 1;
    o.AddComponent<Rigidbody>();
    GameObject& core = game.CreateObject("MissileCore", &o.transform());
    GameObject& trigger = game.CreateObject("Trigger", &core.transform());
    trigger.AddComponent<SphereCollider>().SetRadius(0.2f);
    trigger.GetComponent<SphereCollider>()->SetTrigger(true);
    // The collider is linked to the template's own missile. For a fired bolt to burst itself, the
    // link in the copy has to lead to the copy's missile.
    trigger.AddComponent<MissileCollider>().Init(&m);
    return o;
  }

  // Counts the active bolts in flight. As with Effects(), the template shares the name and must
  // not be counted.
  int Bolts() const {
    int n = 0;
    for (GameObject* r : game.roots()) n += r->name() == "Bolt" && r->activeSelf();
    return n;
  }
};

class RangedWorld : public ::testing::Test, public RangedLevel {};

TEST_F(RangedWorld, AShooterReachesFurtherThanItsStatsAndItsBoltStrikesTheTargetHalfAnIntervalOn) {
  UnitRangedAttackModule& shaman = Shooter();
  EXPECT_FLOAT_EQ(shaman.AttackRange(), 7) << "stats range 2 plus the bonus of 5";
  shaman.aimHeight = 0;  // the test units' volumes are centred on their feet
  // The hero is about 5.1 units away, beyond the stats range of 2 but within the extended 7.
  UnitBase& hero = Unit("Hero", {1, 0, 5}, UnitTeam::Player);  // off to the side: the bolt is aimed
  // Stands in the line of fire: from (0, 1, 0.3) towards (1, 0, 5) the bolt passes this unit's
  // centre at about 0.53, closer than the two radii of 0.7 together.
  UnitBase& packMate = Unit("PackMate", {0.5f, 0, 2.5f}, UnitTeam::Enemy);
  shaman.GetComponent<UnitAIModule>()->currentTarget = &hero;
  Frames(1);
  ASSERT_TRUE(shaman.Attack());
  // 27 frames, just short of the 0.5 s wind-up; the six frames that follow carry it past that
  // point.
  Seconds(0.45);
  EXPECT_EQ(Bolts(), 0) << "the bolt leaves at the end of the wind-up";
  Seconds(0.1);
  EXPECT_EQ(Bolts(), 1);
  // The bolt has about 4.2 units to cover before it touches the hero and roughly a second to do
  // it, far more than the template's speed of 1 would allow.
  Seconds(1);
  EXPECT_EQ(Bolts(), 0) << "burst on the hero";
  EXPECT_EQ(hero.HealthCurrent(), 91);
  EXPECT_EQ(hero.lastDamageSourceName, "Shaman");
  EXPECT_EQ(packMate.HealthCurrent(), 100) << "a shot passes the shooter's own team";
}

TEST_F(RangedWorld, WithoutALivingTargetOrATemplateNothingIsFired) {
  struct Case {
    const char* what;
    bool withTemplate;
    bool target;
    bool targetDead;
    bool warns;
  };
  for (const Case& c : {Case{"no target", true, false, false, false}, Case{"a dead target", true, true, true, false},
                        Case{"no template", false, true, false, true}}) {
    SCOPED_TRACE(c.what);
    RangedLevel world;
    UnitRangedAttackModule& shaman = world.Shooter(c.withTemplate);
    UnitBase& hero = world.Unit("Hero", {0, 0, 5}, UnitTeam::Player);
    if (c.target) shaman.GetComponent<UnitAIModule>()->currentTarget = &hero;
    world.Frames(1);
    // 1000 damage against 100 health kills the hero after it has been chosen as the target, so the
    // attack must check for life itself.
    if (c.targetDead) hero.GetDamage(nullptr, 1000, false, UnitDamageType::Physical);
    // Attack() is still accepted when there is nothing to fire. The second round, begun after the
    // one-second cool-down, proves that the missing template is reported once and not per attack.
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(shaman.Attack());
      world.Seconds(1.05);
    }
    EXPECT_EQ(world.Bolts(), 0);
    int lines = 0;
    for (const LogLine& l : world.game.log().Lines())
      lines += l.text == "Shaman : no missile template; the ranged attack fires nothing.";
    EXPECT_EQ(lines, c.warns ? 1 : 0);
  }
}

}  // namespace
}  // namespace isle

/*
 * Drives a monster's AI frame by frame on the flat test level and checks the state, target,
 * animator flags, log lines and position that come out. Monster() runs its setup callback while
 * the object is still inactive, so level data such as the base state goes in there, while commands
 * such as Follow or Patrol are given to the finished unit. Opponents are plain units from Hero(),
 * which the tests move by writing their transforms. Time passes only through Frames, Seconds and
 * Until at 60 frames a second, so a check placed straight after a command sees its immediate
 * effect, before any update has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "units/UnitRespawnModule.h"
#include "unit_ai_fixture.h"

namespace isle::unit_test {
namespace {

using UnitAIState::Attack, UnitAIState::Chase, UnitAIState::Death, UnitAIState::Follow, UnitAIState::Idle,
    UnitAIState::Inactive, UnitAIState::Patrol, UnitAIState::Respawn, UnitAIState::Return, UnitAIState::Sleep,
    UnitAIState::Walk;
// Test bodies are members of classes derived from testing::Test, whose own Run member would hide
// an enumerator brought in as plain Run. The alias gives this one state a name that cannot clash.
constexpr UnitAIState RunState = UnitAIState::Run;

class UnitAITest : public UnitWorld {
 protected:
  /// Plays frames until the unit's state changes from `from` (at most `seconds`).
  bool UntilLeaves(const UnitAIModule& ai, UnitAIState from, double seconds) {
    // Until tests the condition before its first frame and once more after the last, so a unit
    // that has already left `from` returns true without a frame being played.
    return Until([&] { return ai.aiState != from; }, seconds);
  }
};

// ---- waking ------------------------------------------------------------------------------------

TEST_F(UnitAITest, AUnitWakesOnlyForAnEnemyThatCanFightWithinItsRadius) {
  struct Case {
    const char* what;
    UnitAIBaseState base;
    float distance;
    UnitTeam heroTeam;
    bool heroNonCombat, heroDead, monsterNonCombat;
    bool wakes;
  };
  const UnitTeam P = UnitTeam::Player, E = UnitTeam::Enemy;
  // The first four rows bracket the two wake distances, asleep and idle. Hero's trigger volume has
  // radius 0.5, so in the rows that are just too far its near edge lies at 2.2 and 5.2 units. The
  // last four stand at 1 unit, well inside, so only team, combat flag or life can keep the unit
  // resting.
  const Case cases[] = {
      {"asleep, enemy at 1.9", UnitAIBaseState::Sleep, 1.9f, P, false, false, false, true},
      {"asleep, enemy at 2.7", UnitAIBaseState::Sleep, 2.7f, P, false, false, false, false},
      {"idle, enemy at 4.5", UnitAIBaseState::Idle, 4.5f, P, false, false, false, true},
      {"idle, enemy at 5.7", UnitAIBaseState::Idle, 5.7f, P, false, false, false, false},
      {"idle, a friend at 1", UnitAIBaseState::Idle, 1, E, false, false, false, false},
      {"idle, a non-combat enemy at 1", UnitAIBaseState::Idle, 1, P, true, false, false, false},
      {"idle, a dead enemy at 1", UnitAIBaseState::Idle, 1, P, false, true, false, false},
      {"a non-combat unit, enemy at 1", UnitAIBaseState::Idle, 1, P, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitAIModule& ai = Monster({0, 0, 0}, [&](UnitAIModule& a, UnitBase& u) {
      a.aiBaseState = c.base;
      u.nonCombat = c.monsterNonCombat;
    });
    // The unit settles into its resting state before there is a hero, so the later change of state
    // can be put down to the hero alone.
    Frames(1);
    const UnitAIState resting = c.base == UnitAIBaseState::Sleep ? Sleep : Idle;
    ASSERT_EQ(ai.aiState, resting);
    UnitBase& hero = Hero({c.distance, 0, 0}, c.heroTeam);
    // Both flags are written before the next frame is played, so no search gets to see the hero in
    // its default condition.
    hero.nonCombat = c.heroNonCombat;
    hero.isAlive = !c.heroDead;
    // Two search intervals: whatever the cooldown stood at, a search has run.
    const bool left = UntilLeaves(ai, resting, 1.1);
    EXPECT_EQ(left, c.wakes);
    if (c.wakes) {
      EXPECT_EQ(ai.aiState, Chase);
      EXPECT_EQ(ai.currentTarget.get(), &hero);
      EXPECT_TRUE(BoolOn(ai, "Run"));
    }
    // The next case builds its monster on the same spot. Leftovers would be found by its searches,
    // so both units go and a frame passes before the loop continues.
    game.Destroy(ai.gameObject());
    game.Destroy(hero.gameObject());
    Frames(1);
  }
}

TEST_F(UnitAITest, SearchesAreSpacedByTheTargetFindCooldown) {
  // Has to be set before the monster plays its first frame, because the first search starts the
  // wait that the test measures.
  settings->AITargetFindCooldown = 2;
  UnitAIModule& ai = Monster({0, 0, 0});
  Frames(2);  // the first search ran at the start and found nothing
  Hero({3, 0, 0});
  // The waits add up: 2 + 90 frames are about 1.5 s, short of the 2 s cooldown, and up to 60 more
  // frames reach about 2.5 s, past it. The hero at 3 units is within the idle wake distance all
  // the while, so only the cooldown holds the unit back.
  EXPECT_FALSE(UntilLeaves(ai, Idle, 1.5)) << "no search before the cooldown ran out";
  EXPECT_TRUE(UntilLeaves(ai, Idle, 1)) << "the next search finds the enemy";
  EXPECT_EQ(ai.aiState, Chase);
}

TEST_F(UnitAITest, OfEquallyDistantEnemiesTheFirstFoundIsChased) {
  UnitAIModule& ai = Monster({0, 0, 0});
  UnitBase& first = Hero({3, 0, 0}, UnitTeam::Player, "First");
  // Mirrored at the same 3 units, so distance cannot decide between the two.
  Hero({-3, 0, 0}, UnitTeam::Player, "Second");
  ASSERT_TRUE(UntilLeaves(ai, Idle, 1));
  EXPECT_EQ(ai.currentTarget.get(), &first);
}

TEST_F(UnitAITest, TheClosestTargetDropsMissingAndDeadEntriesAndKeepsTheFirstOfEquals) {
  UnitAIModule& ai = Monster({0, 0, 0});
  UnitBase& near1 = Hero({2, 0, 0}, UnitTeam::Player, "Near1");
  UnitBase& near2 = Hero({0, 0, 2}, UnitTeam::Player, "Near2");
  UnitBase& far = Hero({4, 0, 0}, UnitTeam::Player, "Far");
  UnitBase& dead = Hero({1, 0, 0}, UnitTeam::Player, "Dead");
  dead.isAlive = false;
  UnitBase& gone = Hero({0.5f, 0, 0}, UnitTeam::Player, "Gone");
  game.Destroy(gone.gameObject());

  // The dead unit at 1 and the destroyed one at 0.5 are nearer than the valid entries, so either
  // would win if it were not dropped. Near1 and Near2 are both 2 units away, and Near2 comes first
  // in this list although it was created later, which shows that list order breaks the tie.
  std::vector<Handle<UnitBase>> list{&far, &dead, &near2, Handle<UnitBase>(&gone), &near1};
  EXPECT_EQ(ai.FindClosestTarget(list), &near2) << "near1 is as close but later";
  // The caller's own list is pruned in place, and the survivors keep their order.
  EXPECT_EQ(list, (std::vector<Handle<UnitBase>>{&far, &near2, &near1}));
  std::vector<Handle<UnitBase>> none{&dead};
  EXPECT_EQ(ai.FindClosestTarget(none), nullptr);
  EXPECT_TRUE(none.empty());
}

// ---- damage ------------------------------------------------------------------------------------

TEST_F(UnitAITest, AHitTurnsAUnitOnlyInTheStatesThatCanBeDisturbed) {
  struct Case {
    UnitAIState before;
    bool chases;
  };
  const Case cases[] = {{Sleep, true},  {Idle, true},    {Walk, true},    {RunState, true},
                        {Patrol, true}, {Follow, true},  {Return, false}, {Inactive, false},
                        {Chase, false}, {Attack, false}, {Death, false},  {Respawn, false}};
  // Both heroes stand 10 units off, beyond the distance at which an idle unit notices anybody, so
  // a change to Chase comes from the hit and not from a search.
  UnitBase& hero = Hero({10, 0, 0});
  UnitBase& other = Hero({-10, 0, 0}, UnitTeam::Player, "Other");
  GameObject& a = Point({0, 0, 8}, "A");
  GameObject& b = Point({8, 0, 8}, "B");
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.before));
    UnitAIModule& ai = Monster({0, 0, 0});
    Frames(1);
    switch (c.before) {
      case Sleep: ai.Sleep(); break;
      case Idle: ai.Idle(); break;
      case Walk: ai.Walk({5, 0, 5}, Quat::Identity()); break;
      case RunState: ai.Run({5, 0, 5}, Quat::Identity()); break;
      case Patrol: ai.Patrol(std::make_shared<std::vector<Handle<GameObject>>>(std::vector<Handle<GameObject>>{&a, &b}), false); break;
      case Follow: ai.Follow(&a); break;
      case Return: ai.Return(); break;
      case Inactive: ai.Deactivate(); break;
      case Chase: ai.Chase(&other); break;
      case Attack: ai.Attack(); break;
      case Death: ai.Death(); break;
      case Respawn: ai.Respawn(); break;
    }
    // No frame is played from the command to the checks below. States that would soon move on by
    // themselves, such as Attack without a target, therefore still hold when the hit lands.
    ASSERT_EQ(ai.aiState, c.before);
    ai.unitBase->GetDamage(&hero, 1, false, UnitDamageType::Physical);
    EXPECT_EQ(ai.aiState, c.chases ? Chase : c.before);
    if (c.chases) {
      EXPECT_EQ(ai.currentTarget.get(), &hero);
    }
    // The state alone proves nothing in this row, since it is Chase before and after. The target
    // tells: a unit already chasing one enemy does not switch to the one that hits it.
    if (c.before == Chase) {
      EXPECT_EQ(ai.currentTarget.get(), &other);
    }
    game.Destroy(ai.gameObject());
    Frames(1);
  }
}

TEST_F(UnitAITest, ASleeperHitFromTenUnitsAwayRunsToTheAttackerAndStrikes) {
  UnitAIModule& ai = Monster({0, 0, 0}, [](UnitAIModule& a, UnitBase&) { a.aiBaseState = UnitAIBaseState::Sleep; });
  UnitBase& hero = Hero({10, 0, 0});
  Seconds(1);
  ASSERT_EQ(ai.aiState, Sleep);
  ai.unitBase->GetDamage(&hero, 5, false, UnitDamageType::Physical);
  EXPECT_EQ(ai.aiState, Chase);
  // Closing from 10 units to the attack range of 1.5 at speed 4 takes a little over 2 s, so the
  // limit of 5 s leaves room for the turn and the start.
  ASSERT_TRUE(Until([&] { return ai.aiState == Attack; }, 5));
  EXPECT_LT(Vec3::Distance(At(ai), At(hero)), 1.5f);
}

// ---- chase, attack and giving up ---------------------------------------------------------------

TEST_F(UnitAITest, AChaserStrikesOnceEveryAttackIntervalFacingItsTarget) {
  UnitAIModule& ai = Monster({0, 0, 0}, [](UnitAIModule&, UnitBase& u) { u.unitStatsDefault.attackSpeed = 2; });
  UnitBase& hero = Hero({0, 0, 3});
  ASSERT_TRUE(Until([&] { return ai.aiState == Attack; }, 3));
  EXPECT_FLOAT_EQ(ai.animationModule->animator->GetFloat("AttackMeleeMultiplier"), 2);
  EXPECT_TRUE(BoolOn(ai, "AttackMelee"));
  const Vec3 toHero = (At(hero) - At(ai)).Normalized();
  EXPECT_GT(Vec3::Dot(ai.transform().forward(), toHero), 0.99f) << "turned to face the target";

  // Strikes are the attack module's cooldown jumping back up; the state leaves Attack only
  // after one interval (0.5 s), for a frame of chase.
  int strikes = 0, attackEntries = 0;
  // The cooldown otherwise only runs down, so a value higher than in the frame before marks a
  // strike. The first reading is taken once the unit is already attacking, so a strike made before
  // it is not counted.
  float lastCooldown = ai.attackModule->attackCooldown;
  UnitAIState lastState = ai.aiState;
  for (int i = 0; i < 3 * kFramesPerSecond; ++i) {
    Frames(1);
    if (ai.attackModule->attackCooldown > lastCooldown) ++strikes;
    if (ai.aiState == Attack && lastState != Attack) ++attackEntries;
    lastCooldown = ai.attackModule->attackCooldown;
    lastState = ai.aiState;
    ASSERT_TRUE(ai.aiState == Attack || ai.aiState == Chase) << EnumName(ai.aiState);
  }
  // Three seconds hold six intervals of 0.5 s, but each round also spends a frame chasing and the
  // loop starts partway into a round, so the sixth strike may fall outside.
  EXPECT_GE(strikes, 5);
  EXPECT_LE(strikes, 6);
  // Every strike needs its own entry into Attack. More strikes than entries would mean that the
  // unit struck twice without going through Chase.
  EXPECT_EQ(attackEntries, strikes);
}

TEST_F(UnitAITest, ALuredUnitChasesOnWhileTheTargetIsNearThenGivesUpWalksHomeAndRests) {
  UnitAIModule& ai = Monster({0, 0, 0}, [](UnitAIModule& a, UnitBase&) { a.aiBaseState = UnitAIBaseState::Sleep; });
  UnitBase& hero = Hero({1.5f, 0, 0});
  ASSERT_TRUE(Until([&] { return ai.aiState == Chase || ai.aiState == Attack; }, 1));
  // The hero backs away at 3 units per second (the monster runs at 4) to 19 units from home.
  for (float x = 1.5f; x < 19; x += 3.0f / kFramesPerSecond) {
    hero.transform().SetPosition({x, 0, 0});
    Frames(1);
    ASSERT_TRUE(ai.aiState == Chase || ai.aiState == Attack) << "at x " << x;
  }
  Seconds(1);
  EXPECT_GE(Vec3::Distance(At(ai), ai.returnPosition), 15) << "lured beyond the chase radius";
  EXPECT_TRUE(ai.aiState == Chase || ai.aiState == Attack) << "the target is still within 5 units";

  // Puts the target more than 5 units away while the unit is beyond its chase radius. Giving up
  // takes both conditions, as the check before this showed with only one of them met. At 28 the
  // hero is still on the ground, which ends at 30.
  hero.transform().SetPosition({28, 0, 0});
  ASSERT_TRUE(Until([&] { return ai.aiState == Return; }, 1.5));
  EXPECT_GT(Vec3::Distance(At(ai), At(hero)), 5);
  EXPECT_TRUE(BoolOn(ai, "Walk"));

  ai.unitBase->GetDamage(&hero, 1, false, UnitDamageType::Physical);
  EXPECT_EQ(ai.aiState, Return) << "a returning unit is not pulled back by a hit";
  // The limit is long because the way home is 15 units or more and is walked, not run.
  ASSERT_TRUE(Until([&] { return ai.aiState != Return; }, 40));
  EXPECT_EQ(ai.aiState, Sleep);
  EXPECT_LT(Ground(At(ai), ai.awakePosition), settings->AIDistanceThreshold);
  EXPECT_TRUE(BoolOn(ai, "Sleep"));
}

TEST_F(UnitAITest, AReturningUnitStillWakesForAnEnemyOnItsWay) {
  UnitAIModule& ai = Monster({0, 0, 0});
  UnitBase& hero = Hero({6, 0, 3.5f});  // 3.5 units beside the way, within the awake radius only
  Frames(1);
  // From the start the hero is about 6.9 units away, too far to be noticed. The gap shrinks
  // towards 3.5 only as the unit walks along x, so it must be searching while in Return.
  ai.Return({10, 0, 0});
  ASSERT_TRUE(UntilLeaves(ai, Return, 15));
  EXPECT_EQ(ai.aiState, Chase);
  EXPECT_EQ(ai.currentTarget.get(), &hero);
  // The way ends at x = 10, so a smaller x shows that the unit broke off before it arrived.
  EXPECT_LT(At(ai).x, 9);
}

TEST_F(UnitAITest, AChaseWhoseTargetDiesLooksForAnotherAtOnceOrRests) {
  UnitAIModule& ai = Monster({0, 0, 0});
  UnitBase& hero = Hero({4, 0, 0});
  ASSERT_TRUE(UntilLeaves(ai, Idle, 1));
  ai.Chase(&hero);
  // Created only after the chase has begun, so that the first search could not have picked this
  // unit.
  UnitBase& second = Hero({-3, 0, 0}, UnitTeam::Player, "Second");
  hero.isAlive = false;
  ai.findTargetCooldown = 10;  // the re-query ignores the cooldown
  Frames(1);
  EXPECT_EQ(ai.aiState, Chase);
  EXPECT_EQ(ai.currentTarget.get(), &second);

  second.isAlive = false;
  Frames(1);
  // Depending on how far the unit has run, resting may mean standing still or walking back to its
  // post, so only the end of the chase is checked.
  EXPECT_NE(ai.aiState, Chase) << "nobody left: back to the resting behaviour";
  EXPECT_EQ(ai.currentTarget.get(), nullptr);
}

// ---- death and respawn -------------------------------------------------------------------------

TEST_F(UnitAITest, ADeadUnitSinksThenRevivesAtItsPostWithFullHealthAtTheRespawnTime) {
  const Quat post = Quat::Euler(0, 90, 0);
  UnitAIModule& ai = Monster({0, 0, 0}, [&](UnitAIModule& a, UnitBase&) {
    a.transform().SetRotation(post);
    a.respawnTimer = 180;
  });
  UnitBase& hero = Hero({4, 0, 0});
  ASSERT_TRUE(Until([&] { return ai.aiState == Attack; }, 3));  // away from its post
  UnitBase& unit = *ai.unitBase;
  unit.GetDamage(&hero, 1000, false, UnitDamageType::Physical);
  ASSERT_TRUE(Until([&] { return ai.aiState == Death; }, 0.1));
  const Vec3 fell = At(ai);
  EXPECT_TRUE(BoolOn(ai, "Die"));
  EXPECT_FALSE(ai.movementModule->agent->enabled()) << "the agent is off";

  Seconds(2.9);
  // Sampled at 2.9 s, just before the sinking starts.
  EXPECT_NEAR(At(ai).y, fell.y, 1e-4f) << "no sinking in the first 3 s";
  Seconds(2.2);  // 5.1 s after death
  // Four units in two seconds average 2 units a second, so the tolerance of 0.1 allows for about
  // three frames of difference.
  EXPECT_NEAR(At(ai).y, fell.y - 4, 0.1f) << "4 units between 3 s and 5 s";
  EXPECT_EQ(ai.aiState, Respawn);
  const float sunk = At(ai).y;
  Seconds(100);
  EXPECT_EQ(At(ai).y, sunk) << "waits where it sank";
  // With health held at zero until the revival, the 100 read afterwards must have been restored by
  // it.
  unit.unitStatsCurrent.health = 0;
  hero.transform().SetPosition({20, 0, 0});  // out of reach when the unit wakes

  // 180 s after death, give or take a frame.
  Seconds(180 - 105.1 - 0.1);
  // The waits add up to 2.9 + 2.2 + 100 + 74.8 = 179.9 s after death. The 0.2 s that follow carry
  // the clock to 180.1 s, so the revival is pinned between these two checks.
  EXPECT_EQ(ai.aiState, Respawn);
  EXPECT_FALSE(unit.IsAlive());
  Seconds(0.2);
  EXPECT_TRUE(unit.IsAlive());
  EXPECT_EQ(unit.HealthCurrent(), 100);
  EXPECT_EQ(ai.aiState, Idle);
  EXPECT_LT(Ground(At(ai), {0, 0, 0}), 0.05f);
  EXPECT_LT(Quat::Angle(ai.transform().rotation(), post), 1);
  EXPECT_TRUE(ai.movementModule->agent->enabled());
  EXPECT_EQ(ai.currentTarget.get(), nullptr);
  // Awake and alive again, the unit finds an enemy that comes near.
  hero.transform().SetPosition({4, 0, 0});
  EXPECT_TRUE(UntilLeaves(ai, Idle, 1));
}

TEST_F(UnitAITest, TheRespawnTimeComesFromTheUnitsRespawnModuleWhenItRevivesInPlace) {
  struct Case {
    bool respawnAfterDeath, withModule;
    float expected;
  } cases[] = {{true, true, 42}, {true, false, 180}, {false, true, 180}};
  // Only the row with both flags set takes the module's 42 s; either flag alone leaves the 180 s
  // of the level data. No frame is played before the check, so the time is already settled when
  // Monster() activates the object.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.respawnAfterDeath) + " " + std::to_string(c.withModule));
    UnitAIModule& ai = Monster({0, 0, 0}, [&](UnitAIModule& a, UnitBase& u) {
      a.respawnAfterDeath = c.respawnAfterDeath;
      a.respawnTimer = 180;
      if (c.withModule) u.gameObject().AddComponent<UnitRespawnModule>().SetCustomSpawnTime(42);
    });
    EXPECT_FLOAT_EQ(ai.respawnTimer, c.expected);
  }
}

TEST_F(UnitAITest, WithoutRespawnTheObjectIsRemovedOneFrameAfterTheFiveSecondMark) {
  UnitAIModule& ai = Monster({0, 0, 0}, [](UnitAIModule& a, UnitBase&) { a.respawnAfterDeath = false; });
  Frames(1);
  // A handle can be asked whether its object still exists, which a plain reference cannot once the
  // object is gone.
  Handle<GameObject> object(&ai.gameObject());
  ai.unitBase->GetDamage(nullptr, 1000, false, UnitDamageType::Physical);
  ASSERT_TRUE(Until([&] { return ai.aiState == Death; }, 0.1));
  Seconds(4.9);
  ASSERT_EQ(ai.aiState, Death);
  // Still Death at 4.9 s, then Inactive by 5.1 s at the latest. Until stops in the very frame of
  // the change, which is what lets the next checks tell that frame from the one in which the
  // object disappears.
  ASSERT_TRUE(Until([&] { return ai.aiState == Inactive; }, 0.2));
  EXPECT_TRUE(object) << "still there in the frame it went inactive";
  Frames(1);
  EXPECT_FALSE(object);
}

// ---- following ---------------------------------------------------------------------------------

TEST_F(UnitAITest, AFollowerStopsInsideTheDistanceAndMovesAgainOnlyBeyondAQuarterMore) {
  GameObject& leader = Point({10, 0, 0}, "Leader");
  UnitAIModule& ai = Monster({0, 0, 0});
  Frames(1);
  ai.Follow(&leader);
  // The command changes the base state too, so following becomes what the unit goes back to when
  // it has nothing else to do.
  EXPECT_EQ(ai.aiBaseState, UnitAIBaseState::Follow);
  ASSERT_TRUE(Until([&] { return Vec3::Distance(At(ai), At(leader)) < ai.followDistance; }, 5));
  Seconds(0.5);
  EXPECT_EQ(ai.aiState, Follow);
  EXPECT_TRUE(BoolOn(ai, "Idle"));
  const float stoppedAt = Vec3::Distance(At(ai), At(leader));
  EXPECT_GT(stoppedAt, 2.5f);

  // Within 1.25 x the distance the follower keeps standing.
  leader.transform().SetPosition(At(leader) + Vec3{3.6f - stoppedAt, 0, 0});
  // The leader was shifted along x, the line the follower came on, so the gap is now about 3.6:
  // more than the follow distance of 3 but less than 1.25 x 3 = 3.75.
  const Vec3 standing = At(ai);
  Seconds(1.5);
  EXPECT_LT(Ground(At(ai), standing), 0.05f);

  leader.transform().SetPosition(At(leader) + Vec3{0.5f, 0, 0});  // 4.1: beyond 3.75
  Seconds(0.5);
  EXPECT_GT(Ground(At(ai), standing), 0.3f);
  EXPECT_TRUE(Until([&] { return Vec3::Distance(At(ai), At(leader)) < ai.followDistance; }, 3));
}

TEST_F(UnitAITest, FollowingNothingWritesItsLineAndRests) {
  UnitAIModule& ai = Monster({0, 0, 0}, {}, {}, "Pup");
  GameObject& leader = Point({6, 0, 0}, "Leader");
  Frames(1);
  ai.Follow(&leader);
  game.Destroy(leader);
  Frames(1);
  EXPECT_EQ(LogCount("Pup has no target to follow."), 1);
  EXPECT_EQ(ai.aiState, Idle);
  // A null leader is answered within the call, with no frame played, whereas the destroyed leader
  // above was noticed during the unit's own update.
  ai.Follow(nullptr);
  EXPECT_EQ(LogCount("Pup has no target to follow."), 2);
  EXPECT_EQ(ai.aiState, Idle);
}

// ---- patrols -----------------------------------------------------------------------------------

TEST_F(UnitAITest, APatrolWalksItsPointsInOrderAndAroundAgain) {
  GameObject& a = Point({4, 0, 0}, "A");
  GameObject& b = Point({4, 0, 4}, "B");
  UnitAIModule& ai = Monster({0, 0, 0}, [](UnitAIModule& a, UnitBase&) {
    a.GetComponent<UnitMovementModule>()->walkAnimationMultiplier = 2;
  });
  Frames(1);
  ai.Patrol(std::make_shared<std::vector<Handle<GameObject>>>(std::vector<Handle<GameObject>>{&a, &b}), false);
  EXPECT_EQ(ai.aiState, Patrol);
  EXPECT_TRUE(BoolOn(ai, "Walk"));
  EXPECT_FLOAT_EQ(ai.animationModule->animator->GetFloat("WalkMultiplier"), 2) << "4 x 0.25 x 2";
  std::vector<int> visits;
  // The index moves on when a point is reached, so the value before the change is the point just
  // visited. The third entry, 0 again, shows the route wrapping round after its last point.
  for (int i = 0; i < 40 * kFramesPerSecond && visits.size() < 3; ++i) {
    const int before = ai.patrolPointNumber;
    Frames(1);
    if (ai.patrolPointNumber != before) visits.push_back(before);
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(ai.aiState, Patrol);
}

TEST_F(UnitAITest, RoutesTooShortOrWithMissingPointsLeaveTheUnitStandingIdle) {
  GameObject& a = Point({4, 0, 0}, "A");
  GameObject& b = Point({4, 0, 4}, "B");
  GameObject& c = Point({0, 0, 4}, "C");
  using Route = std::vector<Handle<GameObject>>;
  auto route = [](Route r) { return std::make_shared<Route>(std::move(r)); };

  UnitAIModule& ai = Monster({0, 0, 0}, {}, {}, "Guard");
  Frames(1);
  ai.Patrol(route({&a}), false);
  EXPECT_EQ(ai.aiState, Idle) << "one point";

  // A shorter replacement restarts at a valid point.
  ai.patrolPointNumber = 2;
  ai.Patrol(route({&a, &b, &c}), false);
  ai.patrolPointNumber = 2;
  // Index 2 was the last of three points and would lie past the end of this route of two, so it
  // comes back as 1 and the unit heads for B.
  ai.Patrol(route({&a, &b}), false);
  EXPECT_EQ(ai.aiState, Patrol);
  EXPECT_EQ(ai.patrolPointNumber, 1);
  EXPECT_EQ(ai.movementModule->agent->destination(), At(b));

  ai.Patrol(nullptr, false);
  EXPECT_EQ(LogCount("Guard new patrol points are null."), 1);
  EXPECT_EQ(ai.patrolPoints->size(), 2u) << "the route is kept";

  ai.Patrol(route({&a, nullptr}), false);
  EXPECT_EQ(ai.aiState, Idle);
  // Sixty frames pass with the faulty route still set, yet the line is counted once: it is written
  // per route, not per frame.
  Seconds(1);
  EXPECT_EQ(LogCount("Guard : the patrol route has a missing point; the unit stands idle."), 1);

  // A point destroyed on the way.
  ai.Patrol(route({&a, &c}), false);
  EXPECT_EQ(ai.aiState, Patrol);
  // Removes whichever point the unit is heading for at the moment, index 0 being A and index 1
  // being C, so the gap is met on the way.
  game.Destroy(ai.patrolPointNumber == 0 ? a : c);
  Seconds(1);
  EXPECT_EQ(ai.aiState, Idle);
  EXPECT_EQ(LogCount("Guard : the patrol route has a missing point; the unit stands idle."), 2);
  const Vec3 standing = At(ai);
  Seconds(1);
  EXPECT_LT(Ground(At(ai), standing), 0.1f) << "stands where it was";
}

TEST_F(UnitAITest, APatrolBaseStateNeedsTwoPoints) {
  GameObject& a = Point({4, 0, 0}, "A");
  GameObject& b = Point({4, 0, 4}, "B");
  UnitAIModule& two = Monster({0, 0, 0}, [&](UnitAIModule& ai, UnitBase&) {
    ai.aiBaseState = UnitAIBaseState::Patrol;
    // Fills the list the module already owns, before the unit is activated, as level data would.
    ai.patrolPoints->assign({&a, &b});
  });
  UnitAIModule& one = Monster({0, 0, -6}, [&](UnitAIModule& ai, UnitBase&) {
    ai.aiBaseState = UnitAIBaseState::Patrol;
    ai.patrolPoints->assign({&a});
  });
  Frames(1);
  EXPECT_EQ(two.aiState, Patrol);
  EXPECT_EQ(one.aiState, Idle);
}

// ---- commands ----------------------------------------------------------------------------------

TEST_F(UnitAITest, AWalkCommandArrivesTurnsRaisesItsEventAndHeadsHome) {
  UnitAIModule& ai = Monster({0, 0, 0});
  Frames(1);
  const Quat facing = Quat::Euler(0, -45, 0);
  int achieved = 0;
  Quat rotationThen{};
  UnitAIState stateThen = Inactive;
  // State and rotation are copied inside the handler because the unit sets off for its post
  // straight afterwards, so reading them later would show the walk home. They also show the order:
  // the turn is finished and the resting behaviour chosen before the event is raised.
  ai.OnTargetAchieved.Add([&] {
    ++achieved;
    rotationThen = ai.transform().rotation();
    stateThen = ai.aiState;
  });
  ai.Run({6, 0, 3}, facing);
  EXPECT_TRUE(BoolOn(ai, "Run"));
  ASSERT_TRUE(Until([&] { return achieved > 0; }, 5));
  EXPECT_LT(Quat::Angle(rotationThen, facing), 0.5f);
  EXPECT_EQ(stateThen, Return) << "the resting behaviour: the post is elsewhere";
  // Another second of frames shows that the event is not raised again on the way home.
  Seconds(1);
  EXPECT_EQ(achieved, 1);
}

TEST_F(UnitAITest, AnArrivalIsMeasuredOnTheGround) {
  // A post placed half a unit above the ground is still reached.
  UnitAIModule& ai = Monster({0, 0.5f, 0});
  Seconds(1);
  EXPECT_EQ(ai.aiState, Idle);
  // The target hangs 0.4 above the ground and the post 0.5, so a distance that included height
  // would keep a remainder however close the unit came. The first wait covers the arrival at the
  // target, the second the return to the raised post.
  ai.Walk({3, 0.4f, 0}, Quat::Identity());
  EXPECT_TRUE(Until([&] { return ai.aiState != Walk; }, 8));
  EXPECT_TRUE(Until([&] { return ai.aiState == Idle; }, 10)) << EnumName(ai.aiState);
}

TEST_F(UnitAITest, ANewPostIsWhereTheUnitGoesToRest) {
  UnitAIModule& ai = Monster({0, 0, 0});
  Frames(1);
  const Quat facing = Quat::Euler(0, 180, 0);
  ai.SetBaseState(UnitAIBaseState::Sleep, {5, 0, 2}, facing);
  // The unit stands away from its new post, so resting begins with Return and turns into Sleep
  // only on arrival.
  ai.RunBaseState();
  EXPECT_EQ(ai.aiState, Return);
  ASSERT_TRUE(Until([&] { return ai.aiState == Sleep; }, 12)) << EnumName(ai.aiState);
  EXPECT_LT(Ground(At(ai), {5, 0, 2}), settings->AIDistanceThreshold);
}

TEST_F(UnitAITest, AUnitThatCannotStrikeStillChasesAgainAfterASecond) {
  // An attack speed of 2 gives an interval of 1 / 2 = 0.5 s, but at zero that division has no
  // usable result. The unit must still leave Attack after a second, or it would stand there while
  // its target walks off.
  UnitAIModule& ai = Monster({0, 0, 0}, [](UnitAIModule&, UnitBase& u) { u.unitStatsDefault.attackSpeed = 0; });
  UnitBase& hero = Hero({1, 0, 0});
  ASSERT_TRUE(Until([&] { return ai.aiState == Attack; }, 2));
  hero.transform().SetPosition({4, 0, 0});
  EXPECT_TRUE(Until([&] { return ai.aiState == Chase; }, 1.1));
  EXPECT_TRUE(Until([&] { return ai.aiState == Attack && Vec3::Distance(At(ai), At(hero)) < 1.5f; }, 3));
}

TEST_F(UnitAITest, AnAIRemovedFromItsUnitNoLongerHearsItsHitsOrDeath) {
  UnitAIModule& ai = Monster({0, 0, 0});
  UnitBase& unit = *ai.unitBase;
  UnitBase& hero = Hero({10, 0, 0});
  Frames(1);
  // Removes the component alone; the unit and its object live on, which is why the unit was
  // fetched beforehand. A handler left behind would be called on a removed component by the deadly
  // hit below.
  game.Destroy(ai);
  Frames(1);
  EXPECT_EQ(unit.OnGetDamage.Count(), 0u);
  EXPECT_EQ(unit.OnDeath.Count(), 0u);
  unit.GetDamage(&hero, 1000, false, UnitDamageType::Physical);
  Frames(2);
  EXPECT_FALSE(unit.IsAlive());
}

// ---- bad level data ----------------------------------------------------------------------------

TEST_F(UnitAITest, AUnitMissingItsModulesSaysSoOnceAndStandsIdle) {
  struct Case {
    const char* name;
    MonsterParts parts;
    const char* line;
  };
  const Case cases[] = {
      {"Bare", {false, false, false, true},
       "Bare : the unit AI has no UnitMovementModule, UnitAnimationModule, UnitAttackModule; the unit stands idle."},
      {"NoAttack", {true, true, false, true}, "NoAttack : the unit AI has no UnitAttackModule; the unit stands idle."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The base state is Sleep so that Idle can be recognised as the fallback for a unit with
    // missing modules and not as its normal rest.
    UnitAIModule& ai = Monster({0, 0, 0}, [](UnitAIModule& a, UnitBase&) { a.aiBaseState = UnitAIBaseState::Sleep; }, c.parts,
                               c.name);
    UnitBase& hero = Hero({1, 0, 0});
    Seconds(1);
    // The hero is close enough to wake a sleeper and also hits the unit, so both usual ways into
    // Chase are tried before the state is checked.
    ai.unitBase->GetDamage(&hero, 1, false, UnitDamageType::Physical);
    Seconds(1);
    EXPECT_EQ(LogCount(c.line), 1);
    EXPECT_EQ(ai.aiState, Idle);
    ai.unitBase->GetDamage(&hero, 1000, false, UnitDamageType::Physical);
    // Six seconds go past the five second mark at which a dead unit would change state or be
    // removed.
    Seconds(6);
    EXPECT_EQ(ai.aiState, Idle) << "nothing runs, not even death";
  }

  // Only the AI, no unit at all.
  GameObject& lone = game.CreateObject("Lone");
  UnitAIModule& ai = lone.AddComponent<UnitAIModule>();
  Seconds(1);
  EXPECT_EQ(LogCount("Lone : the unit AI has no UnitBase, UnitMovementModule, UnitAnimationModule, UnitAttackModule;"), 1);
  EXPECT_EQ(ai.aiState, Idle);
  // With no unit and no modules to work on, these commands must get through without touching what
  // is absent. The six seconds that follow show that Death does not run on to Respawn or Inactive.
  ai.Chase(nullptr);
  ai.Attack();
  ai.Death();
  Seconds(6);
  EXPECT_EQ(ai.aiState, Death) << "commands set the state; nothing acts on it";
}

}  // namespace
}  // namespace isle::unit_test

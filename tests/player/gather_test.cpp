/*
 * Runs the player's gather swing frame by frame against placed trees and stones, and checks when
 * it sounds, hits and ends, whom it hits, how much it takes and which animation it shows. Stats
 * and buffs go in before the resource is placed, because a target in reach starts a swing by
 * itself. UntilBusy then plays up to that start, and further frames carry the swing past its hit.
 * Table-driven tests build a new PlayerLevel per case, so no health, buff or tooltip state carries
 * over.
 */
#include <cmath>

#include "player_fixture.h"

namespace isle::testing {
namespace {

using enum ResourceGatherType;

class Gathering : public PlayerLevelTest {};

TEST(GatherSwing, ASwingWhooshesAtAQuarterSecondHitsAtFortyPercentAndEndsAfterOneOverSpeed) {
  struct Case {
    float speed;
    double hit, end;
  };
  // The hit falls at 0.4 / speed and the end at 1 / speed, so speed 2 gives 0.2 s and 0.5 s. The
  // whoosh stays at 0.25 s for both speeds, which at speed 2 puts it after the hit.
  for (const Case c : {Case{1, 0.4, 1.0}, Case{2, 0.2, 0.5}}) {
    SCOPED_TRACE(c.speed);
    PlayerLevel level;  // a fresh level per speed
    level.SetGatherStats({5, 2, c.speed, 5, 2, c.speed});
    ResourceObjectBase& tree = level.Resource({0, 0, 1}, Tree, 100);
    ASSERT_TRUE(level.UntilBusy());
    const double start = level.game.time().time;
    EXPECT_EQ(level.animation->currentActionAnimation, UnitAnimationType::GatherWood);
    EXPECT_TRUE(level.hand->TreeTool()->gameObject().activeSelf());
    EXPECT_FALSE(level.hand->WeaponMelee()->gameObject().activeSelf());
    // -1 means not seen yet, so an event that does not happen fails the comparisons below.
    double whoosh = -1, hit = -1, end = -1;
    float left = level.gather->gatherTimeLeft;
    for (int i = 0; i < 90 && end < 0; ++i) {
      level.Frames(1);
      // The swing is over when its time is used up, or a next swing has started in that frame.
      const bool over = level.gather->gatherTimeLeft <= 0 || level.gather->gatherTimeLeft > left;
      left = level.gather->gatherTimeLeft;
      const double t = level.game.time().time - start;
      if (whoosh < 0 && level.Playing("axe_woosh")) whoosh = t;
      if (hit < 0 && tree.Health() < 100) {
        hit = t;
        EXPECT_TRUE(level.Playing("hit_tree"));
      }
      if (end < 0 && over) end = t;
    }
    // Events are only seen at frame ends, so a time may be off by one frame, plus a little for
    // rounding.
    constexpr double kFrame = 1.0 / 60 + 1e-6;
    EXPECT_NEAR(whoosh, 0.25, kFrame);
    EXPECT_NEAR(hit, c.hit, kFrame);
    EXPECT_NEAR(end, c.end, kFrame);
    EXPECT_EQ(tree.Health(), 95);
    EXPECT_FLOAT_EQ(level.gather->currentGatherSpeed, c.speed) << "recorded at the hit";
  }
}

TEST(GatherSwing, OneSwingHitsEveryTargetOfTheFirstFoundKindWithFullDamage) {
  struct Case {
    ResourceGatherType first;
    const char* sound;
  };
  for (const Case c : {Case{Tree, "hit_tree"}, Case{Stone, "hit_stone"}}) {
    SCOPED_TRACE(c.sound);
    PlayerLevel level;
    const ResourceGatherType other = c.first == Tree ? Stone : Tree;
    ResourceObjectBase& a = level.Resource({0, 0, 1}, c.first, 20);
    // About 1.34 m away and so within the range of 2, which leaves its kind as the only reason to
    // spare it.
    ResourceObjectBase& b = level.Resource({0.6f, 0, 1.2f}, other, 20);
    ResourceObjectBase& d = level.Resource({-0.6f, 0, 1.2f}, c.first, 20);
    ResourceObjectBase& behind = level.Resource({0, 0, -3}, c.first, 20);
    ASSERT_TRUE(level.UntilBusy());
    EXPECT_EQ(level.gather->gatheredResourceType, c.first);
    // Past the hit at 0.4 s but before the swing ends at 1 s, so exactly one hit of 5 has landed:
    // 20 becomes 15.
    level.Seconds(0.5);
    EXPECT_EQ(a.Health(), 15);
    EXPECT_EQ(d.Health(), 15);
    EXPECT_EQ(b.Health(), 20) << "the other kind is not hit";
    EXPECT_EQ(behind.Health(), 20) << "out of reach behind the character";
    EXPECT_TRUE(level.Playing(c.sound));
  }
}

TEST(GatherSwing, DamageIsTruncatedAndAWeakHitShowsTheFailEffectAndTheTooltipOnce) {
  struct Case {
    float damage;
    int taken;
    bool weak;
  };
  for (const Case c : {Case{7.9f, 7, false}, Case{2.0f, 2, false}, Case{1.0f, 1, true}, Case{0.6f, 0, true}}) {
    SCOPED_TRACE(c.damage);
    PlayerLevel level;
    level.SetGatherStats({c.damage, 2, 1, 5, 2, 1});
    ResourceObjectBase& tree = level.Resource({0, 0, 1}, Tree, 50);
    GameObject& fail = level.game.CreateTemplate("Fail");
    tree.templateHitFailEffect = &fail;
    for (int swing = 0; swing < 2; ++swing) {
      ASSERT_TRUE(level.UntilBusy());
      level.Seconds(1.0);
    }
    EXPECT_EQ(tree.Health(), 50 - 2 * c.taken);
    const bool failShown = tree.modelObject->transform().Find("Fail") != nullptr;
    // The fail effect needs a hit that takes nothing, while the tooltip already comes at 1 damage;
    // the 1.0 case tells the two apart.
    EXPECT_EQ(failShown, c.taken == 0);
    EXPECT_EQ(level.tooltips->tooltipData.newResource, !c.weak);
    EXPECT_EQ(level.LogCount("new-resource tooltip"), c.weak ? 1 : 0) << "offered once, however many weak hits";
  }
}

TEST(GatherSwing, ASwingThatFinishesATargetPlaysTheCritAnimationAndJumpsUnlessBuffsBlockIt) {
  struct Case {
    ResourceGatherType kind;
    int health;
    bool block;
    UnitAnimationType animation;
    float jumpHeight;  // 0: no jump
  };
  // Damage is 5, so health 5 is finished by the swing and health 6 is left with 1.
  for (const Case c : {Case{Tree, 5, false, UnitAnimationType::GatherWoodCrit, 2},
                       Case{Stone, 5, false, UnitAnimationType::GatherStoneCrit, 3},
                       Case{Tree, 6, false, UnitAnimationType::GatherWood, 0},
                       Case{Stone, 5, true, UnitAnimationType::GatherStone, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.animation));
    PlayerLevel level;
    if (c.block) {
      auto buff = std::make_shared<UnitBuff>();
      buff->timeLeft = 100;
      buff->buffEffects.blockToolCritAnimations = true;
      level.buffs->AddBuff(buff);
    }
    level.Resource({0, 0, 1}, c.kind, c.health);
    ASSERT_TRUE(level.UntilBusy());
    // The flag is set even when the buff blocks the effect; blocking changes only the animation
    // and the jump.
    EXPECT_EQ(level.gather->gatherAnimationCrit, c.health <= 5);
    EXPECT_EQ(level.animation->currentActionAnimation, c.animation);
    EXPECT_EQ(level.model->isJumping, c.jumpHeight > 0);
    if (c.jumpHeight > 0) {
      EXPECT_EQ(level.model->jumpHeight, c.jumpHeight);
      EXPECT_FLOAT_EQ(level.model->jumpTimeDefault, 0.45f);
      EXPECT_LE(level.model->jumpTimeCurrent, 1.0f / 60) << "started this frame";
    }
  }
}

TEST_F(Gathering, InactiveOrOutOfRangeObjectsStartNoSwing) {
  ResourceObjectBase& tree = Resource({0, 0, 1}, Tree);
  tree.isActive = false;
  Resource({0, 0, 2.8f}, Tree);  // the sphere reaches it, the distance check does not
  Seconds(0.5);
  EXPECT_FALSE(gather->IsGathering());
  EXPECT_FLOAT_EQ(gather->CalculateMaxGatherRange(), 2);
  gather->gatherRangeModifier = 2;
  // The range is now 2 x 2 = 4 m, past the tree at 2.8 m, and the one-second swing is still
  // running when it is checked.
  Seconds(0.2);
  EXPECT_TRUE(gather->IsGathering()) << "a doubled range reaches the far tree";
}

}  // namespace
}  // namespace isle::testing

/*
 * Drives a whole test level frame by frame and checks the root player component from outside,
 * through the state its modules expose. The tests follow it as it picks a task, strikes, goes
 * down, recovers and reports to the UI, the statistics and the ads. Timing checks advance the game
 * clock to just before and just after an expected moment, so the order of the frame steps matters.
 * Several tests write module fields directly to reach a situation quickly. The UI tests
 * instantiate the UI_Root template first, since the controller is looked up through the game.
 */
#include "platform/core/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "player_fixture.h"
#include "ui/UIController.h"
#include "ui/UIPlayerInfo.h"
#include "ui/UIPopup.h"
#include "ui/hud/UIScreenGame.h"

namespace isle::testing {
namespace {

using enum ResourceGatherType;

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class PlayerRoot : public PlayerLevelTest {};

// The tree and the monster stand equally far from the origin, at x 0.5 and -0.5 with z 1, so
// distance cannot decide between them. Each row after the first changes one property of the
// monster, and the tree must then be chosen instead.
TEST(PlayerTaskChoice, AnEnemyInReachIsAttackedBeforeAResourceAndOnlyAFightingEnemyCounts) {
  struct Case {
    const char* what;
    UnitTeam team;
    bool alive, nonCombat, attacks;
  };
  for (const Case c : {Case{"enemy", UnitTeam::Enemy, true, false, true},
                       Case{"own team", UnitTeam::Player, true, false, false},
                       Case{"dead", UnitTeam::Enemy, false, false, false},
                       Case{"non-combat", UnitTeam::Enemy, true, true, false}}) {
    SCOPED_TRACE(c.what);
    // A fresh level for each row, so that a task begun in one case cannot carry over into the
    // next.
    PlayerLevel level;
    level.Resource({0.5f, 0, 1}, Tree, 100);
    UnitBase& monster = level.Monster({-0.5f, 0, 1}, c.team);
    monster.isAlive = c.alive;
    monster.nonCombat = c.nonCombat;
    ASSERT_TRUE(level.UntilBusy());
    level.Frames(1);
    EXPECT_EQ(level.player->isAttacking, c.attacks);
    EXPECT_EQ(level.player->isGathering, !c.attacks);
    EXPECT_EQ(level.animation->currentActionAnimation,
              c.attacks ? UnitAnimationType::AttackMelee : UnitAnimationType::GatherWood);
  }
}

// At speed 1, swings start at about 0, 1 and 2 s, which makes 3 within 2.5 s. At speed 20 the
// choice timer rules: a start every 0.1 s plus one frame, about 0.117 s, gives 9 within a second.
// Without that timer there would be about 20, far above the upper bound of 10.
TEST(PlayerTaskChoice, ANewTaskIsChosenAtMostEveryTenthOfASecondAndNeverDuringASwing) {
  struct Case {
    float speed;
    double seconds;
    int swings;
  };
  // Speed 20 would allow a swing every 0.05 s; the choice comes every 0.1 s (a frame of slack:
  // the timer runs down during the swing and fires in the frame it reaches 0).
  for (const Case c : {Case{1, 2.5, 3}, Case{20, 1.0, 9}}) {
    SCOPED_TRACE(c.speed);
    PlayerLevel level;
    level.SetGatherStats({1, 2, c.speed, 1, 2, c.speed});
    level.Resource({0, 0, 1}, Tree, 1000);
    ASSERT_TRUE(level.UntilBusy());
    // The swing that UntilBusy waited for has already begun, so it is added by hand. The counting
    // window is one frame shorter than the row says, 0.983 s for the fast case.
    const int swings = 1 + level.CountSwings(c.seconds - 1.0 / 60);
    EXPECT_GE(swings, c.swings);
    EXPECT_LE(swings, c.swings + 1);
  }
}

// The checks sit at about 0.25, 0.35 and 0.5 s after the attack began: before the shake at 0.3 s,
// between shake and damage, and after the damage at 0.45 s. All of them fall before the next
// attack could start at 1 s, so each enemy has been struck exactly once.
TEST_F(PlayerRoot, ACriticalAttackSpinsTheModelShakesTheCameraAndHitsHarderAndHeals) {
  UnitStats s = experience->bonusStatsFinal;
  // A roll from 0 to 1 is critical when it is at most the chance, so 1 makes every attack critical
  // and removes the randomness from this test.
  s.critChanse = 1;
  s.healthPerHit = 3;
  SetStats(s);
  // Far enough below the maximum of 100 that the whole heal shows: two enemies at 3 each take 50
  // to 56.
  unit->unitStatsCurrent.health = 50;
  UnitBase& left = Monster({-0.4f, 0, 1});
  UnitBase& right = Monster({0.4f, 0, 1});
  ASSERT_TRUE(UntilBusy());
  EXPECT_TRUE(attack->attackIsCrit);
  EXPECT_EQ(animation->currentActionAnimation, UnitAnimationType::AttackMeleeCrit);
  EXPECT_TRUE(model->isRotating);
  // Two full turns, finished in 0.95 s and so just inside the one second the attack takes.
  EXPECT_EQ(model->rotatingAngle, -720);
  EXPECT_FLOAT_EQ(model->rotatingTimeDefault, 0.95f);
  EXPECT_TRUE(hand->WeaponMelee()->gameObject().activeSelf());
  EXPECT_FALSE(hand->TreeTool()->gameObject().activeSelf());
  Seconds(0.25);
  EXPECT_EQ(shake->shakePower, 0) << "the shake waits 0.3 s";
  EXPECT_EQ(left.HealthCurrent(), 50) << "damage lands at 45 % of the attack";
  Seconds(0.1);
  EXPECT_EQ(shake->shakePower, 3);
  Seconds(0.15);
  EXPECT_EQ(left.HealthCurrent(), 30) << "10 x crit multiplier 2";
  EXPECT_EQ(right.HealthCurrent(), 30);
  EXPECT_EQ(unit->HealthCurrent(), 56) << "healed once per enemy struck";
  EXPECT_TRUE(Playing("hit_mob"));
}

// Both moments are found by polling once a frame, so each may be seen up to one frame late; the
// tolerance is that frame plus a little for rounding. The loop ends when the second attack starts,
// before its own damage is due, which is why the monster has lost only 10 of its 50 health.
TEST_F(PlayerRoot, AnAttackAtSpeedOneDamagesAfterNearlyHalfASecondAndTheNextFollowsASecondLater) {
  UnitBase& monster = Monster({0, 0, 1});
  ASSERT_TRUE(UntilBusy());
  EXPECT_FALSE(attack->attackIsCrit) << "no critical chance in the base stats";
  EXPECT_FLOAT_EQ(attack->attackTimeLeft, 1);
  const double start = game.time().time;
  double hit = -1, next = -1;
  float left = attack->attackTimeLeft;
  for (int i = 0; i < 90 && next < 0; ++i) {
    Frames(1);
    const double t = game.time().time - start;
    if (hit < 0 && monster.HealthCurrent() < 50) hit = t;
    // The time left only runs down during an attack, so a rise from one frame to the next marks
    // the start of a new one.
    if (attack->attackTimeLeft > left) next = t;
    left = attack->attackTimeLeft;
  }
  EXPECT_NEAR(hit, 0.45, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(next, 1.0, 1.0 / 60 + 1e-6);
  EXPECT_EQ(monster.HealthCurrent(), 40);
  EXPECT_FALSE(gather->IsGathering());
}

// No frame runs between the attacks, so the chance written into the current stats is not
// recomposed away while the 40 rolls are made.
TEST_F(PlayerRoot, AnAttackIsCriticalExactlyWhenTheRollIsAtMostTheCritChance) {
  Monster({0, 0, 1});
  for (float chance : {0.0f, 0.3f, 0.7f, 1.0f}) {
    SCOPED_TRACE(chance);
    unit->unitStatsCurrent.critChanse = chance;
    int crits = 0;
    for (int i = 0; i < 40; ++i) {
      // Copying the generator copies its state, so drawing from the copy predicts the roll without
      // using it up. This holds only while the critical roll is the first draw TryAttack makes;
      // another draw placed before it would break the prediction.
      Random fork = game.random();  // the same draw the attack is about to make
      const bool expected = fork.Range(0.0f, 1.0f) <= chance;
      ASSERT_TRUE(attack->TryAttack());
      EXPECT_EQ(attack->attackIsCrit, expected);
      crits += attack->attackIsCrit;
    }
    if (chance == 0) {
      EXPECT_EQ(crits, 0);
    } else if (chance == 1) {
      EXPECT_EQ(crits, 40);
    } else {
      // Both outcomes must occur at a middling chance, otherwise the comparison above would have
      // exercised only one side of the rule.
      EXPECT_GT(crits, 0);
      EXPECT_LT(crits, 40);
    }
  }
}

TEST_F(PlayerRoot, FallingBelowMinusFourKillsWithFallAndReturnsToTheStartWithFullHealthAfterThreeSeconds) {
  // The knock-out test sets the same value, so the different ad placement there comes from the way
  // the player goes down and not from the progress.
  statistics->statistics.cloudsOpened = 8;
  player->transform().SetPosition({3, -4.5f, 2});
  unit->unitStatsCurrent.health = 30;
  Frames(1);
  EXPECT_EQ(player->playerState, PlayerState::Inactive);
  EXPECT_FALSE(movement->active);
  EXPECT_EQ(statistics->statistics.playerDeaths, 1);
  // Stops the test here when nothing was sent, because back() on an empty container is undefined.
  ASSERT_FALSE(analyticsSink->pending.empty());
  EXPECT_EQ(analyticsSink->pending.back(),
            (AnalyticsEvent{"player_killed", {{"kill_number", AnalyticsValue(1)}, {"kill_source", AnalyticsValue(std::string("Fall"))}}}));
  EXPECT_FALSE(tooltips->tooltipData.firstDeath);
  // With the frame already run this is about 2.92 s after the fall, still short of the three
  // seconds; the 0.15 s that follow carry it past them.
  Seconds(2.9);
  EXPECT_EQ(player->playerState, PlayerState::Inactive);
  Seconds(0.15);
  EXPECT_EQ(player->playerState, PlayerState::Active);
  EXPECT_EQ(player->transform().position(), player->startPosition);
  EXPECT_EQ(unit->HealthCurrent(), 100);
  EXPECT_TRUE(movement->active);
  EXPECT_EQ(ads->placement, "int_player_death");
  EXPECT_EQ(statistics->statistics.playerDeaths, 1) << "counted once";
}

TEST_F(PlayerRoot, AKnockOutRecoversInPlaceWithoutDeathCountOrInterstitial) {
  statistics->statistics.cloudsOpened = 8;
  // An immortal unit whose health reaches 0 is knocked out instead of killed. The player then
  // takes the same three seconds to recover, but stays where it fell.
  unit->immortal = true;
  player->transform().SetPosition({3, 0, 2});
  unit->unitStatsCurrent.health = 0;
  Frames(2);
  EXPECT_EQ(player->playerState, PlayerState::Inactive);
  EXPECT_FALSE(movement->active);
  EXPECT_EQ(animation->currentMovementAnimation, UnitAnimationType::Die);
  Seconds(3.05);
  EXPECT_EQ(player->playerState, PlayerState::Active);
  EXPECT_EQ(player->transform().position(), (Vec3{3, 0, 2}));
  EXPECT_EQ(unit->HealthCurrent(), 100);
  EXPECT_TRUE(unit->isAlive);
  EXPECT_EQ(statistics->statistics.playerDeaths, 0);
  EXPECT_EQ(ads->placement, "");
  EXPECT_TRUE(tooltips->tooltipData.firstDeath);
}

// The second death comes about 3.1 s after the first, when the player is up again, so it counts as
// a death of its own. The tooltip must still appear in the log only once.
TEST_F(PlayerRoot, TheFirstDeathTooltipIsOfferedOnceAndAnInactivePlayerChoosesNoTask) {
  player->OnDeathExecute(nullptr, "Goblin");
  Resource({0, 0, 1}, Tree, 100);
  Seconds(1);
  EXPECT_FALSE(gather->IsGathering()) << "no task while down";
  Seconds(2.1);
  player->OnDeathExecute(nullptr, "Goblin");
  EXPECT_EQ(statistics->statistics.playerDeaths, 2);
  EXPECT_EQ(LogCount("first-death tooltip"), 1);
}

TEST_F(PlayerRoot, TheLocomotionFollowsTheMovementModule) {
  movement->moving = true;
  Frames(1);
  EXPECT_TRUE(player->isMoving);
  EXPECT_EQ(animation->currentMovementAnimation, UnitAnimationType::Run);
  movement->moving = false;
  Frames(1);
  EXPECT_EQ(animation->currentMovementAnimation, UnitAnimationType::Idle);
}

TEST_F(PlayerRoot, TheGameScreenShowsTheNameOfTheLookAndLeavesItForAnUnknownLook) {
  GameObject* root = game.scenes().Template("UI_Root");
  ASSERT_NE(root, nullptr);
  game.Instantiate(*root);
  UIController* ui = UIController::Instanse(game);
  ASSERT_NE(ui, nullptr);
  Frames(1);
  UIScreenGame* screen = ui->screenGame.As<UIScreenGame>().get();
  ASSERT_TRUE(screen && screen->playerInfo && screen->playerInfo->textName);
  // A reference to the label's own string, so each later comparison reads the text as it is then.
  const std::string& shown = screen->playerInfo->textName->text;
  struct Case {
    PlayerCharacterType type;
    const char* name;
  };
  for (const Case c : {Case{PlayerCharacterType::MaleWhite, "Lambert"}, Case{PlayerCharacterType::MaleBlack, "Lambert"},
                       Case{PlayerCharacterType::FemaleWhite, "Triss"}, Case{PlayerCharacterType::FemaleBlack, "Triss"},
                       Case{static_cast<PlayerCharacterType>(5), "unchanged"}}) {
    // Resets the label in every row. Neighbouring looks share a name, so without this a call that
    // did nothing would pass on the text left by the row before.
    ui->SetPlayerName("unchanged");
    player->UpdateName(c.type);
    EXPECT_EQ(shown, c.name) << static_cast<int>(c.type);
  }
}

TEST_F(PlayerRoot, EachTooltipOpensItsPopupOnceUntilItsFlagIsRestored) {
  game.Instantiate(*game.scenes().Template("UI_Root"));
  UIController* ui = UIController::Instanse(game);
  ASSERT_NE(ui, nullptr);
  tooltips->templatePopupFirstDeath = &game.CreateTemplate("PopupFirstDeath").AddComponent<UIPopup>();
  tooltips->templatePopupNewResource = &game.CreateTemplate("PopupNewResource").AddComponent<UIPopup>();
  auto count = [&](const char* name) {
    int n = 0;
    // Empty entries in the popup list are skipped before their name is read.
    for (const auto& p : ui->uiPopups) n += p && p->name() == name;
    return n;
  };
  for (int i = 0; i < 3; ++i) {
    tooltips->TryShowFirstDeathTooltip();
    tooltips->TryShowNewResourceTooltip();
    tooltips->TryShowNewResourceTooltip();
  }
  EXPECT_EQ(count("PopupFirstDeath"), 1);
  EXPECT_EQ(count("PopupNewResource"), 1);
  tooltips->SetTooltipData(PlayerTooltipData{});  // a save from before both popups
  tooltips->TryShowNewResourceTooltip();
  EXPECT_EQ(count("PopupNewResource"), 2);
  EXPECT_EQ(count("PopupFirstDeath"), 1);
}

// The first player must stay the one found through both Player and PlayerBase, while the later one
// is gone after a single frame.
TEST_F(PlayerRoot, TheCharacterTypeIsKeptClassWideAndASecondPlayerRemovesItself) {
  player->SetCharacterType(PlayerCharacterType::FemaleBlack);
  EXPECT_EQ(player->CharacterType(), PlayerCharacterType::FemaleBlack);
  EXPECT_EQ(game.Statics<PlayerStatics>().staticCharacterType, PlayerCharacterType::FemaleBlack);
  GameObject& second = game.CreateObject("Player2");
  second.AddComponent<Player>();
  Frames(1);
  EXPECT_EQ(Player::Instanse(game), player);
  EXPECT_EQ(PlayerBase::Instanse(game), player) << "the objects below the player see the same one";
  EXPECT_EQ(game.Find("Player2"), nullptr);
  player->Teleport({1, 2, 3});
  EXPECT_EQ(player->transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(PlayerRoot, TheObjectsBelowThePlayerReachItsInventoryAndTooltipThroughItsBase) {
  game.Instantiate(*game.scenes().Template("UI_Root"));
  UIController* ui = UIController::Instanse(game);
  ASSERT_NE(ui, nullptr);
  tooltips->templatePopupNewResource = &game.CreateTemplate("PopupNewResource").AddComponent<UIPopup>();
  PlayerBase* seen = PlayerBase::Instanse(game);
  ASSERT_EQ(seen, player);
  ASSERT_NE(player->InventoryModule(), nullptr);
  EXPECT_EQ(seen->InventoryModule(), player->InventoryModule());
  seen->OnWeakResourceHit();
  seen->OnWeakResourceHit();
  int popups = 0;
  for (const auto& p : ui->uiPopups) popups += p && p->name() == "PopupNewResource";
  EXPECT_EQ(popups, 1) << "the new-resource tooltip, once";
  EXPECT_FALSE(tooltips->TooltipData().newResource);
  // Kept to the end because the fixture's player pointer must not be used after this.
  game.Destroy(player->gameObject());
  EXPECT_EQ(PlayerBase::Instanse(game), nullptr) << "a destroyed player is no longer seen";
}

}  // namespace
}  // namespace isle::testing

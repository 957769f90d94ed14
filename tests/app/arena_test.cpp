// The autoplay bot on the fighting ground: through the stick alone it walks up to the two
// monsters, the character's automatic attack kills them, the kills' experience levels it up, and
// the bot reports each of these as it sees it; a monster too strong knocks the character out,
// and it stands up again where it fell.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/services/Random.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "units/UnitBase.h"

namespace isle {
namespace {

struct ArenaRun {
  std::vector<std::string> milestones;
  int playerLevel = -1;
  int kills = 0;
};

// Plays the Arena for `seconds` with the bot; `setup` may change the level after it loaded.
ArenaRun Play(uint64_t seed, double seconds, const std::function<void(Game&)>& setup = {},
              const std::function<void(Game&, int)>& eachFrame = {}) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  game.random().Reseed(seed);
  EXPECT_TRUE(game.scenes().LoadNow("Arena"));
  if (setup) setup(game);
  AutoplayBot bot(game, nullptr);
  for (int i = 0; i < seconds * 60; ++i) {
    Input::Of(game).BeginFrame();
    bot.BeforeFrame(1.0f / 60);
    game.Frame(1.0 / 60);
    if (eachFrame) eachFrame(game, i);
  }
  ArenaRun run;
  run.milestones = bot.milestones();
  if (Player* player = Player::Instanse(game))
    if (PlayerExperienceModule* experience = player->ExperienceModule()) run.playerLevel = experience->PlayerLevel();
  for (const std::string& line : run.milestones) run.kills += line.find("enemy killed: ") != std::string::npos;
  return run;
}

bool Has(const std::vector<std::string>& lines, const std::string& tail) {
  for (const std::string& l : lines)
    if (l.rfind("t=", 0) == 0 && l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0)
      return true;
  return false;
}

TEST(ArenaBot, WalksUpToBothMonstersKillsThemLevelsUpAndTheSameSeedFightsTheSame) {
  ArenaRun first = Play(3, 60);
  EXPECT_TRUE(Has(first.milestones, "enemy killed: Slime"));
  EXPECT_TRUE(Has(first.milestones, "enemy killed: Goblin"));
  EXPECT_EQ(first.kills, 2) << "each kill reported once";
  EXPECT_TRUE(Has(first.milestones, "level up: 2"));
  // The level-up's skill choice pauses the game; the bot taps its first card and plays on.
  auto learned = std::find_if(first.milestones.begin(), first.milestones.end(),
                              [](const std::string& l) { return l.find(" skill learned: ") != std::string::npos; });
  EXPECT_NE(learned, first.milestones.end()) << "the choice was made";
  EXPECT_GE(first.playerLevel, 1) << "the kills' experience reached the character";
  EXPECT_FALSE(Has(first.milestones, "player knocked out"));
  EXPECT_EQ(Play(3, 60).milestones, first.milestones);
}

TEST(ArenaBot, AMonsterTooStrongKnocksTheCharacterOutAndItStandsUpWhereItFell) {
  Vec3 fellAt{};
  bool fell = false, stoodUp = false;
  ArenaRun run = Play(
      3, 40,
      [](Game& game) {
        for (UnitBase* unit : game.FindObjectsOfType<UnitBase>())
          if (unit->UnitTeam() == UnitTeam::Enemy) {
            unit->unitStatsDefault.attackDamage = 500;
            unit->unitStatsCurrent.attackDamage = 500;
          }
      },
      [&](Game& game, int) {
        Player* player = Player::Instanse(game);
        UnitBase* self = player ? player->unitBase.get() : nullptr;
        if (!self) return;
        if (!fell && !self->IsAlive()) {
          fell = true;
          fellAt = player->transform().position();
        } else if (fell && !stoodUp && self->IsAlive()) {
          stoodUp = true;
          Vec3 at = player->transform().position();
          EXPECT_NEAR(at.x, fellAt.x, 0.05f);
          EXPECT_NEAR(at.z, fellAt.z, 0.05f);
        }
      });
  EXPECT_TRUE(fell);
  EXPECT_TRUE(stoodUp) << "a knock-out is not a death";
  EXPECT_TRUE(Has(run.milestones, "player knocked out"));
  EXPECT_FALSE(Has(run.milestones, "player died"));
}

}  // namespace
}  // namespace isle

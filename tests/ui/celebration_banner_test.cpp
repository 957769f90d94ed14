// The success banner: one banner per cloud opened, building completed and tier reached, none
// while the level holds its building effects back, and banners that come together shown one
// after the other.
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.h"
#include "frame/base/BuildingEffectsHold.h"
#include "frame/base/GameEvents.h"
#include "game_registration.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"
#include "ui/UICelebrationBanner.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

struct BannerLevel {
  // The sound is registered under the same name that Fanfare looks up. The banner's root is kept
  // inactive until its panel and text are set, so the component does not start without them; the
  // closing frame lets it settle.
  BannerLevel() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    AudioManager& sounds = game.CreateTemplate("Audio").AddComponent<AudioManager>();
    sounds.sounds.push_back(Sound{"quest_complete", "hit_tree", 1, 1, false, {}});
    audio = &game.Instantiate(sounds);
    GameObject& root = game.CreateObject("CelebrationBanner");
    root.SetActive(false);
    // The panel is a child of the object that carries the component. Hiding the ribbon thus leaves
    // the banner itself active, ready for the next event.
    GameObject& ribbon = game.CreateObject("Ribbon", &root.transform());
    text = &game.CreateObject("Text", &ribbon.transform()).AddComponent<Text>();
    banner = &root.AddComponent<UICelebrationBanner>();
    banner->panel = &ribbon;
    banner->text = text;
    root.SetActive(true);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  // Adding one half rounds to the nearest frame. A plain cast would drop a frame whenever the
  // product lands just under a whole number; 0.5 s gives 30 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  bool Up() const { return banner->panel->activeSelf(); }
  // A missing source counts as silence, so the check fails cleanly instead of reading through a
  // null pointer.
  bool Fanfare() const {
    const AudioSource* s = audio->Source("quest_complete");
    return s && s->isPlaying();
  }

  Game game;
  AudioManager* audio = nullptr;
  Text* text = nullptr;
  UICelebrationBanner* banner = nullptr;
};

// Numbers 0 to 2 pick the event and other values raise nothing. Tiers count from 0, which is why
// tier 1 is announced as level 2.
void Raise(Game& game, int which) {
  if (which == 0) GameEvents::Raise(game, CloudOpened{.raiser = "Cloud North"});
  if (which == 1) GameEvents::Raise(game, BuildingCompleted{.raiser = "Sawmill", .buildingName = "Sawmill"});
  if (which == 2) GameEvents::Raise(game, BuildingTierReached{.raiser = "Sawmill", .buildingName = "Sawmill", .tier = 1});
}

TEST(CelebrationBanner, EachSuccessShowsExactlyOneBannerWithItsTextAndFanfare) {
  const char* expected[] = {"Cloud opened!", "Sawmill built!", "Sawmill level 2!"};
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(expected[which]);
    // A new level for each event keeps the counts independent: every pass expects exactly one
    // banner from a fresh start.
    BannerLevel level;
    EXPECT_FALSE(level.Up()) << "hidden until something is celebrated";
    Raise(level.game, which);
    EXPECT_TRUE(level.Up());
    EXPECT_EQ(level.banner->ShownCount(), 1);
    EXPECT_EQ(level.text->text, expected[which]);
    EXPECT_TRUE(level.Fanfare());
    level.Seconds(level.banner->showSeconds + 0.1);
    EXPECT_FALSE(level.Up()) << "gone after its time";
    EXPECT_EQ(level.banner->ShownCount(), 1);
  }
}

TEST(CelebrationBanner, NothingIsCelebratedWhileTheLevelIsSetUp) {
  BannerLevel level;
  GameObject& setUp = level.game.CreateObject("Level");
  // The hold is taken in the name of an object, and the release below names the same one. Events
  // raised in between are dropped and not queued, so both the shown count and the waiting count
  // stay at 0.
  BuildingEffectsHold::Hold(level.game, setUp);
  for (int which = 0; which < 3; ++which) Raise(level.game, which);
  level.Frames(1);
  EXPECT_FALSE(level.Up());
  EXPECT_EQ(level.banner->ShownCount(), 0);
  EXPECT_EQ(level.banner->Waiting(), 0u) << "nothing saved up for later either";
  BuildingEffectsHold::Release(level.game, setUp);
  // Three seconds give a banner that was wrongly kept back the time to appear before the count is
  // read again.
  level.Seconds(3);
  EXPECT_EQ(level.banner->ShownCount(), 0);
  Raise(level.game, 0);
  EXPECT_EQ(level.banner->ShownCount(), 1) << "once the set-up is over, successes show";
}

TEST(CelebrationBanner, BannersThatComeTogetherAreShownOneAfterTheOther) {
  BannerLevel level;
  Raise(level.game, 1);  // a building completed ...
  level.Seconds(0.5);
  Raise(level.game, 0);  // ... and the cloud it opens, half a second later
  EXPECT_EQ(level.text->text, "Sawmill built!") << "the first stays up its whole time";
  EXPECT_EQ(level.banner->Waiting(), 1u);
  // Half a second has already passed, so this stops 0.05 s after the first banner's time is up.
  // The second has just taken its place by then.
  level.Seconds(level.banner->showSeconds - 0.5 + 0.05);
  EXPECT_TRUE(level.Up());
  EXPECT_EQ(level.text->text, "Cloud opened!");
  EXPECT_EQ(level.banner->ShownCount(), 2);
  // The second banner gets its full time too, counted from when it appeared and not from when its
  // event was raised. In all, two show times and 0.05 s have passed.
  level.Seconds(level.banner->showSeconds);
  EXPECT_FALSE(level.Up());
  EXPECT_EQ(level.banner->ShownCount(), 2);
}

}  // namespace
}  // namespace isle

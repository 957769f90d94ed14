/*
 * Moves a player body over ground patches and through trigger zones in a real Game, and checks
 * which footstep sound and which ambience loop result. Each test builds its own Walk, adds patches
 * and components, moves the body and runs fixed frames, since the components under test react
 * while the game runs. The outcome is read from the one AudioManager: footstepSound for steps,
 * Source for loops. The ambience tests also need a SmoothSurroudings object, which fades between
 * the loops that PlaySurroudings zones name.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/Footsteps.h"
#include "audio/PlaySurroudings.h"
#include "audio/SmoothSurroudings.h"
#include "frame/base/TagManager.h"
#include "game_registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace isle {
namespace {

// At this frame length 60 frames make one second, so a loop of 60 * 7 frames runs for 7 s.
constexpr double kStep = 1.0 / 60.0;

// A player body with a foot detector, walking over ground patches and through zones.
struct Walk {
  Game game;
  AudioManager* audio = nullptr;
  GameObject* player = nullptr;
  FootstepDefinition* feet = nullptr;

  // audio points to what Instantiate returns, so the sound list has to be filled on the template
  // first.
  Walk() {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    GameObject& t = game.CreateTemplate("Audio");
    AudioManager& m = t.AddComponent<AudioManager>();
    for (const char* n : {"steps_grass", "steps_stone", "steps_wood", "surr_forest", "surr_sea", "surr_wind"})
      m.sounds.push_back(Sound{n, n, 1, 1, std::string_view(n).starts_with("surr_"), {}});
    audio = &game.Instantiate(m);
    player = &game.CreateObject("Player");
    player->SetTag("Player");
    player->AddComponent<Rigidbody>();
    player->AddComponent<CapsuleCollider>();
    // The foot is a child of the body, so moving the player moves the detector with it.
    GameObject& foot = game.CreateObject("Feet", &player->transform());
    foot.AddComponent<SphereCollider>().SetTrigger(true);
    feet = &foot.AddComponent<FootstepDefinition>();
  }
  // The tag doubles as the object's name. The default box is 4 wide around its centre, so a patch
  // at x = 10 covers 8 to 12.
  GameObject& Patch(const char* tag, Vec3 at, bool trigger = false) {
    GameObject& g = game.CreateObject(tag);
    g.SetTag(tag);
    g.transform().SetPosition(at);
    // Ground lies on the world surface, the one layer the foot detector touches; areas and
    // zones are triggers the body enters.
    if (!trigger) g.SetLayer(TagManager::LayerWorldSurface);
    BoxCollider& box = g.AddComponent<BoxCollider>();
    box.SetSize({4, 0.5f, 4});
    box.SetTrigger(trigger);
    return g;
  }
  // Jumps without crossing the ground between, then runs 6 frames (0.1 s) for the new contacts to
  // take effect. Two moves in a row are therefore only 0.1 s apart.
  void MoveTo(Vec3 p) {
    player->transform().SetPosition(p);
    for (int i = 0; i < 6; ++i) game.Frame(kStep);
  }
};

TEST(Footsteps, TheGroundUnderfootChoosesTheSoundAndOtherTagsKeepIt) {
  Walk w;
  w.Patch("GroundStone", {0, 0, 0});
  w.Patch("GroundGrass", {10, 0, 0});
  w.Patch("Untagged", {20, 0, 0});
  w.MoveTo({0, 0.5f, 0});
  EXPECT_EQ(w.audio->footstepSound, "steps_stone");
  w.MoveTo({10, 0.5f, 0});
  EXPECT_EQ(w.audio->footstepSound, "steps_grass");
  EXPECT_EQ(w.feet->sound, "steps_grass");
  w.MoveTo({20, 0.5f, 0});
  EXPECT_EQ(w.audio->footstepSound, "steps_grass") << "an other tag keeps the previous sound";
}

// The area lies over stone, so both compete for the foot. While the area holds it,
// triggerStayDefinition is false and the ground no longer chooses.
TEST(Footsteps, ACustomAreaOverridesEveryGroundUntilTheFootLeaves) {
  Walk w;
  w.Patch("GroundStone", {0, 0, 0});
  GameObject& bridge = w.Patch("Bridge", {0, 0.5f, 0}, true);
  bridge.AddComponent<CustomFootstepSound>().soundToPlay = "steps_wood";
  w.MoveTo({0, 0.5f, 0});
  EXPECT_EQ(w.audio->footstepSound, "steps_wood");
  EXPECT_FALSE(w.feet->triggerStayDefinition);
  // There is no patch at x = 30, so the grass sound can only come from leaving the area.
  w.MoveTo({30, 0.5f, 0});
  EXPECT_EQ(w.audio->footstepSound, "steps_grass") << "leaving gives grass";
  EXPECT_TRUE(w.feet->triggerStayDefinition);
  // The walker is a separate object without a body: its animation event plays the sound the
  // AudioManager currently holds, here the grass set by the exit.
  GameObject& stepper = w.game.CreateObject("Walker");
  stepper.AddComponent<PlayFootstepSound>().OnAnimationEvent("PlaySound");
  EXPECT_TRUE(w.audio->Source("steps_grass")->isPlaying());
}

TEST(PlaySurroudings, EnteringAZoneCrossFadesOnlyToAnotherLoop) {
  Walk w;
  SmoothSurroudings& ambience = w.game.CreateObject("Ambience").AddComponent<SmoothSurroudings>();
  w.Patch("Forest zone", {0, 0.5f, 0}, true).AddComponent<PlaySurroudings>()._nextSound = "surr_forest";
  w.Patch("Beach zone", {10, 0.5f, 0}, true).AddComponent<PlaySurroudings>()._nextSound = "surr_sea";
  for (int i = 0; i < 400; ++i) w.game.Frame(kStep);  // ambience up after 4 s
  w.MoveTo({0, 0.5f, 0});
  EXPECT_FALSE(ambience.soundDown) << "the playing loop is not faded again";
  w.MoveTo({10, 0.5f, 0});
  EXPECT_TRUE(ambience.soundDown);
  // With the 6 frames of MoveTo this makes 2.6 s, more than the 2 s the old loop takes to fade
  // from 0.5 at 0.25 per second.
  for (int i = 0; i < 150; ++i) w.game.Frame(kStep);
  EXPECT_EQ(ambience.soundPlaying, "surr_sea");
}

TEST(Footsteps, ABodyWalkingAcrossAreasHearsEachGroundFromItsBorder) {
  Walk w;
  // Grass from x = -2 to 10, stone from 10 to 14, a boardwalk area over the grass from 4 to 7.
  w.Patch("GroundGrass", {4, 0, 0}).GetComponent<BoxCollider>()->SetSize({12, 0.5f, 4});
  w.Patch("GroundStone", {12, 0, 0});
  GameObject& boards = w.Patch("Boardwalk", {5.5f, 0.5f, 0}, true);
  boards.GetComponent<BoxCollider>()->SetSize({3, 2, 4});
  boards.AddComponent<CustomFootstepSound>().soundToPlay = "steps_wood";
  std::vector<std::pair<float, std::string>> heard;  // where each new sound began
  for (float x = 0; x <= 13.5f; x += 0.25f) {
    w.player->transform().SetPosition({x, 0.5f, 0});
    for (int i = 0; i < 2; ++i) w.game.Frame(kStep);
    const std::string& now = w.audio->footstepSound;
    // Compares with the last entry only, so grass is recorded a second time after the boardwalk.
    // The empty name before the first contact is skipped.
    if (!now.empty() && (heard.empty() || heard.back().second != now)) heard.emplace_back(x, now);
  }
  // The body's capsule (radius 0.5) enters the area half a metre before its border and leaves
  // it half a metre after; the foot hears the stone about where the grass ends.
  const std::vector<std::pair<float, std::string>> expected = {
      {0, "steps_grass"}, {3.5f, "steps_wood"}, {7.5f, "steps_grass"}, {10, "steps_stone"}};
  std::string walk;
  for (const auto& [x, sound] : heard) walk += std::to_string(x) + " " + sound + "; ";
  ASSERT_EQ(heard.size(), expected.size()) << walk;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(heard[i].second, expected[i].second) << i;
    EXPECT_NEAR(heard[i].first, expected[i].first, 0.6f) << expected[i].second;
  }
}

TEST(PlaySurroudings, TheZoneEnteredLastIsTheOneHeardEvenWhenLeftWithinTheFade) {
  // Zones walked into one after another, a fraction of a second apart: the loop that plays.
  struct Case {
    std::vector<float> walk;
    const char* heard;
  };
  const Case cases[] = {
      {{10}, "surr_sea"},
      {{10, 0}, "surr_forest"},  // straight back into the zone whose loop was fading out
      {{10, 20}, "surr_wind"},
      {{10, 20, 10}, "surr_sea"},
      {{0}, "surr_forest"},
  };
  for (const Case& c : cases) {
    Walk w;
    SmoothSurroudings& ambience = w.game.CreateObject("Ambience").AddComponent<SmoothSurroudings>();
    w.Patch("Forest zone", {0, 0.5f, 0}, true).AddComponent<PlaySurroudings>()._nextSound = "surr_forest";
    w.Patch("Beach zone", {10, 0.5f, 0}, true).AddComponent<PlaySurroudings>()._nextSound = "surr_sea";
    w.Patch("Hill zone", {20, 0.5f, 0}, true).AddComponent<PlaySurroudings>()._nextSound = "surr_wind";
    w.MoveTo({0, 0.5f, 0});
    for (int i = 0; i < 60 * 7; ++i) w.game.Frame(kStep);
    // Each zone in the walk gets just 0.1 s, so in {10, 0} the forest is asked for again while it
    // is still fading down for the sea.
    for (float x : c.walk) w.MoveTo({x, 0.5f, 0});
    for (int i = 0; i < 60 * 8; ++i) w.game.Frame(kStep);
    EXPECT_EQ(ambience.soundPlaying, c.heard) << c.walk.size() << " zones, last at " << c.walk.back();
    for (const char* loop : {"surr_forest", "surr_sea", "surr_wind"})
      EXPECT_EQ(w.audio->Source(loop)->isPlaying(), std::string_view(loop) == c.heard) << loop;
  }
}

TEST(SmoothSurroudings, TheCrossFadeTakesTheOldLoopDownThenTheNewOneUpOverItsTime) {
  Walk w;
  SmoothSurroudings& ambience = w.game.CreateObject("Ambience").AddComponent<SmoothSurroudings>();
  w.Patch("Beach zone", {10, 0.5f, 0}, true).AddComponent<PlaySurroudings>()._nextSound = "surr_sea";
  for (int i = 0; i < 60 * 7; ++i) w.game.Frame(kStep);  // up after 4 s, at its top 2 s later
  const AudioSource* forest = w.audio->Source("surr_forest");
  const AudioSource* sea = w.audio->Source("surr_sea");
  ASSERT_TRUE(forest->isPlaying());
  EXPECT_NEAR(forest->volume, ambience.volumeMax, 0.01f);
  w.player->transform().SetPosition({10, 0.5f, 0});
  w.game.Frame(kStep);
  // Seconds after entering: the loop that plays and its volume (0.25 per second, 0.5 at most).
  struct Moment {
    float seconds;
    const AudioSource* playing;
    const AudioSource* silent;
    float volume;
  };
  // The fade down from 0.5 ends at 2 s: at 1.9 s there is 0.5 - 1.9 * 0.25 = 0.025 left, and at
  // 2.1 s the new loop has risen for 0.1 s to the same 0.025.
  const Moment moments[] = {{0.0f, forest, sea, 0.5f}, {1.0f, forest, sea, 0.25f}, {1.9f, forest, sea, 0.025f},
                            {2.1f, sea, forest, 0.025f}, {3.0f, sea, forest, 0.25f}, {4.5f, sea, forest, 0.5f}};
  double elapsed = 0;
  for (const Moment& m : moments) {
    // The half step absorbs rounding in the summed time: for 1.0 s the loop stops after exactly 60
    // frames.
    while (elapsed + kStep / 2 < m.seconds) {
      w.game.Frame(kStep);
      elapsed += kStep;
    }
    EXPECT_TRUE(m.playing->isPlaying()) << m.seconds;
    EXPECT_FALSE(m.silent->isPlaying()) << m.seconds;
    EXPECT_NEAR(m.playing->volume, m.volume, 0.03f) << m.seconds;
  }
  EXPECT_EQ(ambience.soundPlaying, "surr_sea");
}

}  // namespace
}  // namespace isle

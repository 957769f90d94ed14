#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/Footsteps.h"
#include "audio/PlaySurroudings.h"
#include "audio/SmoothSurroudings.h"
#include "game_registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A player body with a foot detector, walking over ground patches and through zones.
struct Walk {
  Game game;
  AudioManager* audio = nullptr;
  GameObject* player = nullptr;
  FootstepDefinition* feet = nullptr;

  Walk() {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    GameObject& t = game.CreateTemplate("Audio");
    AudioManager& m = t.AddComponent<AudioManager>();
    for (const char* n : {"steps_grass", "steps_stone", "steps_wood", "surr_forest", "surr_sea"})
      m.sounds.push_back(Sound{n, n, 1, 1, false, {}});
    audio = &game.Instantiate(m);
    player = &game.CreateObject("Player");
    player->SetTag("Player");
    player->AddComponent<Rigidbody>();
    player->AddComponent<CapsuleCollider>();
    GameObject& foot = game.CreateObject("Feet", &player->transform());
    foot.AddComponent<SphereCollider>().SetTrigger(true);
    feet = &foot.AddComponent<FootstepDefinition>();
  }
  GameObject& Patch(const char* tag, Vec3 at, bool trigger = false) {
    GameObject& g = game.CreateObject(tag);
    g.SetTag(tag);
    g.transform().SetPosition(at);
    BoxCollider& box = g.AddComponent<BoxCollider>();
    box.SetSize({4, 0.5f, 4});
    box.SetTrigger(trigger);
    return g;
  }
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

TEST(Footsteps, ACustomAreaOverridesEveryGroundUntilTheFootLeaves) {
  Walk w;
  w.Patch("GroundStone", {0, 0, 0});
  GameObject& bridge = w.Patch("Bridge", {0, 0.5f, 0}, true);
  bridge.AddComponent<CustomFootstepSound>().soundToPlay = "steps_wood";
  w.MoveTo({0, 0.5f, 0});
  EXPECT_EQ(w.audio->footstepSound, "steps_wood");
  EXPECT_FALSE(w.feet->triggerStayDefinition);
  w.MoveTo({30, 0.5f, 0});
  EXPECT_EQ(w.audio->footstepSound, "steps_grass") << "leaving gives grass";
  EXPECT_TRUE(w.feet->triggerStayDefinition);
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
  for (int i = 0; i < 150; ++i) w.game.Frame(kStep);
  EXPECT_EQ(ambience.soundPlaying, "surr_sea");
}

}  // namespace
}  // namespace isle

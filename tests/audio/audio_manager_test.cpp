/*
 * Steps an AudioManager through game frames and checks what it plays, when clips get made and how
 * sound is silenced and restored. Level builds a game with one manager copied from a template, and
 * its Play() moves game time on so that waits and fades can end. The checks then read a source's
 * state, the mixer's listener volume or, through LoudestMixed(), the samples themselves. Creating
 * a manager starts a 3 s silence, so tests that listen must first step past it, and the times in
 * the comments count from that creation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SmoothSurroudings.h"
#include "game_registration.h"
#include "platform/core/TypeRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/PreferenceStore.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// The template's sound list is filled before the copy is made, so the manager has its sounds from
// the start. `audio` points at the live copy, not at the template.
struct Level {
  Game game;
  AudioManager* audio = nullptr;
  Level() {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    GameObject& t = game.CreateTemplate("Audio");
    AudioManager& m = t.AddComponent<AudioManager>();
    // The fifth value makes a sound loop. rfind with position 0 matches only at the start of the
    // name, so the "surr" sounds loop and "hit_tree" does not.
    for (const char* n : {"hit_tree", "surr_forest", "surr_sea", "surr_wind"})
      m.sounds.push_back(Sound{n, n, 1, 1, std::string(n).rfind("surr", 0) == 0, {}});
    audio = &game.Instantiate(m);
  }
  float Listener() { return AudioSystem::Of(game).mixer().listenerVolume(); }
  // Adding 0.5 rounds to the nearest frame. 2.05 s is 123 frames, and plain truncation could lose
  // one if the product came out just below 123.
  void Play(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) game.Frame(kStep);
  }
};

TEST(AudioManager, PlaysByNameRestartsAndWarnsExactlyForUnknownNames) {
  Level l;
  l.audio->Play("hit_tree");
  // Six frames move the play position past zero, so that a restart can be told from a sound that
  // simply plays on.
  l.Play(0.1);
  float t = l.audio->Source("hit_tree")->time();
  EXPECT_GT(t, 0);
  l.audio->Play("hit_tree");
  EXPECT_LT(l.audio->Source("hit_tree")->time(), t) << "played again from its start";
  l.audio->Stop("surr_sea");  // not playing: nothing happens
  EXPECT_FALSE(l.audio->Source("surr_sea")->isPlaying());
  // A name that is not in the list; the warning must repeat it as it was asked for.
  l.audio->Play("hit_trees");
  EXPECT_TRUE(l.game.log().Contains("Звук: hit_trees не найден!"));
}

TEST(AudioManager, MakesASoundOnlyWhenItIsFirstPlayed) {
  Level l;
  SoundBank& bank = AudioSystem::Of(l.game).sounds();
  for (const char* n : {"hit_tree", "surr_forest", "surr_sea", "surr_wind"})
    EXPECT_EQ(bank.MadeClip(n), nullptr) << n << " made at creation";
  // The pitch is set while there is no clip yet. It has to be kept on the source and reach the
  // mixer once the sound plays, which the 1.5 check below confirms.
  l.audio->Pitch("hit_tree", 1.5f);
  l.audio->Stop("hit_tree");
  EXPECT_EQ(bank.MadeClip("hit_tree"), nullptr) << "only playing makes a sound";
  l.audio->Play("hit_tree");
  EXPECT_NE(bank.MadeClip("hit_tree"), nullptr);
  EXPECT_TRUE(l.audio->Source("hit_tree")->isPlaying());
  EXPECT_EQ(AudioSystem::Of(l.game).mixer().pitch(l.audio->Source("hit_tree")->player()), 1.5f);
  for (const char* n : {"surr_forest", "surr_sea", "surr_wind"}) EXPECT_EQ(bank.MadeClip(n), nullptr) << n;
}

TEST(AudioManager, SilencesAtStartAndOverlappingSilencesEndWithTheFirst) {
  Level l;
  EXPECT_EQ(l.Listener(), 0) << "3 s of silence at creation";
  l.Play(1);
  l.audio->SoundsDelay(4);  // ends at 5 s
  // This reaches 3.05 s: the silence from creation has ended, and the volume is back although the
  // second one was asked to last until 5 s.
  l.Play(2.05);
  EXPECT_EQ(l.Listener(), 1) << "the first silence to end restores the volume";
  l.audio->SoundsDelay(1);
  // With time scale 0 the 120 frames below are 2 s of steps but no game time, so the 1 s silence
  // does not end.
  l.game.SetTimeScale(0);
  for (int i = 0; i < 120; ++i) l.game.Frame(kStep);
  EXPECT_EQ(l.Listener(), 0) << "a paused game holds the wait";
  l.game.SetTimeScale(1);
  // Game time goes from 3.05 to 4.10 s, just past the end of the 1 s silence and still before 5 s.
  l.Play(1.05);
  EXPECT_EQ(l.Listener(), 1);
}

// The loudest sample of the next tenth of a second the mixer puts out.
float LoudestMixed(Game& game) {
  // Mix() is given a number of frames while the buffer holds one sample for each channel, hence
  // the factor kChannels.
  std::vector<float> out(static_cast<size_t>(AudioMixer::kSampleRate / 10 * AudioMixer::kChannels));
  AudioSystem::Of(game).mixer().Mix(out.data(), AudioMixer::kSampleRate / 10);
  float loudest = 0;
  for (float v : out) loudest = std::max(loudest, std::abs(v));
  return loudest;
}

TEST(AudioManager, SoundOffSilencesEverythingTheMixerPutsOutUntilItIsOnAgain) {
  Level l;
  l.Play(3.05);  // past the start-up silence
  l.audio->Play("surr_forest");  // a loop: it plays on under every switch below
  // Shows that the loop can be heard at all; without this the zeros below would prove nothing.
  ASSERT_GT(LoudestMixed(l.game), 0.001f) << "heard with sound on";

  // Storing the choice and applying it are two steps: the preference is written first, then the
  // running manager is told to take it up.
  AudioManager::SetSoundOn(l.game.prefs(), false);
  l.audio->ApplySoundSetting();
  EXPECT_TRUE(l.audio->Muted());
  EXPECT_EQ(LoudestMixed(l.game), 0) << "the playing loop is muted";
  l.audio->Play("hit_tree");
  EXPECT_EQ(LoudestMixed(l.game), 0) << "a sound played while off is not heard";
  l.audio->SoundsDelay(0.5f);
  // Outlasts the 0.5 s silence, so its end comes while sound is off and must leave the manager
  // muted.
  l.Play(0.6);
  EXPECT_EQ(LoudestMixed(l.game), 0) << "a timed silence ending does not give the sound back";

  AudioManager::SetSoundOn(l.game.prefs(), true);
  l.audio->ApplySoundSetting();
  EXPECT_GT(LoudestMixed(l.game), 0.001f);
  // The silence starts with sound on, and the setting is then switched off and on with no frame
  // between. No game time passes, so the full 0.5 s is still to run when the mixer is checked.
  l.audio->SoundsDelay(0.5f);
  AudioManager::SetSoundOn(l.game.prefs(), false);
  l.audio->ApplySoundSetting();
  AudioManager::SetSoundOn(l.game.prefs(), true);
  l.audio->ApplySoundSetting();
  EXPECT_EQ(LoudestMixed(l.game), 0) << "switching sound on keeps a running timed silence";
  l.Play(0.6);
  EXPECT_GT(LoudestMixed(l.game), 0.001f);
}

TEST(AudioManager, AStoredSoundOffMutesAManagerFromItsCreationOn) {
  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  // Stored before the manager exists, and the test never applies it by hand, so the manager has to
  // read it for itself.
  AudioManager::SetSoundOn(game.prefs(), false);
  GameObject& t = game.CreateTemplate("Audio");
  t.AddComponent<AudioManager>().sounds.push_back(Sound{"surr_forest", "surr_forest", 1, 1, true, {}});
  AudioManager& audio = game.Instantiate(*t.GetComponent<AudioManager>());
  // Four seconds outlast the 3 s silence, so any silence left comes from the stored setting.
  for (int i = 0; i < 4 * 60; ++i) game.Frame(kStep);  // the start-up silence is over
  audio.Play("surr_forest");
  EXPECT_TRUE(audio.Muted());
  EXPECT_EQ(AudioSystem::Of(game).mixer().listenerVolume(), 0);
  EXPECT_EQ(LoudestMixed(game), 0);
}

TEST(AudioManager, ADuplicateInALaterSceneDestroysItself) {
  Level l;
  GameObject& t = l.game.CreateTemplate("Audio2");
  t.AddComponent<AudioManager>().sounds.push_back(Sound{"click", "click", 1, 1, false, {}});
  AudioManager& second = l.game.Instantiate(*t.GetComponent<AudioManager>());
  EXPECT_EQ(AudioManager::instance(l.game), l.audio);
  // No frame runs between creating the second manager and this check, so it must give way during
  // its own creation. The first one stays the instance.
  EXPECT_FALSE(second.IsAlive());
  EXPECT_EQ(second.gameObject().GetComponent<AudioSource>(), nullptr) << "nothing set up";
}

TEST(SmoothSurroudings, StartsAfterFourSecondsAndCrossFadesToTheLaterZone) {
  Level l;
  SmoothSurroudings& s = l.game.CreateObject("Ambience").AddComponent<SmoothSurroudings>();
  l.Play(0.1);
  EXPECT_TRUE(l.audio->Source("surr_forest")->isPlaying());
  EXPECT_EQ(l.audio->Source("surr_forest")->volume, 0);
  // Now at 4.1 s, just after the wait: the forest loop has been playing at volume 0 and its fade
  // up has begun.
  l.Play(4);
  EXPECT_TRUE(s.soundUp);
  l.Play(2.1);
  EXPECT_FALSE(s.soundUp) << "faded up past the maximum in 2 s";
  EXPECT_NEAR(l.audio->Source("surr_forest")->volume, 0.5f, 0.01f);

  s.SmoothSoundChanger("surr_sea");
  l.Play(1);
  // The wind is asked for 1 s into the change to the sea, so the later request has to win over a
  // fade still under way. The 3.5 s that follow leave time for it to finish.
  s.SmoothSoundChanger("surr_wind");  // a second zone within 2 s
  l.Play(3.5);
  EXPECT_EQ(s.soundPlaying, "surr_wind");
  EXPECT_TRUE(l.audio->Source("surr_wind")->isPlaying());
  EXPECT_FALSE(l.audio->Source("surr_forest")->isPlaying());
}

}  // namespace
}  // namespace isle

#include "platform/core/SceneManager.h"

namespace isle {
namespace {

TEST(AudioManager, TheShippedSoundListHasEveryNameTheGameAsksFor) {
  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  GameObject* t = game.scenes().Template("AudioManager");
  // The message prints the first log line as the likely cause, and checks for an empty log first
  // because front() on an empty list is undefined.
  ASSERT_NE(t, nullptr) << (game.log().Lines().empty() ? "" : game.log().Lines().front().text);
  AudioManager& audio = game.Instantiate(*t->GetComponent<AudioManager>());
  for (const char* name :
       {"res_pickup", "hit_tree", "hit_stone", "pick_woosh", "weapon_woosh", "hit_mob", "hit_player", "mob_death_0",
        "mob_death_1", "princess_help", "building_upgrade", "buy_tools", "vfx_upgrade_anim", "art_upgrade",
        "choose_skill", "click", "loot", "quest_complete", "quest_reward", "steps_grass", "steps_sand", "steps_stone",
        "steps_snow", "steps_wood", "surr_forest"}) {
    // Stops the test at a missing name, since the next line uses the source.
    ASSERT_NE(audio.Source(name), nullptr) << name;
    EXPECT_EQ(audio.Source(name)->clip, name);
  }
  EXPECT_TRUE(audio.Source("surr_forest")->loop);
  EXPECT_FALSE(game.log().Contains("AudioSource: no sound named"));
}

}  // namespace
}  // namespace isle

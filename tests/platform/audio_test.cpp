/*
 * Checks sound from synthesis to playback without a sound card, by mixing into plain buffers and
 * counting or comparing samples. A SoundBank reads definitions and makes each clip when it is
 * first asked for, an AudioMixer plays clips through players known by id, and an AudioSource ties
 * a named sound to a player of the Game's mixer. The mixer tests call Mix themselves, while the
 * AudioSource tests let Game::Frame move playback on. Mixers hold pointers to clips, so a clip has
 * to outlive its playback. Short tests of haptic pulses and WAV encoding close the set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/Game.h"
#include "platform/haptics/Haptics.h"

namespace isle {
namespace {

// A level that never changes makes the output easy to check: each sounding frame has one known
// value, and silence or a gap shows up as another.
AudioClip Constant(float value, int frames) {
  AudioClip clip;
  clip.name = "constant";
  clip.samples.assign(frames, value);
  return clip;
}

// Mixes `frames` frames and returns the left channel.
std::vector<float> MixLeft(AudioMixer& mixer, int frames) {
  // The buffer starts at -99, a value no clip here produces, so a frame that Mix failed to write
  // cannot pass for silence.
  std::vector<float> out(frames * 2, -99.f);
  mixer.Mix(out.data(), frames);
  std::vector<float> left(frames);
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "mono clips play equally on both channels";
    left[i] = out[2 * i];
  }
  return left;
}

// Frames until the player stops, mixing in blocks of 64.
int FramesUntilStopped(AudioMixer& mixer, AudioPlayerId id) {
  int frames = 0;
  std::vector<float> out(64 * 2);
  // The limit of ten seconds of sound ends the loop if the player never stops. The result is a
  // multiple of 64, so a length is reported exactly only if 64 divides it, as with 4800 = 75 * 64.
  while (mixer.IsPlaying(id) && frames < 10 * AudioMixer::kSampleRate) {
    mixer.Mix(out.data(), 64);
    frames += 64;
  }
  return frames;
}

TEST(AudioMixer, AClipPlaysToItsEndAndStops) {
  AudioMixer mixer;
  AudioClip clip = Constant(0.5f, 480);
  AudioPlayerId id = mixer.CreatePlayer("beep");
  mixer.SetClip(id, &clip);
  EXPECT_EQ(MixLeft(mixer, 64), std::vector<float>(64, 0.f)) << "nothing before Play";
  mixer.Play(id);
  EXPECT_EQ(MixLeft(mixer, 256), std::vector<float>(256, 0.5f));
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_NEAR(mixer.Time(id), 256.f / 48000, 1e-6f);
  std::vector<float> rest = MixLeft(mixer, 512);
  // The first 256 of the 480 frames are already played, so 224 remain and the other 288 frames of
  // this block must be silent.
  EXPECT_EQ(std::count(rest.begin(), rest.end(), 0.5f), 224);
  EXPECT_EQ(rest.back(), 0.f);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioMixer, LoopsKeepGoingAndStopRewinds) {
  AudioMixer mixer;
  AudioClip clip = Constant(0.25f, 100);
  AudioPlayerId id = mixer.CreatePlayer("hum");
  mixer.SetClip(id, &clip);
  mixer.SetLoop(id, true);
  mixer.Play(id);
  // A single Mix call crosses the loop point ten times, and a gap at any of them would break the
  // comparison. 1050 frames are ten passes of 100 and 50 more, hence the time of 50 frames below.
  EXPECT_EQ(MixLeft(mixer, 1050), std::vector<float>(1050, 0.25f));
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_NEAR(mixer.Time(id), 50.f / 48000, 1e-6f);
  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(mixer.Time(id), 0.f);
  EXPECT_EQ(MixLeft(mixer, 32), std::vector<float>(32, 0.f));
}

TEST(AudioMixer, VolumeAndListenerVolumeScaleTheOutput) {
  // The two volumes multiply: 0.5 * 0.5 * 0.5 = 0.125 when both are halved. Either one at zero
  // silences the player.
  struct Case { float volume, listener, expected; } cases[] = {
      {1, 1, 0.5f}, {0.5f, 1, 0.25f}, {1, 0.5f, 0.25f}, {0.5f, 0.5f, 0.125f}, {1, 0, 0}, {0, 1, 0},
  };
  AudioClip clip = Constant(0.5f, 4800);
  for (const Case& c : cases) {
    // A new mixer for each case, so that no listener volume or player carries over from the one
    // before.
    AudioMixer mixer;
    AudioPlayerId id = mixer.CreatePlayer("tone");
    mixer.SetClip(id, &clip);
    mixer.SetVolume(id, c.volume);
    mixer.SetListenerVolume(c.listener);
    mixer.Play(id);
    std::vector<float> out = MixLeft(mixer, 16);
    EXPECT_FLOAT_EQ(out[5], c.expected) << "volume " << c.volume << " listener " << c.listener;
  }
}

TEST(AudioMixer, PlayersAreSummedAndFoundByName) {
  AudioMixer mixer;
  // Both levels and their sum are exact in binary. The clips are far longer than the 16 frames
  // mixed, so the drop to 0.25 later comes from DestroyPlayer and not from a clip running out.
  AudioClip a = Constant(0.25f, 1000), b = Constant(0.125f, 1000);
  AudioPlayerId ia = mixer.CreatePlayer("a"), ib = mixer.CreatePlayer("b");
  mixer.SetClip(ia, &a);
  mixer.SetClip(ib, &b);
  mixer.Play(ia);
  mixer.Play(ib);
  EXPECT_FLOAT_EQ(MixLeft(mixer, 8)[3], 0.375f);
  EXPECT_EQ(mixer.FindPlayer("b"), ib);
  EXPECT_EQ(mixer.PlayingCount(), 2);
  mixer.DestroyPlayer(ib);
  EXPECT_EQ(mixer.FindPlayer("b"), kInvalidPlayer);
  EXPECT_FLOAT_EQ(MixLeft(mixer, 8)[3], 0.25f);
}

TEST(AudioMixer, PitchTwoHalvesTheDurationAndPitchHalfDoublesIt) {
  AudioClip clip = Constant(0.5f, 4800);
  struct Case { float pitch; int frames; } cases[] = {{1, 4800}, {2, 2400}, {0.5f, 9600}};
  for (const Case& c : cases) {
    AudioMixer mixer;
    AudioPlayerId id = mixer.CreatePlayer("p");
    mixer.SetClip(id, &clip);
    mixer.SetPitch(id, c.pitch);
    mixer.Play(id);
    int sounding = 0;
    // 20000 frames are mixed, more than twice the 9600 that the slowest case needs, so each clip
    // can finish. The check allows one frame of difference for rounding at the clip's end.
    for (int block = 0; block < 200; ++block) {
      std::vector<float> out = MixLeft(mixer, 100);
      sounding += static_cast<int>(std::count_if(out.begin(), out.end(), [](float s) { return s != 0; }));
    }
    EXPECT_NEAR(sounding, c.frames, 1) << "pitch " << c.pitch;
  }
}

TEST(AudioMixer, PlayRestartsASoundThatIsPlaying) {
  AudioMixer mixer;
  AudioClip clip = Constant(0.5f, 4800);
  AudioPlayerId id = mixer.CreatePlayer("hit");
  mixer.SetClip(id, &clip);
  mixer.Play(id);
  // Mixed only to move the player on. Without a restart 1800 frames would be left, which the
  // helper would count as 1856, not 4800.
  MixLeft(mixer, 3000);
  mixer.Play(id);
  EXPECT_EQ(mixer.Time(id), 0.f);
  EXPECT_EQ(FramesUntilStopped(mixer, id), 4800);
}

// ---- shipped sound definitions ---------------------------------------------------------------

const char* const kGameSoundNames[] = {
    "res_pickup", "hit_tree", "hit_stone", "pick_woosh", "weapon_woosh", "hit_mob", "hit_player",
    "mob_death_0", "mob_death_1", "princess_help", "building_upgrade", "buy_tools",
    "vfx_upgrade_anim", "art_upgrade", "choose_skill", "click", "loot", "quest_complete",
    "quest_reward", "steps_grass", "steps_sand", "steps_stone", "steps_snow", "steps_wood",
    "surr_forest",
};

// Loads the shipped definitions once for the whole suite. The tests share this bank and the clips
// it has already made, so a test that cares when a clip is made, or that switches the bank to
// silent, must load a bank of its own.
class ShippedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bank = new SoundBank();
    log = new Log();
    // Capture has to be on before the load, or there would be no lines for the first test to
    // examine.
    log->SetCapture(true);
    loaded = bank->LoadFile(std::string(ISLE_SOURCE_DATA_DIR) + "/sounds/sounds.json", *log);
  }
  static void TearDownTestSuite() {
    delete bank;
    delete log;
  }
  static inline SoundBank* bank = nullptr;
  static inline Log* log = nullptr;
  static inline bool loaded = false;
};

TEST_F(ShippedSounds, LoadWithoutErrorsAndDefineEveryNameTheGameAsksFor) {
  EXPECT_TRUE(loaded);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log->Lines().empty()) << log->Lines().front().text;
  for (const char* name : kGameSoundNames) EXPECT_TRUE(bank->Contains(name)) << name;
  EXPECT_GE(bank->size(), std::size(kGameSoundNames));
}

TEST_F(ShippedSounds, EverySoundIsAudibleAndNeverClips) {
  for (const std::string& name : bank->Names()) {
    SCOPED_TRACE(name);
    const AudioClip* clip = bank->Clip(name);
    ASSERT_NE(clip, nullptr);
    ASSERT_GT(clip->frames(), 0);
    EXPECT_EQ(clip->sampleRate, AudioMixer::kSampleRate);
    double sumSquares = 0;
    float peak = 0;
    for (float s : clip->samples) {
      // Tested before the peak is taken, because std::max would keep the old peak when s is NaN
      // and so hide it.
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
      sumSquares += static_cast<double>(s) * s;
    }
    EXPECT_LE(peak, 1.f);
    EXPECT_GT(peak, 0.1f);
    // The root mean square catches a clip that has a good peak but is nearly silent otherwise: a
    // single sample of 1 in 48000 gives only about 0.005.
    EXPECT_GT(std::sqrt(sumSquares / clip->frames()), 0.01);
    EXPECT_LE(clip->duration(), 10.f);
  }
}

TEST_F(ShippedSounds, AmbienceLoopsJoinWithoutAClick) {
  for (const std::string& name : bank->Names()) {
    const AudioClip* clip = bank->Clip(name);
    if (!clip->seamlessLoop) continue;
    SCOPED_TRACE(name);
    EXPECT_GE(clip->duration(), 2.f);
    // The step across the loop point is no bigger than the biggest step inside the clip.
    float largest = 0;
    for (int i = 1; i < clip->frames(); ++i)
      largest = std::max(largest, std::abs(clip->samples[i] - clip->samples[i - 1]));
    EXPECT_LE(std::abs(clip->samples.front() - clip->samples.back()), largest);
  }
  // Makes sure that the loop above had at least one clip to examine.
  EXPECT_TRUE(bank->Clip("surr_forest")->seamlessLoop);
}

TEST_F(ShippedSounds, ClipsAreMadeOnFirstUseAndEqualTheOnesMadeUpFront) {
  // Up front: every clip in definition order straight after loading (how the game once started).
  // On demand: nothing at load, then the clips asked for in the opposite order.
  Log quiet;
  SoundBank upFront, onDemand;
  ASSERT_TRUE(upFront.LoadFile(std::string(ISLE_SOURCE_DATA_DIR) + "/sounds/sounds.json", quiet));
  ASSERT_TRUE(onDemand.LoadFile(std::string(ISLE_SOURCE_DATA_DIR) + "/sounds/sounds.json", quiet));
  std::vector<std::string> names = upFront.Names();
  for (const std::string& name : names) ASSERT_NE(upFront.Clip(name), nullptr);
  for (const std::string& name : names) EXPECT_EQ(onDemand.MadeClip(name), nullptr) << name << " made at load";
  // The reverse order shows whether making one clip affects another: a noise source shared between
  // clips, for example, would give different samples here.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    SCOPED_TRACE(*it);
    const AudioClip* late = onDemand.Clip(*it);
    const AudioClip* early = upFront.MadeClip(*it);
    ASSERT_NE(late, nullptr);
    ASSERT_NE(early, nullptr);
    // Compares pointers, so asking again must return the very same clip and not an equal copy.
    EXPECT_EQ(onDemand.MadeClip(*it), late);
    EXPECT_EQ(onDemand.Clip(*it), late) << "made once, the same clip after";
    EXPECT_EQ(late->name, early->name);
    EXPECT_EQ(late->sampleRate, early->sampleRate);
    EXPECT_EQ(late->seamlessLoop, early->seamlessLoop);
    EXPECT_EQ(late->samples, early->samples);
  }
  // An unknown name gives null from both calls, whether the call may make clips or only looks.
  EXPECT_EQ(onDemand.MadeClip("no_such_sound"), nullptr);
  EXPECT_EQ(onDemand.Clip("no_such_sound"), nullptr);
}

TEST_F(ShippedSounds, SilentClipsHaveTheRealClipsLengthAndLoopAndPlayOutAlike) {
  Log quiet;
  SoundBank silent;
  ASSERT_TRUE(silent.LoadFile(std::string(ISLE_SOURCE_DATA_DIR) + "/sounds/sounds.json", quiet));
  // Set before the first call to Clip, since clips are kept once they are made.
  silent.SetSilent(true);
  for (const std::string& name : bank->Names()) {
    SCOPED_TRACE(name);
    const AudioClip* real = bank->Clip(name);
    const AudioClip* quietClip = silent.Clip(name);
    ASSERT_NE(quietClip, nullptr);
    EXPECT_EQ(quietClip->name, real->name);
    EXPECT_EQ(quietClip->sampleRate, real->sampleRate);
    EXPECT_EQ(quietClip->frames(), real->frames());
    EXPECT_EQ(quietClip->seamlessLoop, real->seamlessLoop);
    EXPECT_TRUE(std::all_of(quietClip->samples.begin(), quietClip->samples.end(), [](float v) { return v == 0.f; }));
  }
  // A one-shot ends on the same mixed frame with either clip.
  const std::string name = bank->Names().front();
  // Plays a clip once on a mixer of its own and counts in whole blocks of 64 frames. The exact
  // lengths are already compared through frames() above.
  auto framesPlayed = [](const AudioClip* clip) {
    AudioMixer mixer;
    AudioPlayerId p = mixer.CreatePlayer("p");
    mixer.SetClip(p, clip);
    mixer.Play(p);
    int frames = 0;
    std::vector<float> out(2 * 64);
    while (mixer.IsPlaying(p) && frames < 48000 * 40) {
      mixer.Mix(out.data(), 64);
      frames += 64;
    }
    return frames;
  };
  EXPECT_EQ(framesPlayed(silent.Clip(name)), framesPlayed(bank->Clip(name)));
}

TEST(SoundBank, SynthesisIsDeterministic) {
  SoundDefinition def;
  def.name = "n";
  def.duration = 0.05f;
  SynthLayer noise;
  noise.wave = SynthWave::Noise;
  noise.filter = SynthFilter::Bandpass;
  def.layers = {noise};
  // Compared sample by sample with no tolerance, so the noise and the filter must both start from
  // the same state on each call.
  EXPECT_EQ(SynthesizeSound(def).samples, SynthesizeSound(def).samples);
}

TEST(SoundBank, ABrokenFileReportsTheFileAndThePathAndAddsNothing) {
  // Each text breaks one rule, and the misspelt key is deliberate. Where the JSON itself is cut
  // short there is no path to name, so only the file name is expected.
  struct Case { const char* text; const char* where; } cases[] = {
      {R"({"sounds":[{"name":"a","duration":0.1,"layers":[{"wave":"sine","frequncy":3}]}]})",
       "bad.json: /sounds/0/layers/0/frequncy"},
      {R"({"sounds":[{"name":"a","duration":0.1,"layers":[{"wave":"sawtooth"}]}]})",
       "bad.json: /sounds/0/layers/0/wave"},
      {R"({"sounds":[{"name":"a","duration":-1,"layers":[{"wave":"sine"}]}]})",
       "bad.json: /sounds/0/duration"},
      {R"({"sounds":[{"name":"a","layers":[{}]},{"name":"a","layers":[{}]}]})",
       "bad.json: /sounds/1/name"},
      {R"({"sounds":[{"name":"a","layers":[]}]})", "bad.json: /sounds/0/layers"},
      {R"({"sounds":[{"name":"a","layers":[{"filter":"lowpass","cutoff":5}]}]})",
       "bad.json: /sounds/0/layers/0/cutoff"},
      {R"({"sounds":[{"name":"a","loop":"yes","layers":[{}]}]})", "bad.json: /sounds/0/loop"},
      {R"({"sounds":[)", "bad.json"},
  };
  for (const Case& c : cases) {
    Log log;
    log.SetCapture(true);
    log.SetQuiet(true);
    // A new log and bank for each case, so that an earlier message or sound cannot satisfy the
    // checks.
    SoundBank bank;
    EXPECT_FALSE(bank.LoadText(c.text, "bad.json", log)) << c.text;
    EXPECT_TRUE(log.Contains(c.where)) << c.text << "\n  got: "
                                       << (log.Lines().empty() ? "(nothing)" : log.Lines()[0].text);
    // Loading is all or nothing: with the repeated name, even the first, valid sound is not kept.
    EXPECT_EQ(bank.size(), 0u);
  }
}

TEST(SoundBank, AMissingFileIsReportedWithItsPath) {
  Log log;
  log.SetCapture(true);
  log.SetQuiet(true);
  SoundBank bank;
  EXPECT_FALSE(bank.LoadFile("/nonexistent/sounds.json", log));
  EXPECT_TRUE(log.Contains("/nonexistent/sounds.json"));
}

// ---- components and services -------------------------------------------------------------------

TEST(AudioSource, PlaysANamedSoundThatEndsWithTheFrameClock) {
  Game game;
  game.log().SetCapture(true);
  GameObject& object = game.CreateObject("speaker");
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clip = "click";
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  for (int i = 0; i < 6; ++i) game.Frame(1.0 / 60);  // 0.1 s, longer than the click
  EXPECT_FALSE(source.isPlaying());

  source.SetClip("surr_forest");
  source.SetLoop(true);
  source.Play();
  for (int i = 0; i < 60; ++i) game.Frame(1.0 / 60);
  EXPECT_TRUE(source.isPlaying());
  // 60 frames of 1/60 s make one second, so playback follows the time passed to Frame and not the
  // wall clock.
  EXPECT_NEAR(source.time(), 1.f, 0.01f);

  game.Destroy(object);
  // The player is looked for only after another frame has run. It carries the object's name, which
  // is how FindPlayer can be asked for it.
  game.Frame(1.0 / 60);
  EXPECT_EQ(AudioSystem::Of(game).mixer().PlayingCount(), 0);
  EXPECT_EQ(AudioSystem::Of(game).mixer().FindPlayer("speaker"), kInvalidPlayer);
}

TEST(AudioSource, AnUnknownClipIsReportedAndStaysSilent) {
  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  GameObject& object = game.CreateObject("speaker");
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clip = "no_such_sound";
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(game.log().Contains("speaker: AudioSource: no sound named \"no_such_sound\""));
}

TEST(AudioSource, MakesItsClipWhenFirstPlayedAndHandsItToTheMixerBeforeStarting) {
  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  AudioSystem& audio = AudioSystem::Of(game);
  AudioSource& first = game.CreateObject("first").AddComponent<AudioSource>();
  AudioSource& second = game.CreateObject("second").AddComponent<AudioSource>();
  first.SetClip("hit_tree");
  second.SetClip("hit_tree");
  EXPECT_EQ(audio.sounds().MadeClip("hit_tree"), nullptr) << "setting a clip does not make it";
  EXPECT_FALSE(first.isPlaying());
  EXPECT_EQ(first.time(), 0.f);

  // Set while the clip is still unmade, to show that the pitch survives the later hand-over of the
  // clip to the mixer.
  first.SetPitch(2);
  first.Play();
  const AudioClip* made = audio.sounds().MadeClip("hit_tree");
  ASSERT_NE(made, nullptr);
  // The mixer holds the bank's own clip and not a copy, which is what lets two sources share it
  // below.
  EXPECT_EQ(audio.mixer().clip(first.player()), made);
  EXPECT_TRUE(first.isPlaying());
  EXPECT_EQ(audio.mixer().pitch(first.player()), 2.f);
  EXPECT_FALSE(second.isPlaying()) << "the other player of the clip is untouched";
  second.Play();
  EXPECT_EQ(audio.mixer().clip(second.player()), made) << "both players share the one clip";

  // A clip set while playing still stops the player, made or not.
  first.SetClip("click");
  EXPECT_FALSE(first.isPlaying());
  EXPECT_EQ(audio.sounds().MadeClip("click"), nullptr);
  for (int i = 0; i < 6; ++i) game.Frame(1.0 / 60);
  EXPECT_EQ(audio.sounds().MadeClip("click"), nullptr) << "a stopped player makes nothing";

  // An unknown name is reported when it is set, as before, and plays nothing.
  second.SetClip("no_such_sound");
  // Checked before Play, so the message can only come from SetClip.
  EXPECT_TRUE(game.log().Contains("second: AudioSource: no sound named \"no_such_sound\""));
  second.Play();
  EXPECT_FALSE(second.isPlaying());
}

TEST(Haptics, ImpulsesReachThePluggedInDeviceInOrder) {
  Game game;
  HapticsService::Of(game).Impulse(HapticImpulse::Heavy);  // no-op device: nothing to see
  // The service takes ownership and returns a reference to the device, so the recorder can be read
  // only while the service keeps it. The cast holds because the device was created as this type on
  // the next line.
  auto& recorder = static_cast<RecordingHaptics&>(
      HapticsService::Of(game).SetDevice(std::make_unique<RecordingHaptics>()));
  HapticsService::Of(game).Impulse(HapticImpulse::Light);
  HapticsService::Of(game).Impulse(HapticImpulse::Medium);
  // Heavy is absent because it was sent before this device was plugged in.
  EXPECT_EQ(recorder.pulses(), (std::vector<HapticImpulse>{HapticImpulse::Light, HapticImpulse::Medium}));
}

TEST(WavWriter, EncodesAHeaderAndSixteenBitSamples) {
  std::vector<float> samples = {0.f, 1.f, -1.f, 2.f};
  std::vector<uint8_t> wav = EncodeWav(samples, 2, 48000);
  // A 44-byte header, then four samples of two bytes each. With two channels they form two frames.
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
  // Joins two bytes with the low one first, as WAV stores them: FF 7F becomes 0x7FFF, or 32767.
  auto sample = [&](int i) { return static_cast<int16_t>(wav[44 + 2 * i] | (wav[45 + 2 * i] << 8)); };
  EXPECT_EQ(sample(1), 32767);
  // The scale is 32767 in both directions, so -1 does not reach -32768.
  EXPECT_EQ(sample(2), -32767);
  // Unclamped, 2 would scale to 65534 and wrap round to -2 in sixteen bits.
  EXPECT_EQ(sample(3), 32767);  // clamped
}

}  // namespace
}  // namespace isle

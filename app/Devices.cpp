/*
 * Connects a game's services to SDL. Opening sound takes the mixer from the game's audio system
 * and hands SDL a raw pointer to it, so from then on the frame thread and SDL's audio thread both
 * depend on that mixer. The game must therefore outlive the returned output, whose destructor also
 * calls back into it. Haptics and the URL opener instead pass an owned adapter object to their
 * service.
 */
#include "app/Devices.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Game.h"
#include "platform/haptics/Haptics.h"
#include "platform/services/UrlOpener.h"

namespace isle {

namespace {

void MixCallback(void* userdata, Uint8* stream, int bytes) {
  auto* mixer = static_cast<AudioMixer*>(userdata);
  // SDL counts bytes and the mixer counts frames: with two float channels a frame is 8 bytes, so
  // 8192 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
  mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

SDL_AudioDeviceID OpenDevice(AudioMixer& mixer) {
  SDL_AudioSpec want{};
  want.freq = AudioMixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioMixer::kChannels;
  // Counted in sample frames: at 48 kHz, 1024 of them make a callback about every 21 ms.
  want.samples = 1024;
  want.callback = MixCallback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(Game& game, std::string& message) {
  AudioSystem& audio = AudioSystem::Of(game);
  AudioMixer& mixer = audio.mixer();
  SDL_AudioDeviceID device = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = OpenDevice(mixer);
  // Kept now because the dummy attempt below can overwrite SDL's error, and the message should
  // name the real device's failure.
  std::string firstError = device ? "" : SDL_GetError();
  if (!device) {
    // No sound card or server (a CI machine): the dummy driver keeps the mix running in time.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL reads this hint when the audio subsystem starts, hence the shutdown before it and the
    // second init after it.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = OpenDevice(mixer);
    if (!device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!device) {
    message = "no audio output (" + firstError + "); playing without sound";
    return nullptr;
  }
  std::unique_ptr<AudioOutput> out(new AudioOutput());
  out->game_ = &game;
  out->device_ = device;
  const char* driver = SDL_GetCurrentAudioDriver();
  out->driver_ = driver ? driver : "unknown";
  // The device opens paused, so self-driving ends before the first callback can run.
  audio.SetSelfDriven(false);
  SDL_PauseAudioDevice(device, 0);
  message = "audio " + out->driver_ + " 48000 Hz stereo";
  return out;
}

AudioOutput::~AudioOutput() {
  // Closing comes first: self-driving resumes only once no callback can still be mixing.
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  if (auto* audio = game_->GetSystem<AudioSystem>()) audio->SetSelfDriven(true);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

class SdlHaptics final : public HapticDevice {
 public:
  explicit SdlHaptics(SDL_Haptic* haptic) : haptic_(haptic) {}
  ~SdlHaptics() override {
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  void Impulse(HapticImpulse impulse) override {
    struct Pulse {
      float strength;
      Uint32 ms;
    };
    static constexpr Pulse kPulses[] = {{0.3f, 20}, {0.6f, 35}, {1.0f, 55}};
    // The modulo keeps the index inside the table: 2 plays full strength for 55 ms, and 3 would
    // wrap to the first entry.
    const Pulse& p = kPulses[static_cast<int>(impulse) % 3];
    SDL_HapticRumblePlay(haptic_, p.strength, p.ms);
  }

 private:
  SDL_Haptic* haptic_;
};

class SdlUrlOpener final : public UrlOpener {
 public:
  // The view need not end in a null character, so it is copied into a string for SDL's C
  // interface.
  bool Open(std::string_view url) override { return SDL_OpenURL(std::string(url).c_str()) == 0; }
};

}  // namespace

std::string PlugHaptics(Game& game) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return "no haptics";
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      std::string name = SDL_HapticName(i) ? SDL_HapticName(i) : "haptic device";
      // The adapter now owns both the open handle and the subsystem reference and gives them back
      // in its destructor, so this path closes nothing.
      HapticsService::Of(game).SetDevice(std::make_unique<SdlHaptics>(h));
      return "haptics " + name;
    }
    SDL_HapticClose(h);
  }
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return "no haptics";
}

void PlugUrlOpener(Game& game) { UrlService::Of(game).SetOpener(std::make_unique<SdlUrlOpener>()); }

}  // namespace isle

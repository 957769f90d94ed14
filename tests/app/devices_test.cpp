// The device back-ends of a windowed run that need no display: sound output on SDL's dummy
// driver (its callback runs at real-time rate, as a sound card's would), and the URL service.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "app/Devices.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Game.h"
#include "platform/services/UrlOpener.h"

namespace isle {
namespace {

TEST(AudioOutput, TheDeviceCallbackDrivesTheMixerWhileOpen) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  Game game;
  game.log().SetCapture(true);
  AudioSystem& audio = AudioSystem::Of(game);
  ASSERT_GT(audio.sounds().size(), 0u) << "the shipped sound definitions load";
  const std::string name = audio.sounds().Names().front();

  std::string message;
  std::unique_ptr<AudioOutput> out = AudioOutput::Open(game, message);
  ASSERT_TRUE(out) << message;
  EXPECT_EQ(out->driver(), "dummy");
  EXPECT_FALSE(audio.selfDriven()) << "the device, not the frame, advances the mix";

  AudioMixer& mixer = audio.mixer();
  AudioPlayerId player = mixer.CreatePlayer("test");
  mixer.SetClip(player, audio.sounds().Clip(name));
  mixer.SetLoop(player, true);
  mixer.Play(player);
  // No frames are played: only the device's callback can move the play position.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mixer.Time(player) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(mixer.Time(player), 0.0f);

  out.reset();
  EXPECT_TRUE(audio.selfDriven()) << "closing hands the mix back to the frame";
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(UrlService, HeadlessRecordsTheAddressesAskedFor) {
  Game game;
  UrlService& urls = UrlService::Of(game);
  EXPECT_TRUE(urls.Open("https://example.com/store"));
  EXPECT_FALSE(urls.Open("")) << "an empty address is refused";
  auto* recorded = dynamic_cast<RecordingUrlOpener*>(&urls.opener());
  ASSERT_TRUE(recorded);
  EXPECT_EQ(recorded->urls(), std::vector<std::string>{"https://example.com/store"});

  struct Refusing final : UrlOpener {
    bool Open(std::string_view) override { return false; }
  };
  urls.SetOpener(std::make_unique<Refusing>());
  EXPECT_FALSE(urls.Open("https://example.com"));
  urls.SetOpener(nullptr);
  ASSERT_TRUE(dynamic_cast<RecordingUrlOpener*>(&urls.opener())) << "null restores a recording opener";
  EXPECT_TRUE(dynamic_cast<RecordingUrlOpener*>(&urls.opener())->urls().empty());
}

}  // namespace
}  // namespace isle

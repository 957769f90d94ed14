#include <gtest/gtest.h>

#include "frame/base/Vibration.h"
#include "platform/core/Game.h"
#include "platform/haptics/Haptics.h"

namespace isle {
namespace {

TEST(Vibration, ThreeLevelsAndNothingForOtherValues) {
  Game game;
  auto& recorder = static_cast<RecordingHaptics&>(
      HapticsService::Of(game).SetDevice(std::make_unique<RecordingHaptics>()));
  Vibration& v = game.CreateObject("Vibration").AddComponent<Vibration>();
  for (int t : {0, 1, 2, 3, -1}) v.Vibrate(t);
  EXPECT_EQ(recorder.pulses(),
            (std::vector<HapticImpulse>{HapticImpulse::Light, HapticImpulse::Medium, HapticImpulse::Heavy}));
}

}  // namespace
}  // namespace isle

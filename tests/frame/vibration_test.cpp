/*
 * Puts a recording device behind the haptics service and reads back the pulses a Vibration
 * component sends, with the player's stored switch on and off.
 */
#include <gtest/gtest.h>

#include "frame/base/Vibration.h"
#include "platform/core/Game.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/PreferenceStore.h"

namespace isle {
namespace {

TEST(Vibration, ThreeLevelsAndNothingForOtherValues) {
  Game game;
  auto& recorder = static_cast<RecordingHaptics&>(
      HapticsService::Of(game).SetDevice(std::make_unique<RecordingHaptics>()));
  Vibration& v = game.CreateObject("Vibration").AddComponent<Vibration>();
  // Levels 0, 1 and 2 give Light, Medium and Heavy in that order; 3 and -1 must add nothing, so
  // the list ends at three pulses.
  for (int t : {0, 1, 2, 3, -1}) v.Vibrate(t);
  EXPECT_EQ(recorder.pulses(),
            (std::vector<HapticImpulse>{HapticImpulse::Light, HapticImpulse::Medium, HapticImpulse::Heavy}));
}

TEST(Vibration, SwitchedOffByThePlayerItPulsesNothingUntilSwitchedOnAgain) {
  Game game;
  auto& recorder = static_cast<RecordingHaptics&>(
      HapticsService::Of(game).SetDevice(std::make_unique<RecordingHaptics>()));
  Vibration& v = game.CreateObject("Vibration").AddComponent<Vibration>();
  EXPECT_TRUE(Vibration::VibrationOn(game.prefs())) << "on until the player says otherwise";
  Vibration::SetVibrationOn(game.prefs(), false);
  // The fallback of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(game.prefs().GetInt(Vibration::kKeyVibrationOn, -1), 0);
  for (int t : {0, 1, 2}) v.Vibrate(t);
  EXPECT_TRUE(recorder.pulses().empty());
  Vibration::SetVibrationOn(game.prefs(), true);
  v.Vibrate(2);
  // One pulse: the three asked for while switched off were dropped, not kept for later.
  EXPECT_EQ(recorder.pulses(), (std::vector<HapticImpulse>{HapticImpulse::Heavy}));
}

}  // namespace
}  // namespace isle

// Haptic feedback: short impulses of three strengths. Game code asks the game's
// `HapticsService`; the device behind it is plugged in by the app (SDL haptics where the
// phone has a motor), and is a no-op otherwise. Tests plug in `RecordingHaptics`.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Game.h"
#include "platform/data/Enum.h"

namespace isle {

enum class HapticImpulse { Light = 0, Medium = 1, Heavy = 2 };
ISLE_ENUM(HapticImpulse, Light, Medium, Heavy)

/// A device that can play impulses. Called on the main thread only.
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  virtual void Impulse(HapticImpulse impulse) = 0;
};

/// Does nothing (desktop, headless runs, phones without a motor).
class NullHaptics final : public HapticDevice {
 public:
  void Impulse(HapticImpulse) override {}
};

/// Remembers every impulse in order, for tests.
class RecordingHaptics final : public HapticDevice {
 public:
  void Impulse(HapticImpulse impulse) override { pulses_.push_back(impulse); }
  const std::vector<HapticImpulse>& pulses() const { return pulses_; }
  void Clear() { pulses_.clear(); }

 private:
  std::vector<HapticImpulse> pulses_;
};

/// The game's haptics front; a GameSystem only so that it lives as long as the game.
class HapticsService : public GameSystem {
 public:
  HapticsService() : device_(std::make_unique<NullHaptics>()) {}

  /// The game's service, added on first use with a no-op device.
  static HapticsService& Of(Game& game) {
    if (auto* s = game.GetSystem<HapticsService>()) return *s;
    return game.AddSystem(std::make_unique<HapticsService>());
  }

  /// Replaces the device (null restores the no-op one); returns the new device.
  HapticDevice& SetDevice(std::unique_ptr<HapticDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<NullHaptics>();
    return *device_;
  }
  HapticDevice& device() const { return *device_; }

  void Impulse(HapticImpulse impulse) { device_->Impulse(impulse); }

 private:
  std::unique_ptr<HapticDevice> device_;
};

}  // namespace isle

// The tween service: values that move from where they are to a target over time, with delay,
// easing, loops and a completion callback, and shakes that jitter a value and come back to it.
//
//   Tweens::Move(game, transform, {0, 2, 0}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f)
//       .OnComplete([] { ... });
//   TweenHandle fade = Tweens::TweenAlpha(game, getColour, setColour, 0, 0.5f).SetUpdate(true);
//   fade.Kill();                       // stops where it is, no callback
//
// Frame phase: the `TweenSystem` advances every tween in the `AfterUpdate` step of the frame
// (after every component's Update, before timed sequences and LateUpdate), so late-frame code
// (cameras, UI layout) sees this frame's tweened values. A tween created during that step
// (for example from a completion callback) first advances in the next frame.
//
// Time: game time (`deltaTime`) by default, so a tween is held while the time scale is 0;
// `SetUpdate(true)` moves it on unscaled time instead.
//
// Start values are read when the delay has run out (the first advance), not at creation, so
// tweens queued one after another by delays chain naturally.
//
// Targets: a transform tween is linked to the transform's object, a generic tween to whatever
// `SetLink` names. A tween whose linked object has been destroyed ends silently (no value
// written, no callback). Callbacks and setters may create and kill tweens freely.
//
// Handles: a `TweenHandle` is a small value (system, slot, generation); once its tween has
// completed or been killed every call on it does nothing and `IsActive()` is false. A handle
// must not be used after its `Game` is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Game.h"
#include "platform/core/Handle.h"
#include "platform/math/Quat.h"
#include "platform/tween/Ease.h"

namespace isle {

class TweenSystem;

/// How a tween with several loops plays them: each from the start, or back and forth.
enum class LoopType { Restart = 0, Yoyo = 1 };

class TweenHandle {
 public:
  TweenHandle() = default;

  /// The easing curve (default `OutQuad`; shakes default to `Linear`).
  TweenHandle SetEase(Ease ease) const;
  /// Seconds to wait before the tween starts (and reads its start value); negative means 0.
  TweenHandle SetDelay(float seconds) const;
  /// Number of plays (1 = once); -1 loops until killed. Yoyo plays every second loop backwards.
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
  /// `true`: advance on unscaled time (runs while the game is paused); `false`: game time.
  TweenHandle SetUpdate(bool unscaledTime) const;
  /// Called once when the tween completes (naturally or by `Kill(true)`); never after a kill
  /// without completion or when its linked object was destroyed. Replaces an earlier callback.
  TweenHandle OnComplete(std::function<void()> callback) const;
  /// Ties the tween's life to `target`: it ends silently once the target is destroyed, and
  /// `Tweens::Kill(game, target)` finds it.
  TweenHandle SetLink(Object& target) const;

  /// Stops the tween. `complete` = false leaves the value where it is and calls nothing;
  /// `complete` = true jumps to the end value and calls the completion callback.
  void Kill(bool complete = false) const;
  /// True until the tween completes or is killed.
  bool IsActive() const;

 private:
  friend class TweenSystem;
  TweenHandle(TweenSystem* system, uint32_t slot, uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}
  TweenSystem* system_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

class TweenSystem : public GameSystem {
 public:
  explicit TweenSystem(Game& game);
  ~TweenSystem() override;

  /// The game's tween system, added to the frame loop on first use.
  static TweenSystem& Of(Game& game);

  /// A custom tween: `begin` runs once when the delay is over (read start values there);
  /// `apply` receives the eased progress (0 at the start, 1 at the end; outside that range for
  /// overshooting easings). `link`, when given, is the object whose destruction ends the tween.
  TweenHandle Create(float duration, std::function<void()> begin, std::function<void(float)> apply,
                     Object* link = nullptr);

  /// Kills every tween linked to `target`; returns how many.
  int KillTweensOf(const Object& target, bool complete = false);
  /// Kills every tween.
  void KillAll(bool complete = false);
  /// Number of tweens still running (including ones waiting for their delay).
  int ActiveCount() const;

  /// Advances every tween by one frame (scaled and unscaled seconds). The frame loop calls it
  /// through AfterUpdate; tests may call it directly.
  void Advance(float deltaTime, float unscaledDeltaTime);

  void AfterUpdate(Game& game) override;

  Game& game() const { return game_; }

 private:
  friend class TweenHandle;
  struct Tween;

  Tween* Find(uint32_t slot, uint32_t generation) const;
  void Step(Tween& t, float dt);
  void Finish(Tween& t, bool complete);
  void Release(Tween& t);
  float Progress(const Tween& t, double loopTime, int loopIndex) const;
  float FinalProgress(const Tween& t) const;

  Game& game_;
  // Slots are heap-allocated so a running setter or callback never sees its tween move.
  std::vector<std::unique_ptr<Tween>> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> releasedDuringPass_;
  bool advancing_ = false;
};

/// Ready-made tweens. Transform tweens are linked to the transform's object.
namespace Tweens {

/// World position to `to` (metres).
TweenHandle Move(Game& game, Transform& transform, Vec3 to, float duration);
/// Local position to `to`.
TweenHandle MoveLocal(Game& game, Transform& transform, Vec3 to, float duration);
/// World rotation to the Euler angles `toEuler` (degrees), along the shortest arc.
TweenHandle Rotate(Game& game, Transform& transform, Vec3 toEuler, float duration);
/// Local rotation to `toEuler` (degrees), along the shortest arc.
TweenHandle RotateLocal(Game& game, Transform& transform, Vec3 toEuler, float duration);
/// Local scale to `to` (or to a uniform scale).
TweenHandle Scale(Game& game, Transform& transform, Vec3 to, float duration);
TweenHandle Scale(Game& game, Transform& transform, float to, float duration);

/// Generic tweens over a getter and a setter (UI colours, fill amounts, canvas alpha ...).
/// The getter is read once, when the tween starts. Use SetLink to tie them to an object.
TweenHandle TweenFloat(Game& game, std::function<float()> get, std::function<void(float)> set,
                       float to, float duration);
TweenHandle TweenVec3(Game& game, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                      float duration);
/// All four channels of a colour.
TweenHandle TweenColor(Game& game, std::function<Color()> get, std::function<void(Color)> set,
                       Color to, float duration);
/// Only the alpha channel of a colour (the other channels are written back as read each time).
TweenHandle TweenAlpha(Game& game, std::function<Color()> get, std::function<void(Color)> set,
                       float to, float duration);

/// Shake parameters. The value visits `vibrato × duration` (at least 2) random offsets and
/// comes back to where it started. Each offset lies within `strength` on every axis; with
/// `fadeOut` the offsets shrink linearly toward the end. `randomness` (degrees, 0–180) is how
/// far each new direction may turn away from the exact opposite of the previous one.
/// `snapping` rounds every written component to whole units. Random numbers come from the
/// game's seeded generator, drawn when the shake starts.
struct Shake {
  float duration = 1;
  Vec3 strength{1, 1, 1};
  int vibrato = 10;
  float randomness = 90;
  bool snapping = false;
  bool fadeOut = true;
};

/// Shakes of the local position (metres), local rotation (degrees about each axis) and local
/// scale (scale units) around their values when the shake starts.
TweenHandle ShakePosition(Game& game, Transform& transform, const Shake& shake);
TweenHandle ShakeRotation(Game& game, Transform& transform, const Shake& shake);
TweenHandle ShakeScale(Game& game, Transform& transform, const Shake& shake);

/// Kills every tween linked to `target` (transform tweens: the transform's object).
int Kill(Game& game, const Object& target, bool complete = false);

}  // namespace Tweens

}  // namespace isle

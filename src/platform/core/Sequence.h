// Timed sequences: C++20 coroutines that wait frames, game seconds, real seconds or a
// condition, then continue their steps in order.
//
//   Sequence Blink(Light* light) {          // a member or free function, parameters by value
//     co_await WaitSeconds(0.5f);           // game time: held while the time scale is 0
//     co_await WaitFrames(2);
//     co_await WaitRealSeconds(1);          // unscaled, real time
//     co_await WaitUntil([=] { return ...; });
//     co_await OtherSequence(...);          // runs a nested sequence to its end
//   }
//   StartSequence(Blink(light));            // from a component (see Component.h)
//
// A sequence runs at once until its first wait, and is resumed once per frame by the runtime
// after the per-frame calls and before the late-frame calls. It belongs to the component that
// started it and ends (its frame destroyed, locals' destructors run) when that component is
// destroyed or its object deactivated. Do not write capturing lambda coroutines that are called
// in place: the lambda object dies before the coroutine resumes. Keep nesting shallow.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace isle {

using SequenceId = uint64_t;

/// What a suspended sequence waits for.
struct SequenceWait {
  enum class Kind { None, Frames, GameSeconds, RealSeconds, Until };
  Kind kind = Kind::None;
  int frames = 0;              // frames to wait (Frames)
  double seconds = 0;          // duration (GameSeconds, RealSeconds)
  double deadline = -1;        // frame number or clock value, set by the scheduler on suspension
  std::function<bool()> until; // Until
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    std::coroutine_handle<promise_type> child;   // nested sequence being awaited
    std::coroutine_handle<promise_type> parent;  // the sequence awaiting this one

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto p = h.promise().parent) return p;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }

  /// Awaiting a sequence runs it to its end before continuing.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    h_.promise().parent = parent;
    parent.promise().child = h_;
    return h_;
  }
  void await_resume() noexcept {
    if (h_ && h_.promise().parent) h_.promise().parent.promise().child = {};
  }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes after `frames` frames (1 = the next frame).
inline detail::WaitAwaiter WaitFrames(int frames = 1) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Frames;
  w.frames = frames < 1 ? 1 : frames;
  return {std::move(w)};
}
/// Resumes in the first frame in which `seconds` of game time have passed; held while paused.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::GameSeconds;
  w.seconds = seconds;
  return {std::move(w)};
}
/// Resumes in the first frame in which `seconds` of real (unscaled) time have passed.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::RealSeconds;
  w.seconds = seconds;
  return {std::move(w)};
}
/// Resumes in the first frame (checked once per frame, from the next one) where `condition`
/// holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  SequenceWait w;
  w.kind = SequenceWait::Kind::Until;
  w.until = std::move(condition);
  return {std::move(w)};
}

}  // namespace isle

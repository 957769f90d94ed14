/*
 * Checks when coroutine sequences started by a component resume, and when they end. The test
 * component logs a label with the frame number at each step, so a whole schedule can be compared
 * as a list of strings. Frames are driven by hand at a fixed 60th of a second, which turns seconds
 * into exact frame counts. Other tests end sequences from outside or from within and check that
 * they do not resume and that their locals are destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Game.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

class Sequencer : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;

  // Lives inside a coroutine's frame, so the flag is set when that frame is destroyed, even though
  // the coroutine never reaches its end.
  struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
  };

  Sequence Steps() {
    log.push_back("begin@" + std::to_string(game().time().frameCount));
    co_await WaitFrames(2);
    log.push_back("frames@" + std::to_string(game().time().frameCount));
    co_await WaitSeconds(0.5);
    log.push_back("game@" + std::to_string(game().time().frameCount));
    co_await WaitRealSeconds(0.25);
    log.push_back("real@" + std::to_string(game().time().frameCount));
    co_await WaitUntil([this] { return flag; });
    log.push_back("until@" + std::to_string(game().time().frameCount));
    // Awaiting another sequence runs it as part of this one: it begins in the same frame, and this
    // one continues in the frame in which it finishes.
    co_await Nested(3);
    log.push_back("end@" + std::to_string(game().time().frameCount));
  }
  Sequence Nested(int frames) {
    log.push_back("nested@" + std::to_string(game().time().frameCount));
    co_await WaitFrames(frames);
    log.push_back("nested-done@" + std::to_string(game().time().frameCount));
  }
  // The label is taken by value so that it is copied into the coroutine's frame. A reference to
  // the caller's temporary string would dangle after the first wait.
  Sequence WaitGame(double seconds, std::string label) {
    co_await WaitSeconds(seconds);
    log.push_back(label + "@" + std::to_string(game().time().frameCount));
  }
  Sequence WaitReal(double seconds, std::string label) {
    co_await WaitRealSeconds(seconds);
    log.push_back(label + "@" + std::to_string(game().time().frameCount));
  }
  // The loop has no exit, so the Guard can be destroyed only by ending the sequence from outside.
  Sequence Guarded(bool* destroyed) {
    Guard g{destroyed};
    for (;;) {
      co_await WaitFrames(1);
      log.push_back("tick");
    }
  }
};

TEST(Sequences, EachWaitKindResumesInTheFirstFrameItHasElapsed) {
  Game game;
  Sequencer& s = game.CreateObject("S").AddComponent<Sequencer>();
  game.Frame(kStep);  // frame 1
  s.StartSequence(s.Steps());
  for (int i = 0; i < 70; ++i) game.Frame(kStep);  // up to frame 71
  s.flag = true;
  for (int i = 0; i < 10; ++i) game.Frame(kStep);
  // Started in frame 1; two frames -> 3; 0.5 s = 30 frames -> 33; 0.25 s real = 15 -> 48;
  // the condition is seen in frame 72; the nested sequence starts at once and waits 3 frames.
  EXPECT_EQ(s.log, (std::vector<std::string>{"begin@1", "frames@3", "game@33", "real@48",
                                             "until@72", "nested@72", "nested-done@75",
                                             "end@75"}));
}

TEST(Sequences, GameTimeWaitsHoldAtScaleZeroAndRealTimeWaitsDoNot) {
  Game game;
  Sequencer& s = game.CreateObject("S").AddComponent<Sequencer>();
  game.Frame(kStep);
  // 0.1 s is 6 frames. Started in frame 1, the real-time wait ends in frame 7. The game-time wait
  // makes no progress during the 30 frames at scale zero, up to frame 31, and needs 6 more once
  // the scale is 1, which gives 37.
  s.StartSequence(s.WaitGame(0.1, "game"));
  s.StartSequence(s.WaitReal(0.1, "real"));
  game.SetTimeScale(0);
  for (int i = 0; i < 30; ++i) game.Frame(kStep);
  EXPECT_EQ(s.log, (std::vector<std::string>{"real@7"}));
  game.SetTimeScale(1);
  for (int i = 0; i < 10; ++i) game.Frame(kStep);
  EXPECT_EQ(s.log, (std::vector<std::string>{"real@7", "game@37"}));
}

TEST(Sequences, EndWithTheirComponentOrDeactivationAndRunLocalDestructors) {
  for (const char* how : {"destroy-object", "destroy-component", "deactivate", "stop"}) {
    SCOPED_TRACE(how);
    Game game;
    GameObject& o = game.CreateObject("S");
    Sequencer& s = o.AddComponent<Sequencer>();
    bool destroyed = false;
    game.Frame(kStep);
    SequenceId id = s.StartSequence(s.Guarded(&destroyed));
    game.Frame(kStep);
    EXPECT_EQ(s.log.size(), 1u);
    // Turned into a std::string because comparing char pointers with == would compare addresses
    // and not the text.
    std::string h = how;
    if (h == "destroy-object") game.Destroy(o);
    if (h == "destroy-component") game.Destroy(s);
    if (h == "deactivate") o.SetActive(false);
    if (h == "stop") s.StopSequence(id);
    game.Frame(kStep);
    EXPECT_TRUE(destroyed) << "the sequence's frame is destroyed by the end of the frame";
    // The log is read again only where the component still exists; after either destroy case the
    // reference s must not be used. Reactivating the object must not bring the sequence back.
    if (h == "deactivate" || h == "stop") {
      o.SetActive(true);
      game.Frame(kStep);
      EXPECT_EQ(s.log.size(), 1u) << "an ended sequence never resumes";
    }
  }
}

TEST(Sequences, ASequenceMayStopItselfAndStartOthersWhileRunning) {
  struct SelfStopper : Component {
    int runs = 0;
    std::vector<int> order;
    Sequence StopMe() {
      co_await WaitFrames(1);
      ++runs;
      // The child runs at once up to its first wait, so it records 1 before it is stopped. The
      // stopping sequence is itself still running, and a coroutine may be destroyed only while
      // suspended, so it goes on to its next co_await and never returns from it. Hence runs stays
      // 1 and the 2 is never recorded.
      StartSequence(Child());
      StopAllSequences();  // includes itself and the child just started
      co_await WaitFrames(1);
      ++runs;
    }
    Sequence Child() {
      order.push_back(1);
      co_await WaitFrames(1);
      order.push_back(2);
    }
  };
  Game game;
  SelfStopper& s = game.CreateObject("S").AddComponent<SelfStopper>();
  game.Frame(kStep);
  s.StartSequence(s.StopMe());
  for (int i = 0; i < 5; ++i) game.Frame(kStep);
  EXPECT_EQ(s.runs, 1);
  EXPECT_EQ(s.order, (std::vector<int>{1}));
}

}  // namespace
}  // namespace isle

namespace isle {
namespace {

TEST(Sequences, AOneFrameWaitStartedDuringUpdateResumesInTheNextFrame) {
  struct Starter : Component {
    std::vector<int64_t> resumedAt;
    bool started = false;
    // Starting from inside Update checks that the frame in progress does not count towards the
    // wait. Started in frame 1, the one-frame wait ends in frame 2 and the two-frame wait after it
    // in frame 4.
    void Update() override {
      if (started) return;
      started = true;
      StartSequence(OneFrame());
    }
    Sequence OneFrame() {
      co_await WaitFrames(1);
      resumedAt.push_back(game().time().frameCount);
      co_await WaitFrames(2);
      resumedAt.push_back(game().time().frameCount);
    }
  };
  Game game;
  Starter& s = game.CreateObject("S").AddComponent<Starter>();
  for (int i = 0; i < 5; ++i) game.Frame(1.0 / 60);
  EXPECT_EQ(s.resumedAt, (std::vector<int64_t>{2, 4})) << "started in frame 1's Update";
}

}  // namespace
}  // namespace isle

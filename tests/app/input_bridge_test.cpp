// SDL events as the runtime's input: synthetic SDL_Event structs through the translation and
// the feed, and finger events pushed through SDL's own queue (no display needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "app/InputBridge.h"
#include "platform/input/Input.h"

namespace isle {
namespace {

constexpr int kScreenW = 720, kScreenH = 1280;  // drawable pixels
// Half the drawable size on both axes, so a mouse position has to be doubled on its way to pixels.
constexpr int kWindowW = 360, kWindowH = 640;   // window coordinates (a 2x screen)

// SDL gives finger positions as fractions of the window, 0 to 1 with y running down. The default
// touch id only has to differ from SDL_MOUSE_TOUCHID, which marks touches SDL made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 3) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Positions are in window coordinates from the top left. A `which` of SDL_TOUCH_MOUSEID marks a
// click SDL made from a touch; the default 0 stands for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// `state` is the mask of buttons held during the motion; 0 means the mouse only hovers.
SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// Each test gets its own Input and feed, so no finger or key is carried from one test to the next.
class InputBridge : public ::testing::Test {
 protected:
  InputBridge() { feed.SetScreen(kScreenW, kScreenH); }
  /// One frame: BeginFrame, then the events in order (as the windowed run does).
  void FrameWith(const std::vector<SDL_Event>& events) {
    // Must come before the events: it ends the previous frame's one-frame states, such as Began or
    // key down, and the events then set this frame's.
    input.BeginFrame();
    for (const SDL_Event& e : events) TranslateInputEvent(e, kWindowW, kWindowH, feed);
  }
  // Declared before the feed because members are built in this order and the feed is constructed
  // from it.
  Input input;
  InputFeed feed{input};
};

TEST_F(InputBridge, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
  FrameWith({Finger(SDL_FINGERDOWN, 5, 0.25f, 0.75f), Finger(SDL_FINGERDOWN, 9, 1.0f, 0.0f)});
  ASSERT_EQ(input.touchCount(), 2);
  const Touch* a = input.FindTouch(5);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->phase, TouchPhase::Began);
  // 0.25 of 720 is 180 across; y is flipped, so (1 - 0.75) of 1280 is 320.
  EXPECT_FLOAT_EQ(a->position.x, 180);
  EXPECT_FLOAT_EQ(a->position.y, 320) << "0.75 down from the top is a quarter up from the bottom";
  const Touch* b = input.FindTouch(9);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->position, (Vec2{720, 1280}));

  FrameWith({Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f)});
  EXPECT_EQ(input.FindTouch(5)->phase, TouchPhase::Moved);
  // The finger went from (180, 320) to (360, 640), so y grows as the finger moves up the screen.
  EXPECT_EQ(input.FindTouch(5)->deltaPosition, (Vec2{180, 320}));
  // Finger 9 sent no event this frame but is still down, so it stays listed.
  EXPECT_EQ(input.FindTouch(9)->phase, TouchPhase::Stationary);

  FrameWith({Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});
  EXPECT_EQ(input.FindTouch(5)->phase, TouchPhase::Ended);
  // An ended touch stays readable for the frame it ended in and is dropped by the next BeginFrame,
  // which leaves finger 9 alone.
  FrameWith({});
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_FALSE(input.FindTouch(5));
}

TEST_F(InputBridge, MouseIsOneFingerWhileTheLeftButtonIsHeld) {
  FrameWith({MouseMotion(90, 160, 0)});
  EXPECT_EQ(input.touchCount(), 0) << "hover is no touch";
  EXPECT_TRUE(input.mousePresent());
  // x is 90 * 2 = 180; y is flipped and then scaled, (640 - 160) * 2 = 960.
  EXPECT_EQ(input.pointerPosition(), (Vec2{180, 960})) << "window coordinates scale to the drawable";

  FrameWith({MouseButton(SDL_MOUSEBUTTONDOWN, 90, 160)});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, Input::kMouseFingerId);
  EXPECT_TRUE(input.primaryButtonDown());

  FrameWith({MouseMotion(180, 320, SDL_BUTTON_LMASK)});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{360, 640}));

  FrameWith({MouseButton(SDL_MOUSEBUTTONUP, 180, 320)});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.primaryButtonUp());
}

TEST_F(InputBridge, EventsThatAreNotTheGamesInputAreDropped) {
  struct Case {
    const char* what;
    SDL_Event event;
  } cases[] = {
      {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)},
      {"mouse made from a touch", MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
      {"mouse motion made from a touch", MouseMotion(10, 10, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID)},
      {"touch made from the mouse", Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
  };
  // The cases can share one Input because a dropped event leaves nothing held for the next case to
  // trip over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameWith({c.event});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.primaryButtonDown());
  }
}

TEST_F(InputBridge, KeysByNameWithRepeatsDropped) {
  struct Case {
    SDL_Keycode sym;
    Key key;
  } cases[] = {{SDLK_w, Key::W}, {SDLK_a, Key::A},       {SDLK_s, Key::S},         {SDLK_d, Key::D},
               {SDLK_UP, Key::Up}, {SDLK_LEFT, Key::Left}, {SDLK_RETURN, Key::Enter}, {SDLK_ESCAPE, Key::Escape},
               {SDLK_SPACE, Key::Space}, {SDLK_F5, Key::F5}, {SDLK_q, Key::Q},       {SDLK_e, Key::E},
               {SDLK_AC_BACK, Key::Back}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    FrameWith({KeyEvent(SDL_KEYDOWN, c.sym)});
    EXPECT_TRUE(input.GetKeyDown(c.key));
    // The repeat comes in a new frame, so a down edge here could only come from the repeat itself,
    // not from the first press.
    FrameWith({KeyEvent(SDL_KEYDOWN, c.sym, 1)});
    EXPECT_FALSE(input.GetKeyDown(c.key)) << "a repeat is no new press";
    EXPECT_TRUE(input.GetKey(c.key));
    // Releasing the key also leaves the next case a clean start.
    FrameWith({KeyEvent(SDL_KEYUP, c.sym)});
    EXPECT_TRUE(input.GetKeyUp(c.key));
    EXPECT_FALSE(input.GetKey(c.key));
  }
  EXPECT_FALSE(KeyFromName("Z").has_value()) << "keys the game does not read";
}

TEST_F(InputBridge, ArrowsAndWasdSteerTogether) {
  FrameWith({KeyEvent(SDL_KEYDOWN, SDLK_w), KeyEvent(SDL_KEYDOWN, SDLK_RIGHT)});
  // Up and right each add a full 1 to their axis, and the diagonal is not shortened to unit
  // length.
  EXPECT_EQ(input.KeyboardDirection(), (Vec2{1, 1}));
}

TEST_F(InputBridge, LosingFocusReleasesEverythingHeld) {
  FrameWith({Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5),
             KeyEvent(SDL_KEYDOWN, SDLK_a)});
  // An empty frame lets the presses age, so the loss of focus meets things already held rather
  // than just begun.
  FrameWith({});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  FrameWith({focus});
  // The finger is canceled, while the mouse's touch ends as if its button had been released.
  EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Canceled);
  EXPECT_EQ(input.FindTouch(Input::kMouseFingerId)->phase, TouchPhase::Ended);
  EXPECT_FALSE(input.GetKey(Key::A));
  EXPECT_EQ(input.KeyboardDirection(), (Vec2{0, 0}));
}

// Fingers pushed through SDL's event queue, polled and fed as the windowed run does.
TEST_F(InputBridge, PushedFingerSequenceArrivesAsRuntimeTouches) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Each row is one frame of the same finger, so the rows depend on their order. Two motions in
  // one frame leave the last position: 0.7 * 720 = 504 and (1 - 0.8) * 1280 = 256.
  struct Step {
    std::vector<SDL_Event> events;
    TouchPhase phase;
    Vec2 position;
  } steps[] = {
      {{Finger(SDL_FINGERDOWN, 11, 0.5f, 0.9f)}, TouchPhase::Began, {360, 128}},
      {{Finger(SDL_FINGERMOTION, 11, 0.6f, 0.85f), Finger(SDL_FINGERMOTION, 11, 0.7f, 0.8f)},
       TouchPhase::Moved,
       {504, 256}},
      {{}, TouchPhase::Stationary, {504, 256}},
      {{Finger(SDL_FINGERUP, 11, 0.7f, 0.8f)}, TouchPhase::Ended, {504, 256}},
  };
  for (const Step& s : steps) {
    // Copied because SDL_PushEvent takes a non-const pointer. It returns 1 when the event was
    // queued, 0 when it was filtered out and a negative value on error.
    for (SDL_Event e : s.events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    input.BeginFrame();
    SDL_Event e;
    // Counts only the events the translation accepts, so others that SDL puts in the queue by
    // itself do not upset the comparison.
    int polled = 0;
    while (SDL_PollEvent(&e))
      if (TranslateInputEvent(e, kWindowW, kWindowH, feed)) ++polled;
    EXPECT_EQ(polled, static_cast<int>(s.events.size()));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 11);
    EXPECT_EQ(input.GetTouch(0).phase, s.phase);
    // Fractions such as 0.7f are not exact in binary, so the products are compared with a small
    // tolerance.
    EXPECT_NEAR(input.GetTouch(0).position.x, s.position.x, 1e-3f);
    EXPECT_NEAR(input.GetTouch(0).position.y, s.position.y, 1e-3f);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace isle

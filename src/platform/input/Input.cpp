/*
 * Turns a stream of touch, mouse and key events into state that holds for one frame. Events write
 * into the touch list and the key and button flags, while `BeginFrame` clears what lasted one
 * frame and applies the releases held over from the frame before. A release that arrives in the
 * same frame as its press is parked in a "next frame" field, so both can be seen. Mouse events
 * also drive a touch of their own through the same touch methods.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Game.h"

namespace isle {

Input& Input::Of(Game& game) { return game.Statics<Input>(); }

void Input::SetBit(uint32_t& set, Key key, bool on) {
  uint32_t bit = 1u << static_cast<unsigned>(key);
  set = on ? (set | bit) : (set & ~bit);
}

Touch* Input::Find(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::BeginFrame() {
  // Removal comes before the phase update, so touches that become `Ended` below survive for this
  // frame.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.deltaPosition = {};
    bool ends = std::find(endNextFrame_.begin(), endNextFrame_.end(), t.fingerId) != endNextFrame_.end();
    t.phase = ends ? TouchPhase::Ended : TouchPhase::Stationary;
  }
  endNextFrame_.clear();

  buttonDown_ = false;
  buttonUp_ = buttonUpNextFrame_;
  if (buttonUpNextFrame_) buttonHeld_ = false;
  buttonUpNextFrame_ = false;

  keysDown_ = 0;
  keysUp_ = keysUpNextFrame_;
  // A parked key stayed held through its press frame; it stops being held now, as its up flag
  // appears.
  keysHeld_ &= ~keysUpNextFrame_;
  keysUpNextFrame_ = 0;
}

void Input::TouchDown(int fingerId, Vec2 position) {
  pointer_ = position;
  if (Touch* t = Find(fingerId)) {
    if (t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
      TouchMove(fingerId, position);  // a repeated down of a held finger is a move
      return;
    }
    // The finger ended this frame and comes down again: the old touch is replaced.
    std::erase_if(touches_, [&](const Touch& x) { return x.fingerId == fingerId; });
  }
  touches_.push_back(Touch{fingerId, position, {}, TouchPhase::Began, position});
}

void Input::TouchMove(int fingerId, Vec2 position) {
  Touch* t = Find(fingerId);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
  pointer_ = position;
  // Moves add up within a frame: 3 and then 4 pixels to the right read as 7.
  t->deltaPosition += position - t->position;
  t->position = position;
  // A new touch stays `Began` even when it moves, so the press is not hidden.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, Vec2 position) {
  // Counts the last stretch of movement before the phase turns to `Ended`, after which moves are
  // ignored.
  TouchMove(fingerId, position);
  Touch* t = Find(fingerId);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
  if (t->phase == TouchPhase::Began) {
    if (std::find(endNextFrame_.begin(), endNextFrame_.end(), fingerId) == endNextFrame_.end())
      endNextFrame_.push_back(fingerId);
  } else {
    t->phase = TouchPhase::Ended;
  }
}

void Input::TouchCancel(int fingerId) {
  if (Touch* t = Find(fingerId)) {
    t->phase = TouchPhase::Canceled;
    // Without this, the same finger coming down again this frame would have its new touch ended in
    // the next.
    std::erase(endNextFrame_, fingerId);
  }
}

void Input::MouseMove(Vec2 position) {
  mousePresent_ = true;
  pointer_ = position;
  if (buttonHeld_) TouchMove(kMouseFingerId, position);
}

void Input::MouseDown(Vec2 position) {
  mousePresent_ = true;
  pointer_ = position;
  if (!buttonHeld_) buttonDown_ = true;
  buttonHeld_ = true;
  TouchDown(kMouseFingerId, position);
}

void Input::MouseUp(Vec2 position) {
  mousePresent_ = true;
  pointer_ = position;
  if (!buttonHeld_) return;
  if (buttonDown_) {
    buttonUpNextFrame_ = true;  // pressed and released in one frame: released next frame
  } else {
    buttonUp_ = true;
    buttonHeld_ = false;
  }
  TouchUp(kMouseFingerId, position);
}

void Input::KeyDown(Key key) {
  if (key >= Key::Count) return;
  // A repeated down of a held key does not read as a new press.
  if (!GetKey(key)) SetBit(keysDown_, key, true);
  SetBit(keysHeld_, key, true);
  // Pressing again after a press and release in one frame withdraws the parked release, so the key
  // stays held.
  SetBit(keysUpNextFrame_, key, false);
}

void Input::KeyUp(Key key) {
  if (key >= Key::Count || !GetKey(key)) return;
  if (GetKeyDown(key)) {
    SetBit(keysUpNextFrame_, key, true);
  } else {
    SetBit(keysUp_, key, true);
    SetBit(keysHeld_, key, false);
  }
}

Vec2 Input::KeyboardDirection() const {
  Vec2 d;
  // D and Right together still count as 1, and opposite keys cancel to 0.
  if (GetKey(Key::D) || GetKey(Key::Right)) d.x += 1;
  if (GetKey(Key::A) || GetKey(Key::Left)) d.x -= 1;
  if (GetKey(Key::W) || GetKey(Key::Up)) d.y += 1;
  if (GetKey(Key::S) || GetKey(Key::Down)) d.y -= 1;
  return d;
}

}  // namespace isle

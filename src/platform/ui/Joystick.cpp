/*
 * Turns a touch, or the keyboard when no touch holds the stick, into one direction per frame. Both
 * queries and Update() go through Refresh(), which does its work once per frame: it drops a
 * finished touch, looks for a new one, then computes the direction. The state is mutable so that
 * const queries can trigger this.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/core/Game.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace isle {

Vec2 Joystick::Direction() const {
  Refresh();
  return direction_;
}

bool Joystick::IsActive() const {
  Refresh();
  return holding_;
}

void Joystick::Start() {
  if (hideWhenReleased && background) background->gameObject().SetActive(false);
}

void Joystick::Update() { Refresh(); }

void Joystick::OnDisable() {
  holding_ = false;
  direction_ = {};
}

void Joystick::Release() const {
  holding_ = false;
  direction_ = {};
  if (hideWhenReleased && background) background->gameObject().SetActive(false);
  if (handle) handle->SetAnchoredPosition({});
}

void Joystick::Refresh() const {
  Game& g = gameObject().game();
  const int64_t frame = g.time().frameCount;
  // Set before any work, so later calls in the same frame return at once with the stored result.
  if (frame == refreshedFrame_) return;
  refreshedFrame_ = frame;
  if (!isActiveAndEnabled()) {
    holding_ = false;
    direction_ = {};
    return;
  }
  Input& input = Input::Of(g);
  UISystem& ui = UISystem::Of(g);
  RectTransform* own = GetComponent<RectTransform>();

  // Release comes before the search below, so another finger that lands in the same frame can take
  // the stick at once. A touch missing from the input counts as ended.
  if (holding_) {
    const Touch* t = input.FindTouch(finger_);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) Release();
  }
  if (!holding_) {
    for (const Touch& t : input.touches()) {
      if (t.phase != TouchPhase::Began) continue;
      if (own && !own->worldRect().Contains(t.position)) continue;
      // The stick's own graphics (and a catch-all panel on its object) are not "UI" here.
      if (Graphic* hit = ui.Raycast(t.position); hit && !hit->transform().IsChildOf(transform())) continue;
      holding_ = true;
      finger_ = t.fingerId;
      centre_ = t.position;
      if (background) {
        background->gameObject().SetActive(true);
        background->SetWorldPosition({centre_.x, centre_.y, 0});
      }
      break;
    }
  }

  if (holding_) {
    // The finger either passed the check above or was just taken from touches(), and the code
    // relies on it being found.
    const Touch* t = input.FindTouch(finger_);
    const float scale = own && own->canvas() ? own->canvas()->scaleFactor() : 1;
    Vec2 offset = (t->position - centre_) / (scale > 0 ? scale : 1);  // canvas units
    // With range 100, an offset of (300, 400) gives length 5 and is cut to (0.6, 0.8), putting the
    // handle at (60, 80). A range of zero or less gives no direction.
    Vec2 d = handleRange > 0 ? offset / handleRange : Vec2{};
    float m = d.Length();
    if (m > 1) d = d / m, m = 1;
    if (handle) handle->SetAnchoredPosition(d * handleRange);
    // The dead zone affects only the reported direction; the handle still follows the thumb.
    direction_ = m < deadZone ? Vec2{} : d;
    return;
  }

  Vec2 keys = input.KeyboardDirection();
  direction_ = keys.Normalized();
}

}  // namespace isle

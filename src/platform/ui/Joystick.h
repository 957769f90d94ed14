// The floating on-screen movement stick.
//
// A touch that begins inside the joystick's own rectangle (usually stretched over the whole
// screen) and on no UI element grabs the stick: the background appears centred where the thumb
// landed and the handle follows the thumb, at most `handleRange` canvas units from the centre.
// The direction is the thumb's offset divided by the range (magnitude 0..1; below `deadZone`
// it reads zero). Releasing hides the stick and the direction returns to zero. While no touch
// holds it, WASD and the arrow keys give the same direction, normalised (desktop play).
//
// The state follows the input of the current frame: it is refreshed at the first query of a
// frame and in the joystick's own Update, whichever comes first, so readers in any order see
// the same value.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "platform/ui/RectTransform.h"

namespace isle {


class Joystick : public Component {
 public:
  /// Canvas units from the centre at which the direction reaches magnitude 1.
  float handleRange = 100;
  /// Magnitudes below this read as zero (0..1).
  float deadZone = 0;
  /// The stick's ring and knob (children of the joystick object); optional.
  Handle<RectTransform> background;
  Handle<RectTransform> handle;
  /// Hide the background (and knob) while no touch holds the stick.
  bool hideWhenReleased = true;

  static void Describe(FieldList<Joystick>& f) {
    f.Add("handleRange", &Joystick::handleRange)
        .Add("deadZone", &Joystick::deadZone)
        .Add("background", &Joystick::background)
        .Add("handle", &Joystick::handle)
        .Add("hideWhenReleased", &Joystick::hideWhenReleased);
  }

  /// x right, y up; magnitude 0..1.
  Vec2 Direction() const;
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  /// A touch holds the stick (keys do not count).
  bool IsActive() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh() const;
  void Release() const;

  mutable int64_t refreshedFrame_ = -1;
  mutable int finger_ = 0;
  mutable bool holding_ = false;
  mutable Vec2 centre_;  // screen pixels
  mutable Vec2 direction_;
};

}  // namespace isle

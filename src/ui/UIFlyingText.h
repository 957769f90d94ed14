// A short-lived text with an optional icon that floats away from a point of the 3D world
// (damage numbers, resource gains). It waits `delay` seconds hidden, then lives `lifeTime`
// seconds of game time: its colour follows the gradient, its size goes from the start to the
// finish size times the curve, its world point moves with a velocity blended from start to
// finish, and at the end it destroys itself. It stands still while the game is paused.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/services/Curve.h"

namespace isle {

class Image;
class RectTransform;
class Text;

class UIFlyingText : public Component {
 public:
  Handle<RectTransform> rectTransform;
  /// The text element on the same object.
  Handle<Text> text;
  /// The rectangle holding the icon, placed at the right end of the text.
  Handle<RectTransform> imageAnchor;
  Handle<Image> imageIcon;
  /// Colour over the normalised life time.
  Gradient color;
  float startFontSize = 4;
  float finishFontSize = 4;
  /// Multiplies the font size over the normalised life time (1 throughout unless set).
  AnimationCurve fontSizeCurve = AnimationCurve::Constant(0, 1, 1);
  /// World units per second at the start and at the end of the life.
  Vec3 startVelocity{0, 1, 0};
  Vec3 finishVelocity{0, 1, 0};
  /// Seconds before the text shows.
  float delay = 0;
  float lifeTime = 3;
  /// Seconds shown so far.
  float lifeTimeCurrent = 0;
  /// The current world position.
  Vec3 position{};

  static void Describe(FieldList<UIFlyingText>& f);

  void Awake() override;
  void Update() override;

  /// `image`: an emoji icon, or empty for none (the icon object is hidden then).
  void Init(Vec3 position, std::string_view text, std::string_view image, const Gradient& color,
            float startFontSize, float finishFontSize, const AnimationCurve& fontSizeCurve, Vec3 startVelocity,
            Vec3 finishVelocity, float delay, float lifeTime);

  /// The font size at the current point of the life (what the text shows).
  float CurrentSize() const;

 private:
  void SetShown(bool shown);
};

}  // namespace isle

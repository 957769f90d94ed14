// Fades a panel's transparency through its canvas group. The direction is the caller's: each
// operation takes the alpha to end at, and FadeIn / FadeOut only differ in what the group
// allows at the end.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Canvas.h"
#include "platform/tween/TweenSystem.h"

namespace isle {

class CanvasGroup;

class FadingPanel : public Component {
 public:
  /// The group whose alpha, interactivity and hit-testing are controlled (this object's
  /// group when the data names none).
  Handle<CanvasGroup> canvasGroup;
  /// The running fade, if any.
  TweenHandle fadeTween;

  static void Describe(FieldList<FadingPanel>& f) { f.Add("canvasGroup", &FadingPanel::canvasGroup); }

  void Awake() override;
  void OnDestroy() override;

  /// Stops a running fade where it is and tweens the alpha to `endValue` in `duration` game
  /// seconds; `onEnd` runs when the tween completes.
  void Fade(float endValue, float duration, std::function<void()> onEnd);
  /// Fade; at the end the group is interactable and hit-testable.
  void FadeIn(float endValue, float duration);
  /// Fade; at the end the group is not interactable but still hit-testable.
  void FadeOut(float endValue, float duration);
};

}  // namespace isle

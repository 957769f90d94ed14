/*
 * Runs one alpha tween at a time on a canvas group. `FadeIn` and `FadeOut` pass `Fade` a
 * completion callback, and the interaction flags change there, so during a fade the group keeps
 * its earlier ones.
 */
#include "ui/FadingPanel.h"

#include "platform/core/Game.h"
#include "platform/ui/Canvas.h"

namespace isle {

void FadingPanel::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
}

void FadingPanel::OnDestroy() { fadeTween.Kill(false); }

void FadingPanel::Fade(float endValue, float duration, std::function<void()> onEnd) {
  fadeTween.Kill(false);
  // Without a group there is nothing to tween, and `onEnd` is not run.
  if (!canvasGroup) {
    game().log().Warning(name() + " has no canvas group to fade.");
    return;
  }
  // The callbacks share a copy of the handle and test it at each call, since the group may
  // disappear during the fade.
  Handle<CanvasGroup> group = canvasGroup;
  fadeTween = Tweens::TweenFloat(
                  game(), [group] { return group ? group->alpha : 0.0f; },
                  [group](float a) {
                    if (group) group->alpha = a;
                  },
                  endValue, duration)
                  .SetLink(*canvasGroup)
                  .OnComplete(std::move(onEnd));
}

void FadingPanel::FadeIn(float endValue, float duration) {
  Handle<CanvasGroup> group = canvasGroup;
  Fade(endValue, duration, [group] {
    if (!group) return;
    group->interactable = true;
    group->blocksRaycasts = true;
  });
}

void FadingPanel::FadeOut(float endValue, float duration) {
  Handle<CanvasGroup> group = canvasGroup;
  Fade(endValue, duration, [group] {
    if (!group) return;
    group->interactable = false;
    group->blocksRaycasts = true;
  });
}

}  // namespace isle

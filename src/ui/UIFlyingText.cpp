/*
 * Drives one floating text from its wait to its own destruction. Init stores the values and places
 * the text. Update then first uses up `delay` and afterwards advances `lifeTimeCurrent`, the clock
 * from which colour, size and velocity are derived. The world point is moved first and then
 * projected onto the canvas, so the text follows the camera too.
 */
#include "ui/UIFlyingText.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/CanvasManager.h"

namespace isle {

void UIFlyingText::Describe(FieldList<UIFlyingText>& f) {
  f.Add("text", &UIFlyingText::text)
      .Add("imageAnchor", &UIFlyingText::imageAnchor)
      .Add("imageIcon", &UIFlyingText::imageIcon)
      .Add("color", &UIFlyingText::color)
      .Add("startFontSize", &UIFlyingText::startFontSize)
      .Add("finishFontSize", &UIFlyingText::finishFontSize)
      .Add("fontSizeCurve", &UIFlyingText::fontSizeCurve)
      .Add("startVelocity", &UIFlyingText::startVelocity)
      .Add("finishVelocity", &UIFlyingText::finishVelocity)
      .Add("delay", &UIFlyingText::delay)
      .Add("lifeTime", &UIFlyingText::lifeTime);
}

void UIFlyingText::Awake() {
  rectTransform = GetComponent<RectTransform>();
  // A text element named in the data takes precedence over the one on this object.
  if (!text) text = GetComponent<Text>();
}

void UIFlyingText::Init(Vec3 pos, std::string_view value, std::string_view image, const Gradient& colour,
                        float startSize, float finishSize, const AnimationCurve& sizeCurve, Vec3 startV,
                        Vec3 finishV, float wait, float life) {
  position = pos;
  color = colour;
  startFontSize = startSize;
  finishFontSize = finishSize;
  fontSizeCurve = sizeCurve;
  startVelocity = startV;
  finishVelocity = finishV;
  delay = wait;
  lifeTime = life;
  lifeTimeCurrent = 0;
  if (text) text->SetText(std::string(value));
  if (imageIcon) {
    if (!image.empty())
      imageIcon->emoji = image;
    else
      imageIcon->gameObject().SetActive(false);
  }
  // Set here as well as in Update, so that a delayed text is not visible before its first update.
  SetShown(delay <= 0);
  if (rectTransform)
    if (CanvasManager* canvas = CanvasManager::Instanse(game()))
      rectTransform->SetAnchoredPosition(canvas->GetScreenPosition(position));
}

void UIFlyingText::SetShown(bool shown) {
  if (text) text->SetEnabled(shown);
  if (imageIcon) imageIcon->SetEnabled(shown);
}

float UIFlyingText::CurrentSize() const {
  float t = lifeTime > 0 ? lifeTimeCurrent / lifeTime : 1;
  // With sizes 4 to 8 and a life of 2 seconds, 0.5 seconds in gives t = 0.25 and a size of 5
  // before the curve's factor. The clamp keeps a last frame that overshoots the life from passing
  // the finish size.
  float s = startFontSize + (finishFontSize - startFontSize) * std::clamp(t, 0.0f, 1.0f);
  return s * fontSizeCurve.Evaluate(t);
}

void UIFlyingText::Update() {
  const float dt = game().time().deltaTime;
  // The frame that uses up the delay still stays hidden, and its surplus is not credited to the
  // life: a delay of 0.01 with a step of 0.016 starts the life at 0 on the next frame.
  if (delay > 0) {
    delay -= dt;
    SetShown(false);
    return;
  }
  SetShown(true);
  lifeTimeCurrent += dt;
  const float t = lifeTime > 0 ? lifeTimeCurrent / lifeTime : 1;
  const float s = CurrentSize();
  float alpha = 1;
  if (text) {
    text->color = color.Evaluate(t);
    text->fontSize = s;
    alpha = text->color.a;
  }
  // The icon takes only the alpha of the text's colour, so it fades along without being tinted.
  if (imageIcon) imageIcon->color = Color{1, 1, 1, alpha};
  if (imageAnchor) {
    float width = text ? text->preferredWidth() : 0;
    imageAnchor->SetAnchoredPosition({width * 0.5f, 0});
    // The icon grows with the font: size 36 gives scale 1, size 18 gives 0.5.
    imageAnchor->transform().SetLocalScale(Vec3{1, 1, 1} * (s / 36));
  }
  Vec3 v = startVelocity + (finishVelocity - startVelocity) * std::clamp(t, 0.0f, 1.0f);
  position = position + v * dt;
  if (rectTransform)
    if (CanvasManager* canvas = CanvasManager::Instanse(game()))
      rectTransform->SetAnchoredPosition(canvas->GetScreenPosition(position));
  // A life of zero or less ends in the first update after the delay, with t taken as 1.
  if (lifeTimeCurrent >= lifeTime) game().Destroy(gameObject());
}

}  // namespace isle

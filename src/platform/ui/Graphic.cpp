/*
 * Works out the rectangle an image covers and caches a text's glyph layout until something it
 * depends on changes. Enabling, disabling or destroying a graphic reports to UIHost through one
 * and the same call. Measuring a text goes straight to the host's shaper, while shaped() first
 * brings the UI layout up to date and then shapes again if needed.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIHost.h"

namespace isle {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() {
  if (!rectTransform()) game().log().Warning(name() + " : a UI graphic without a RectTransform is not drawn");
}

void Graphic::OnEnable() { UIHost::Of(game()).GraphicRemoved(); }
void Graphic::OnDisable() { UIHost::Of(game()).GraphicRemoved(); }
void Graphic::OnDestroy() { UIHost::Of(game()).GraphicRemoved(); }

Rect Image::DrawnRect(Rect r, Vec2 iconSize) const {
  // A 50x50 icon in a 200x100 rectangle gets k = min(4, 2) = 2: a 100x100 box, moved 50 right to
  // centre it. A zero icon size skips the fit, so nothing is divided by zero.
  if (preserveAspect && iconSize.x > 0 && iconSize.y > 0 && r.width > 0 && r.height > 0) {
    float k = std::min(r.width / iconSize.x, r.height / iconSize.y);
    Vec2 s{iconSize.x * k, iconSize.y * k};
    r = Rect(r.x + (r.width - s.x) * 0.5f, r.y + (r.height - s.y) * 0.5f, s.x, s.y);
  }
  if (type != Type::Filled) return r;
  // The fill cuts the fitted box, not the original rectangle. With width 200 and fill 0.25, a
  // right origin keeps the last 50 units.
  const float f = clampedFill();
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * f;
    return fillOrigin == kOriginRight ? Rect(r.xMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height);
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * f;
    return fillOrigin == kOriginTop ? Rect(r.x, r.yMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h);
  }
  return r;
}

// Both change checks, SettingsChanged() and Reshape(), compare this snapshot, so a new field that
// affects glyph layout must be copied here to be noticed.
TextSettings Text::settings() const {
  TextSettings s;
  s.fontSize = fontSize;
  s.style = fontStyle;
  s.alignment = alignment;
  s.wrap = wrap;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  return s;
}

bool Text::SettingsChanged() const { return seenText_ != text || !(seenSettings_ == settings()); }

float Text::preferredWidth() const {
  return UIHost::Of(gameObject().game()).text().Measure(text, fontSize, fontStyle, 0).x;
}

float Text::PreferredHeightAt(float width) const {
  return UIHost::Of(gameObject().game()).text().Measure(text, fontSize, fontStyle, wrap ? width : 0).y;
}

// Goes through rect(), which may run a layout first. Without a RectTransform the width is 0, which
// measures unwrapped.
float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  return PreferredHeightAt(rt ? rt->rect().width : 0);
}

void Text::Reshape(TextShaper& shaper, Vec2 box, float pixelsPerUnit) const {
  TextSettings s = settings();
  // The cached box and scale start at -1, which no real layout uses, so the first call shapes even
  // an empty text.
  if (shapedText_ == text && shapedSettings_ == s && shapedBox_ == box && shapedScale_ == pixelsPerUnit) return;
  shaper.Layout(text, s, box, pixelsPerUnit, shaped_);
  shapedText_ = text;
  shapedSettings_ = s;
  shapedBox_ = box;
  shapedScale_ = pixelsPerUnit;
}

const ShapedText& Text::shaped() const {
  UIHost& ui = UIHost::Of(gameObject().game());
  ui.UpdateLayout();
  RectTransform* rt = rectTransform();
  const Canvas* canvas = rt ? rt->canvas() : nullptr;
  Reshape(ui.text(), rt ? rt->rect().size() : Vec2{}, canvas ? canvas->pixelsPerUnit() : 1);
  return shaped_;
}

}  // namespace isle

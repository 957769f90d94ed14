// Drawn UI elements: `Image` (a colour panel, a sprite by name or an emoji icon, optionally
// filled) and `Text` (a label). Both draw into their object's RectTransform rectangle.
//
// Colours: the drawn colour is `color` × the tint a button puts on its target graphic × the
// alpha of every CanvasGroup above. `raycastTarget` graphics catch touches over their
// rectangle (the whole rectangle, whatever the fill or the glyph shapes).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/ui/TextShaper.h"

namespace isle {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  static void Describe(FieldList<Graphic>& f) {
    f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
  }

  /// Multiplied into the drawn colour by a button's transition (white when none).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  RectTransform* rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Color tint_ = Color::White();
};

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Filled = 1 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
  /// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
  /// 1 right, 2 top, 3 left.
  enum FillOrigin { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };

  /// A named sprite of the renderer's sprite table (empty: a plain colour panel).
  std::string sprite;
  /// An emoji icon (a UTF-8 string, first code point used); drawn instead of the sprite.
  std::string emoji;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  /// 0..1 share shown when `type` is Filled.
  float fillAmount = 1;
  bool fillClockwise = true;
  /// Keep the icon's aspect ratio, fitted and centred in the rectangle.
  bool preserveAspect = false;
  /// Corner radius of a colour panel, canvas units (0: square corners).
  float cornerRadius = 0;

  static void Describe(FieldList<Image>& f) {
    Graphic::Describe(f);
    f.Add("sprite", &Image::sprite)
        .Add("emoji", &Image::emoji)
        .Add("type", &Image::type)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillAmount", &Image::fillAmount)
        .Add("fillClockwise", &Image::fillClockwise)
        .Add("preserveAspect", &Image::preserveAspect)
        .Add("cornerRadius", &Image::cornerRadius);
  }

  /// The part of `rect` drawn, in the same space: the aspect-fitted box for an icon with
  /// `preserveAspect`, cut to the fill for Horizontal and Vertical fills (a radial fill is
  /// cut by the renderer by angle and keeps the whole box here).
  Rect DrawnRect(Rect rect, Vec2 iconSize) const;
  float clampedFill() const { return fillAmount < 0 ? 0 : fillAmount > 1 ? 1 : fillAmount; }
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Break lines at the rectangle's width; otherwise lines overflow it.
  bool wrap = true;
  /// Pick the largest size in [resizeTextMinSize, resizeTextMaxSize] that fits the rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  static void Describe(FieldList<Text>& f) {
    Graphic::Describe(f);
    f.Add("text", &Text::text)
        .Add("fontSize", &Text::fontSize)
        .Add("fontStyle", &Text::fontStyle)
        .Add("alignment", &Text::alignment)
        .Add("wrap", &Text::wrap)
        .Add("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Add("resizeTextMinSize", &Text::resizeTextMinSize)
        .Add("resizeTextMaxSize", &Text::resizeTextMaxSize);
  }

  void SetText(std::string value) { text = std::move(value); }
  /// Width of the text without wrapping (widest line), canvas units.
  float preferredWidth() const;
  /// Height of the text wrapped at the rectangle's current width (when `wrap`).
  float preferredHeight() const;
  float PreferredHeightAt(float width) const;
  /// The glyph quads of the current layout (text box space: origin at the rectangle's
  /// bottom-left corner, canvas units), laid out again when text, settings, size or scale
  /// changed.
  const ShapedText& shaped() const;
  TextSettings settings() const;

 private:
  friend class UISystem;
  bool SettingsChanged() const;
  void Reshape(TextShaper& shaper, Vec2 box, float pixelsPerUnit) const;

  mutable ShapedText shaped_;
  mutable std::string shapedText_;
  mutable TextSettings shapedSettings_;
  mutable Vec2 shapedBox_{-1, -1};
  mutable float shapedScale_ = -1;
  // What the last layout saw (a difference marks the layout dirty).
  std::string seenText_;
  TextSettings seenSettings_;
};

}  // namespace isle

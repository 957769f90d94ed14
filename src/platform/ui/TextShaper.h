// Text measurement, line breaking and glyph rasterisation (FreeType), and the glyph atlas the
// renderer uploads.
//
// Fonts: DejaVu Sans (regular and bold) for text and Noto Color Emoji (a colour bitmap font with
// one fixed strike) for any code point the text font lacks. Layout uses unhinted metrics that
// scale linearly with the font size, so sizes and line breaks computed headless in canvas units
// are exactly where the renderer draws the glyphs, whatever the screen's scale. Glyph bitmaps are
// rasterised (unhinted) at the drawn pixel size (font size × canvas scale) on first use.
//
// Shaping is deliberately simple: one glyph per code point, pair kerning from the font's kern
// table, no ligatures; variation selectors and zero-width joiners are dropped, so an emoji is one
// code point (flags and joined sequences show their parts).
//
// Costs: measuring allocates a small item list; advances are cached per glyph. A `TextShaper`
// holds three open faces and belongs to one game's UI system; it is not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/Enum.h"
#include "platform/ui/Rect.h"

namespace isle {

class Log;

enum class FontStyle { Normal = 0, Bold = 1 };

/// Where text sits in its box: vertical (upper, middle, lower) × horizontal (left, center, right).
enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
ISLE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
          LowerLeft, LowerCenter, LowerRight)

/// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom, 0.5 middle, 1 top) fraction.
Vec2 AnchorFraction(TextAnchor anchor);

/// A region of the atlas, pixels.
struct AtlasRegion {
  int x = 0, y = 0, width = 0, height = 0;
};

/// Every rasterised glyph in one RGBA8 image (rows top to bottom, straight alpha). Text glyphs are
/// white with coverage in alpha (the renderer multiplies by the text colour); emoji keep their
/// colours. The image only grows downward (its width is fixed), so regions stay valid.
class GlyphAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kMaxHeight = 4096;

  GlyphAtlas();
  int width() const { return kWidth; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Grows each time glyphs are added; the renderer re-uploads when it differs from its copy.
  uint64_t version() const { return version_; }
  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

  /// Reserves a region (1 pixel of padding around it); false when the atlas is full.
  bool Allocate(int w, int h, AtlasRegion& out);
  /// Copies rows of RGBA pixels into a region.
  void Write(const AtlasRegion& r, const uint8_t* rgba, int strideBytes);

 private:
  std::vector<uint8_t> pixels_;
  int height_ = 256;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint64_t version_ = 0;
  bool dirty_ = false;
};

/// One drawn glyph: its quad in the text box's space (canvas units, origin at the box's
/// bottom-left, y up) and where its pixels are in the atlas.
struct GlyphQuad {
  Rect quad;
  AtlasRegion atlas;
  /// True for colour glyphs (emoji): draw with white tint times the text's alpha.
  bool color = false;
};

struct TextLine {
  int firstGlyph = 0, glyphCount = 0;
  /// Canvas units, without trailing spaces.
  float width = 0;
};

struct TextSettings {
  float fontSize = 14;
  FontStyle style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Break lines at the box width (at spaces; inside a word only when it does not fit alone).
  bool wrap = true;
  /// Shrink or grow the size to the largest integer in [minSize, maxSize] that fits the box.
  bool bestFit = false;
  int minSize = 10, maxSize = 40;
  bool operator==(const TextSettings&) const = default;
};

struct ShapedText {
  std::vector<GlyphQuad> glyphs;
  std::vector<TextLine> lines;
  /// The size actually used (differs from the settings with best fit).
  float fontSize = 0;
  /// Widest line and total height of the lines, canvas units.
  Vec2 extent;
};

/// The font files (Debian's fonts-dejavu-core and fonts-noto-color-emoji by default).
struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

class TextShaper {
 public:
  /// Opens the fonts; a font that cannot be opened is reported on `log` (which must outlive the
  /// shaper) and its text measures as empty.
  TextShaper(Log& log, const FontFiles& files);
  explicit TextShaper(Log& log) : TextShaper(log, FontFiles{}) {}
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  bool ok() const;
  /// Distance between baselines, canvas units.
  float LineHeight(float fontSize, FontStyle style = FontStyle::Normal) const;
  /// Horizontal advance of one code point (with font fallback), canvas units; 0 when no font has it.
  float Advance(char32_t codepoint, float fontSize, FontStyle style = FontStyle::Normal) const;
  /// Widest line and total height; `wrapWidth` <= 0 breaks only at newlines.
  Vec2 Measure(std::string_view utf8, float fontSize, FontStyle style = FontStyle::Normal,
               float wrapWidth = 0) const;
  /// The font size best fit chooses for this box.
  float FitSize(std::string_view utf8, const TextSettings& settings, Vec2 box) const;
  /// Lays out the text in a box of `box` canvas units and rasterises its glyphs at
  /// `pixelsPerUnit` (the canvas scale) into the atlas.
  void Layout(std::string_view utf8, const TextSettings& settings, Vec2 box, float pixelsPerUnit,
              ShapedText& out);

  GlyphAtlas& atlas() { return atlas_; }
  const GlyphAtlas& atlas() const { return atlas_; }

  /// The emoji glyph of the first code point of `utf8`, rasterised at the font's strike size
  /// (for images showing an icon). False when the emoji font lacks it.
  bool EmojiGlyph(std::string_view utf8, AtlasRegion& out, Vec2& aspectSize);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  GlyphAtlas atlas_;
};

/// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace isle

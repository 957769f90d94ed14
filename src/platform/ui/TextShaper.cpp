/*
 * Turns UTF-8 text into positioned quads and packs the bitmaps they show into one growing image.
 * Code points become items with a face, a glyph and an advance; items are broken into lines;
 * Layout then walks the lines with a pen. Measuring, best fit and layout share the item and line
 * steps, so they agree on where lines end. Bitmaps are made on first use and cached by face, pixel
 * size and glyph, and neither the cache nor the atlas gives space back. Text layout needs the
 * regular face: without it no items are made.
 */
#include "platform/ui/TextShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace isle {

// Anchors count row by row from the upper left, so the remainder by 3 is the column and the
// quotient the row. MiddleRight is 5: 2 * 0.5 = 1 across and 1 - 1 * 0.5 = 0.5 up. Values outside
// 0 to 8 act as UpperLeft.
Vec2 AnchorFraction(TextAnchor anchor) {
  int i = static_cast<int>(anchor);
  if (i < 0 || i > 8) i = 0;
  return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

// ---- atlas ------------------------------------------------------------------------------

GlyphAtlas::GlyphAtlas() { pixels_.assign(static_cast<size_t>(kWidth) * height_ * 4, 0); }

// Fills shelves from left to right; a shelf is as tall as its tallest cell, and closed shelves are
// not revisited. On an empty atlas a 20 by 30 glyph takes a 22 by 32 cell with its region at (1,
// 1), and the next region starts at x = 23. The border keeps filtered sampling from picking up a
// neighbour's pixels.
bool GlyphAtlas::Allocate(int w, int h, AtlasRegion& out) {
  const int pw = w + 2, ph = h + 2;
  if (pw > kWidth) return false;
  if (shelfX_ + pw > kWidth) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // The row length never changes, so existing pixels keep their offsets while zeroed rows are
  // added below: 256 reaches 4096 in four doublings.
  while (shelfY_ + ph > height_) {
    if (height_ >= kMaxHeight) return false;
    height_ *= 2;
    pixels_.resize(static_cast<size_t>(kWidth) * height_ * 4, 0);
  }
  out = {shelfX_ + 1, shelfY_ + 1, w, h};
  shelfX_ += pw;
  shelfHeight_ = std::max(shelfHeight_, ph);
  ++version_;
  dirty_ = true;
  return true;
}

// No bounds are checked: the region must come from Allocate. The stride is the source's, as the
// atlas's own rows are kWidth * 4 bytes long.
void GlyphAtlas::Write(const AtlasRegion& r, const uint8_t* rgba, int strideBytes) {
  for (int row = 0; row < r.height; ++row)
    std::memcpy(&pixels_[(static_cast<size_t>(r.y + row) * kWidth + r.x) * 4], rgba + row * strideBytes,
                static_cast<size_t>(r.width) * 4);
  ++version_;
  dirty_ = true;
}

// ---- UTF-8 -------------------------------------------------------------------------------

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xE2 >> 4 is 14, so three bytes. Zero
    // marks a stray continuation byte or an invalid lead.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool bad = false;
    // Each continuation byte adds six bits. For E2 82 AC, cp goes from 2 to 130 to 8364, which is
    // U+20AC.
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) bad = true;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped, so a valid character after it survives: C3 41 gives U+FFFD
    // and then 'A'.
    if (bad) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// ---- fonts -------------------------------------------------------------------------------

namespace {

// These values index the per-face arrays and form the top byte of the glyph cache key.
enum FaceIndex { kRegular = 0, kBold = 1, kEmoji = 2, kFaceCount = 3 };

// Dropping '\r' makes a CR LF pair break the line once, at the '\n'.
bool Dropped(char32_t cp) { return cp == 0x200D || cp == 0xFE0E || cp == 0xFE0F || cp == '\r'; }

// One kept code point. Newlines stay in the list with no advance, so that Break can see them.
struct Item {
  char32_t cp;
  int face;
  unsigned glyph;
  float advance;  // canvas units, kerning with the previous glyph included
  bool space, newline;
};

// A half-open range of items. A newline that ends the line lies outside it; trailing spaces may
// lie inside it but are not counted in the width.
struct LineSpan {
  size_t begin, end;  // items
  float width;
};

}  // namespace

struct TextShaper::Impl {
  Log& log;
  FT_Library library = nullptr;
  FT_Face faces[kFaceCount] = {nullptr, nullptr, nullptr};
  // Advance per glyph: font units for outline faces, strike pixels (26.6) for the emoji face.
  mutable std::unordered_map<unsigned, long> advances[kFaceCount];
  int emojiStrike = 0;     // strike index
  // Stays 0 when the emoji face offers no usable size; emoji then have no advance and are not
  // drawn by Layout.
  float emojiPpem = 0;     // pixels per em of the strike
  // An entry whose ok is false remembers a glyph that failed to load or found no room, so it is
  // not tried again.
  struct CachedGlyph {
    AtlasRegion region;
    int left = 0, top = 0;  // bearing, pixels
    bool ok = false;
  };
  // Raster hands out pointers to these entries. They stay valid because an unordered_map does not
  // move its elements when it grows and nothing is erased here.
  std::unordered_map<uint64_t, CachedGlyph> glyphs;
  // The size last set on each outline face, to skip repeated FT_Set_Pixel_Sizes calls. Measuring
  // does not disturb it, since outline advances are loaded unscaled.
  int currentPixelSize[kFaceCount] = {0, 0, 0};

  explicit Impl(Log& l) : log(l) {}
  ~Impl() {
    // Faces go before the library, because FT_Done_FreeType also destroys the faces it still owns.
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (library) FT_Done_FreeType(library);
  }

  // Bold falls back to regular when the bold file did not open. The result can still be null when
  // regular is missing too.
  FT_Face Outline(FontStyle style) const { return faces[style == FontStyle::Bold && faces[kBold] ? kBold : kRegular]; }
  int OutlineIndex(FontStyle style) const { return style == FontStyle::Bold && faces[kBold] ? kBold : kRegular; }

  // A glyph that fails to load is cached with advance 0. The value has no font size in it, so one
  // entry serves all sizes; UnitsToCanvas applies the size.
  long AdvanceOf(int face, unsigned glyph) const {
    auto it = advances[face].find(glyph);
    if (it != advances[face].end()) return it->second;
    long adv = 0;
    FT_Face f = faces[face];
    if (face == kEmoji) {
      if (FT_Load_Glyph(f, glyph, FT_LOAD_COLOR | FT_LOAD_NO_HINTING) == 0) adv = f->glyph->advance.x;
    } else if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_SCALE) == 0) {
      adv = f->glyph->advance.x;
    }
    advances[face][glyph] = adv;
    return adv;
  }

  // An outline advance of 1024 in a 2048-unit em at size 20 becomes 10. An emoji advance of 160
  // pixels is 10240 in 26.6 form; with 128 pixels per em at size 16 it becomes 20.
  float UnitsToCanvas(int face, float fontSize) const {
    if (face == kEmoji) return emojiPpem > 0 ? fontSize / (emojiPpem * 64.0f) : 0;
    return fontSize / static_cast<float>(faces[face]->units_per_EM);
  }

  // The text face wins when both have the code point. If neither does, glyph stays 0 with the text
  // face, and callers test for that.
  void Resolve(char32_t cp, FontStyle style, int& face, unsigned& glyph) const {
    face = OutlineIndex(style);
    glyph = faces[face] ? FT_Get_Char_Index(faces[face], cp) : 0;
    if (glyph == 0 && faces[kEmoji]) {
      unsigned g = FT_Get_Char_Index(faces[kEmoji], cp);
      if (g != 0) {
        face = kEmoji;
        glyph = g;
      }
    }
  }

  void Items(std::string_view utf8, float size, FontStyle style, std::vector<Item>& out) const {
    out.clear();
    if (!faces[kRegular]) return;
    for (char32_t cp : DecodeUtf8(utf8)) {
      if (Dropped(cp)) continue;
      Item it{cp, 0, 0, 0, cp == ' ' || cp == '\t', cp == '\n'};
      if (it.newline) {
        it.face = OutlineIndex(style);
        out.push_back(it);
        continue;
      }
      Resolve(cp == '\t' ? U' ' : cp, style, it.face, it.glyph);
      it.advance = AdvanceOf(it.face, it.glyph) * UnitsToCanvas(it.face, size);
      if (cp == '\t') it.advance *= 4;
      if (!out.empty()) {
        const Item& prev = out.back();
        FT_Face f = faces[it.face];
        // Glyph indices mean something only within their own face, so pairs that cross faces, or
        // follow a newline, get no kerning.
        if (prev.face == it.face && it.face != kEmoji && !prev.newline && FT_HAS_KERNING(f)) {
          FT_Vector k;
          if (FT_Get_Kerning(f, prev.glyph, it.glyph, FT_KERNING_UNSCALED, &k) == 0)
            it.advance += k.x * UnitsToCanvas(it.face, size);
        }
      }
      out.push_back(it);
    }
  }

  // Greedy breaking: at newlines always; with a positive width at the last space that keeps the
  // line inside it, or inside a word that does not fit on a line of its own.
  static void Break(const std::vector<Item>& items, float maxWidth, std::vector<LineSpan>& lines) {
    lines.clear();
    size_t begin = 0;
    while (begin <= items.size()) {
      float width = 0;
      size_t i = begin, breakAt = SIZE_MAX;
      bool forced = false;
      for (; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.newline) {
          forced = true;
          break;
        }
        if (it.space) {
          breakAt = i;
        }
        // Spaces may hang past the edge, and the first item is accepted even when too wide, so
        // every line advances. With advances of 10 and a width of 35, "ab cd" overflows at 'c' (30
        // + 10); the line ends at the space with width 20 and the next starts at 'c'.
        if (maxWidth > 0 && !it.space && width + it.advance > maxWidth + 1e-3f && i > begin) {
          break;
        }
        width += it.advance;
      }
      if (i >= items.size() || forced) {
        lines.push_back({begin, i, TrimmedWidth(items, begin, i)});
        if (i >= items.size()) break;
        begin = i + 1;  // past the newline
        // A trailing newline opens one more, empty line, so "a\n" is two lines tall.
        if (begin == items.size()) {
          lines.push_back({begin, begin, 0});
          break;
        }
        continue;
      }
      // Overflow at item i.
      if (breakAt != SIZE_MAX && breakAt > begin) {
        lines.push_back({begin, breakAt, TrimmedWidth(items, begin, breakAt)});
        begin = breakAt;
      } else {
        lines.push_back({begin, i, TrimmedWidth(items, begin, i)});
        begin = i;
      }
      while (begin < items.size() && items[begin].space) ++begin;  // spaces at a wrap vanish
      if (begin == items.size()) break;
    }
    if (lines.empty()) lines.push_back({0, 0, 0});
  }

  static float TrimmedWidth(const std::vector<Item>& items, size_t b, size_t e) {
    while (e > b && items[e - 1].space) --e;
    float w = 0;
    for (size_t i = b; i < e; ++i) w += items[i].advance;
    return w;
  }

  // Font units scaled to the size: a height of 2400 in a 2048-unit em at size 16 gives 18.75.
  float LineHeight(float size, FontStyle style) const {
    FT_Face f = Outline(style);
    if (!f) return 0;
    return f->height * size / static_cast<float>(f->units_per_EM);
  }

  Vec2 Extent(const std::vector<LineSpan>& lines, float size, FontStyle style) const {
    float w = 0;
    for (const LineSpan& l : lines) w = std::max(w, l.width);
    return {w, lines.size() * LineHeight(size, style)};
  }

  // Returns null when there is nothing usable. A blank glyph returns an entry with a zero-width
  // region, which callers must test for.
  const CachedGlyph* Raster(int face, unsigned glyph, int pixelSize, GlyphAtlas& atlas) {
    // The strike has one size, so all drawn sizes of an emoji share one cache entry.
    if (face == kEmoji) pixelSize = 0;
    uint64_t key = (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(pixelSize) << 32) | glyph;
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second.ok ? &found->second : nullptr;
    CachedGlyph& c = glyphs[key];
    FT_Face f = faces[face];
    FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_NO_HINTING;
    if (face == kEmoji) {
      flags = FT_LOAD_RENDER | FT_LOAD_COLOR;
    } else if (currentPixelSize[face] != pixelSize) {
      FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
      currentPixelSize[face] = pixelSize;
    }
    if (FT_Load_Glyph(f, glyph, flags) != 0) return nullptr;
    const FT_Bitmap& bm = f->glyph->bitmap;
    c.left = f->glyph->bitmap_left;
    c.top = f->glyph->bitmap_top;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w == 0 || h == 0) {
      c.ok = true;  // a blank glyph (space): nothing to draw
      return &c;
    }
    if (!atlas.Allocate(w, h, c.region)) {
      log.Warning("TextShaper: the glyph atlas is full; a glyph is not drawn");
      return nullptr;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by pitch, since FreeType may pad them beyond the pixel width.
      const unsigned char* row = bm.buffer + y * bm.pitch;
      for (int x = 0; x < w; ++x) {
        uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
          uint8_t b = row[x * 4], g = row[x * 4 + 1], r = row[x * 4 + 2], a = row[x * 4 + 3];
          // FreeType's BGRA is premultiplied, while the atlas holds straight alpha: 64 at alpha
          // 128 becomes 127. Alpha 0 would divide by zero and gives 0.
          auto straight = [a](uint8_t v) { return a ? static_cast<uint8_t>(std::min(255, v * 255 / a)) : uint8_t{0}; };
          px[0] = straight(r), px[1] = straight(g), px[2] = straight(b), px[3] = a;
        } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          px[0] = px[1] = px[2] = 255;
          // One bit per pixel, highest bit first: x = 10 reads byte 1 with mask 0x20.
          px[3] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else {
          px[0] = px[1] = px[2] = 255;
          px[3] = row[x];
        }
      }
    }
    atlas.Write(c.region, rgba.data(), w * 4);
    c.ok = true;
    return &c;
  }
};

TextShaper::TextShaper(Log& log, const FontFiles& files) : impl_(std::make_unique<Impl>(log)) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    log.Error("TextShaper: FreeType could not start; text measures as empty");
    return;
  }
  const std::string* paths[kFaceCount] = {&files.regular, &files.bold, &files.emoji};
  for (int i = 0; i < kFaceCount; ++i) {
    if (FT_New_Face(impl_->library, paths[i]->c_str(), 0, &impl_->faces[i]) != 0) {
      impl_->faces[i] = nullptr;
      log.Error("TextShaper: cannot open the font " + *paths[i]);
    }
  }
  if (FT_Face e = impl_->faces[kEmoji]) {
    // The strike must be selected before any emoji is loaded, as its advances and bitmaps come at
    // the selected size. y_ppem is in 26.6 form, hence the division by 64.
    if (e->num_fixed_sizes > 0 && FT_Select_Size(e, impl_->emojiStrike) == 0) {
      impl_->emojiPpem = e->available_sizes[impl_->emojiStrike].y_ppem / 64.0f;
    } else if (FT_IS_SCALABLE(e)) {
      FT_Set_Pixel_Sizes(e, 0, 64);
      impl_->emojiPpem = 64;
    }
  }
}

TextShaper::~TextShaper() = default;

bool TextShaper::ok() const { return impl_->faces[kRegular] != nullptr; }

float TextShaper::LineHeight(float fontSize, FontStyle style) const { return impl_->LineHeight(fontSize, style); }

float TextShaper::Advance(char32_t cp, float fontSize, FontStyle style) const {
  int face;
  unsigned glyph;
  if (!ok()) return 0;
  impl_->Resolve(cp, style, face, glyph);
  if (glyph == 0) return 0;
  return impl_->AdvanceOf(face, glyph) * impl_->UnitsToCanvas(face, fontSize);
}

// Empty text still counts as one line, so its height is one line height. The atlas is not touched.
Vec2 TextShaper::Measure(std::string_view utf8, float fontSize, FontStyle style, float wrapWidth) const {
  std::vector<Item> items;
  std::vector<LineSpan> lines;
  impl_->Items(utf8, fontSize, style, items);
  Impl::Break(items, wrapWidth, lines);
  return impl_->Extent(lines, fontSize, style);
}

// Binary search over whole sizes, repeating the line breaking for each one tried. When even the
// smallest size overflows, that size is returned.
float TextShaper::FitSize(std::string_view utf8, const TextSettings& s, Vec2 box) const {
  if (!s.bestFit) return s.fontSize;
  int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize);
  std::vector<Item> items;
  std::vector<LineSpan> lines;
  auto fits = [&](int size) {
    impl_->Items(utf8, static_cast<float>(size), s.style, items);
    Impl::Break(items, s.wrap ? box.x : 0, lines);
    Vec2 e = impl_->Extent(lines, static_cast<float>(size), s.style);
    return e.x <= box.x + 1e-3f && e.y <= box.y + 1e-3f;
  };
  if (!fits(lo)) return static_cast<float>(lo);
  while (lo < hi) {
    // Rounds up so that the range shrinks: with lo 10 and hi 11, mid is 11, and either lo becomes
    // 11 or hi becomes 10. Rounding down would retry 10 forever.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid; else hi = mid - 1;
  }
  return static_cast<float>(lo);
}

void TextShaper::Layout(std::string_view utf8, const TextSettings& s, Vec2 box, float pixelsPerUnit,
                        ShapedText& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.fontSize = FitSize(utf8, s, box);
  out.extent = {};
  if (!ok()) return;
  const float size = out.fontSize;
  std::vector<Item> items;
  std::vector<LineSpan> lines;
  impl_->Items(utf8, size, s.style, items);
  Impl::Break(items, s.wrap ? box.x : 0, lines);
  out.extent = impl_->Extent(lines, size, s.style);

  FT_Face outline = impl_->Outline(s.style);
  const float lineHeight = impl_->LineHeight(size, s.style);
  const float ascender = outline->ascender * size / static_cast<float>(outline->units_per_EM);
  const Vec2 align = AnchorFraction(s.alignment);
  // Y points up, so this is the upper edge of the text block. For a box 100 high and text 40 high
  // it is 100 for upper, 70 for middle and 40 for lower anchors.
  const float top = box.y - (box.y - out.extent.y) * (1 - align.y);
  const float scale = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  const int pixelSize = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 512);

  for (size_t li = 0; li < lines.size(); ++li) {
    const LineSpan& l = lines[li];
    TextLine line{static_cast<int>(out.glyphs.size()), 0, l.width};
    float penX = (box.x - l.width) * align.x;
    const float baseline = top - ascender - li * lineHeight;
    for (size_t i = l.begin; i < l.end; ++i) {
      const Item& it = items[i];
      if (it.newline) continue;
      float penHere = penX;
      penX += it.advance;
      // Spaces and code points without a glyph have already moved the pen, so they leave a gap but
      // no quad.
      if (it.space || it.glyph == 0) continue;
      const Impl::CachedGlyph* g = impl_->Raster(it.face, it.glyph, pixelSize, atlas_);
      if (!g || g->region.width == 0) continue;
      // Pixels of this bitmap per canvas unit: the drawn size for text, the strike for emoji.
      float k = it.face == kEmoji ? impl_->emojiPpem / size : scale;
      if (k <= 0) continue;
      GlyphQuad q;
      // Bearings and sizes are in bitmap pixels, and dividing by k gives canvas units. A 136-pixel
      // emoji with 128 pixels per em at size 32 has k = 4 and is 34 units wide.
      q.quad = Rect(penHere + g->left / k, baseline + (g->top - g->region.height) / k, g->region.width / k,
                    g->region.height / k);
      q.atlas = g->region;
      q.color = it.face == kEmoji;
      out.glyphs.push_back(q);
      ++line.glyphCount;
    }
    out.lines.push_back(line);
  }
}

// The first code point that is not dropped decides the result; later ones are not tried.
bool TextShaper::EmojiGlyph(std::string_view utf8, AtlasRegion& out, Vec2& aspectSize) {
  if (!impl_->faces[kEmoji]) return false;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (Dropped(cp)) continue;
    unsigned g = FT_Get_Char_Index(impl_->faces[kEmoji], cp);
    if (g == 0) return false;
    const Impl::CachedGlyph* c = impl_->Raster(kEmoji, g, 0, atlas_);
    if (!c || c->region.width == 0) return false;
    out = c->region;
    aspectSize = {static_cast<float>(c->region.width), static_cast<float>(c->region.height)};
    return true;
  }
  return false;
}

}  // namespace isle

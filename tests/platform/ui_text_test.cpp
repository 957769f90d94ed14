/*
 * Checks text measuring, wrapping, glyph rasterising and alignment, first on a bare TextShaper and
 * at the end through a Text component on a canvas. Measure supplies most expected widths and
 * LineHeight the expected heights, so the tests mainly compare the shaper's methods with each
 * other instead of with fixed font metrics. Layout fills a ShapedText with lines and glyphs, and
 * each glyph names the atlas region that holds its pixels. Positions have y growing upwards.
 */
#include "ui_fixture.h"

namespace isle::test {
namespace {

class TextShaperTest : public ::testing::Test {
 protected:
  TextShaperTest() : shaper(log) { log.SetCapture(true); }
  // Declared before the shaper because members are built in this order and the shaper's
  // constructor takes the log.
  Log log;
  TextShaper shaper;
};

TEST_F(TextShaperTest, WidthGrowsLinearlyWithTheFontSize) {
  ASSERT_TRUE(shaper.ok());
  const float w20 = shaper.Measure("Hello, island", 20).x;
  const float w40 = shaper.Measure("Hello, island", 40).x;
  EXPECT_GT(w20, 20 * 5) << "thirteen characters are wider than five ems";
  EXPECT_NEAR(w40, 2 * w20, 1e-3f);
  EXPECT_GT(shaper.Measure("Hello, island", 20, FontStyle::Bold).x, w20) << "bold is wider";
  EXPECT_GT(shaper.Measure("WWW", 20).x, shaper.Measure("iii", 20).x);
  EXPECT_NEAR(shaper.Measure("", 20).x, 0, 1e-6f);
}

TEST_F(TextShaperTest, WrappingBreaksAtSpacesWithinTheBoxWidth) {
  const float size = 20;
  const float lineHeight = shaper.LineHeight(size);
  const float twoWords = shaper.Measure("one two", size).x;
  // A width of 0 sets no limit, so just a newline splits the text, and a trailing newline still
  // opens a second, empty line. With twoWords - 1 even "one two" is too wide and each of the four
  // words gets a line. A single word wider than the box is broken between letters: "wordword" in
  // about the width of "word" gives two lines.
  struct Case {
    const char* text;
    float width;
    int lines;
  } cases[] = {
      {"one two three four", 0, 1},
      {"one two one two", twoWords + 1, 2},
      {"one two three four", twoWords + 1, 3},
      {"one two three four", twoWords - 1, 4},
      {"one\ntwo", 0, 2},
      {"one\n", 0, 2},
      {"wordword", shaper.Measure("word", size).x + 0.5f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
    Vec2 e = shaper.Measure(c.text, size, FontStyle::Normal, c.width);
    EXPECT_NEAR(e.y, c.lines * lineHeight, 1e-3f);
    if (c.width > 0) {
      EXPECT_LE(e.x, c.width);
    }
  }
  ShapedText shaped;
  TextSettings s;
  s.fontSize = size;
  shaper.Layout("one two one two", s, {twoWords + 1, 200}, 1, shaped);
  ASSERT_EQ(shaped.lines.size(), 2u);
  EXPECT_EQ(shaped.lines[0].glyphCount, 6) << "\"one two\" draws six glyphs (the space none)";
  // The space at which the line breaks adds nothing to its width.
  EXPECT_NEAR(shaped.lines[0].width, twoWords, 1e-3f);
}

TEST_F(TextShaperTest, EmojiHaveAdvancesAndColourGlyphs) {
  const float tree = shaper.Advance(U'\U0001F332', 32);
  EXPECT_GT(tree, 16) << "an emoji is about an em wide";
  EXPECT_LT(tree, 64);
  EXPECT_GT(shaper.Measure("Wood \U0001FAB5", 32).x, shaper.Measure("Wood ", 32).x);

  // Read just before Layout, so that the growth checked below comes from that call and not from
  // the measuring above.
  const uint64_t before = shaper.atlas().version();
  ShapedText shaped;
  TextSettings s;
  s.fontSize = 32;
  shaper.Layout("A\U0001F332", s, {200, 100}, 2, shaped);
  ASSERT_EQ(shaped.glyphs.size(), 2u);
  EXPECT_FALSE(shaped.glyphs[0].color);
  EXPECT_TRUE(shaped.glyphs[1].color);
  EXPECT_GT(shaped.glyphs[1].quad.width, 16);
  EXPECT_GT(shaper.atlas().version(), before) << "new glyphs are added to the atlas";
  EXPECT_TRUE(shaper.atlas().dirty());

  // The emoji's pixels are colour, the letter's are white coverage.
  const auto& px = shaper.atlas().pixels();
  // Pixels lie row by row with four bytes each, the last one being coverage. In an atlas 512 wide,
  // pixel (1, 0) of a region at (3, 2) would start at byte (2 * 512 + 4) * 4 = 4112.
  auto at = [&](const AtlasRegion& r, int x, int y) { return &px[((r.y + y) * shaper.atlas().width() + r.x + x) * 4]; };
  const AtlasRegion& letter = shaped.glyphs[0].atlas;
  bool letterInked = false;
  for (int y = 0; y < letter.height; ++y)
    for (int x = 0; x < letter.width; ++x) {
      const uint8_t* p = at(letter, x, y);
      EXPECT_EQ(p[0], 255);
      letterInked = letterInked || p[3] > 200;
    }
  EXPECT_TRUE(letterInked);
  const AtlasRegion& icon = shaped.glyphs[1].atlas;
  const uint8_t* mid = at(icon, icon.width / 2, icon.height / 2);
  EXPECT_GT(mid[3], 0);
  EXPECT_FALSE(mid[0] == mid[1] && mid[1] == mid[2]) << "a tree is not grey";

  AtlasRegion again;
  Vec2 aspect;
  ASSERT_TRUE(shaper.EmojiGlyph("\U0001F332", again, aspect));
  EXPECT_EQ(again.x, icon.x) << "glyphs are rasterised once";
  EXPECT_FALSE(shaper.EmojiGlyph("x", again, aspect));
}

TEST_F(TextShaperTest, AlignmentAndBestFit) {
  TextSettings s;
  s.fontSize = 20;
  s.alignment = TextAnchor::LowerRight;
  ShapedText shaped;
  shaper.Layout("Hi", s, {300, 100}, 1, shaped);
  ASSERT_EQ(shaped.glyphs.size(), 2u);
  EXPECT_NEAR(shaped.glyphs[1].quad.xMax(), 300, 3) << "the last glyph ends at the right edge";
  EXPECT_LT(shaped.glyphs[0].quad.yMin(), shaper.LineHeight(20)) << "the line sits at the bottom";

  s.bestFit = true;
  s.minSize = 8;
  s.maxSize = 60;
  const Vec2 box{100, 30};
  // The text wraps at the box's width, so height decides: the result must fit 30 units, and one
  // unit more must not.
  float fit = shaper.FitSize("Gold and gems", s, box);
  EXPECT_GE(fit, 8);
  EXPECT_LT(fit, 60);
  Vec2 e = shaper.Measure("Gold and gems", fit, FontStyle::Normal, box.x);
  EXPECT_LE(e.y, box.y);
  EXPECT_GT(shaper.Measure("Gold and gems", fit + 1, FontStyle::Normal, box.x).y, box.y) << "the largest that fits";
}

TEST(TextShaperFonts, AMissingFontIsReportedAndMeasuresEmpty) {
  Log log;
  log.SetCapture(true);
  log.SetQuiet(true);
  FontFiles files;
  files.regular = "/nonexistent/font.ttf";
  TextShaper shaper(log, files);
  EXPECT_FALSE(shaper.ok());
  EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
  EXPECT_EQ(shaper.Measure("abc", 20).x, 0);
}

TEST_F(UITest, TextComponentPreferredSizesAndGlyphsFollowItsRectangle) {
  RectTransform& rt = Make("Label", {0.5f, 0.5f}, {120, 200});
  Text& text = rt.gameObject().AddComponent<Text>();
  text.text = "Build the sawmill";
  text.fontSize = 24;
  TextShaper& shaper = ui.text();
  EXPECT_NEAR(text.preferredWidth(), shaper.Measure(text.text, 24).x, 1e-4f);
  // The preferred height counts the lines wrapped at the rectangle's 120 units, while the
  // preferred width above is that of the unwrapped text. Rounding removes float error from the
  // division.
  const int lines = static_cast<int>(std::lround(text.preferredHeight() / shaper.LineHeight(24)));
  EXPECT_GE(lines, 2) << "wrapped at 120 units";
  EXPECT_EQ(static_cast<int>(text.shaped().lines.size()), lines);

  text.SetText("Go");
  EXPECT_EQ(text.shaped().lines.size(), 1u) << "a new text is shaped again";
  ui.SetScreen({1440, 2560, 320});
  const float unitsWidth = text.shaped().glyphs[0].quad.width;
  EXPECT_GT(unitsWidth, 0);
  EXPECT_NEAR(text.shaped().lines[0].width, shaper.Measure("Go", 24).x, 1e-3f)
      << "layout in canvas units does not depend on the screen";
}

}  // namespace
}  // namespace isle::test

// Bitmap fonts: text layout with '|' and '~', colours, widths, hit testing, the ".fnt" round
// trip, refusal of missing and truncated files, and the generated font set.
#include "gfx/gfx_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/gfx_bob.h"
#include "gfx_sprites/test_surface.h"
#include "sys/sys_file.h"

namespace {

// A font of height 12 (line height 16), extra advance 1, space advance 6, with glyphs
// A (3 wide, colour 1), B (4 wide, colour 2) and C (5 wide, colour 3), each 12 rows tall
// with its first row transparent, so a glyph's top edge shows where it was drawn.
class SmallFont : public ::testing::Test {
 protected:
  void SetUp() override {
    font.Init(12, 1, 6);
    AddGlyph('A', 3, 1);
    AddGlyph('B', 4, 2);
    AddGlyph('C', 5, 3);
  }
  void AddGlyph(char code, uint16_t w, uint8_t colour) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * 12, colour);
    for (int c = 0; c < w; ++c) pixels[c] = 0;
    GFX_BOB glyph;
    glyph.Create(w, 12, pixels.data());
    glyph.xOffset = 40;  // SetGlyph keeps size and pixels only
    ASSERT_EQ(font.SetGlyph(static_cast<uint8_t>(code), &glyph), 1);
  }
  // The colours of row y from x0 on, one per column.
  static std::vector<int> Row(const TestSurface& target, int y, int x0, int count) {
    std::vector<int> row;
    for (int x = x0; x < x0 + count; ++x) row.push_back(target.At(x, y));
    return row;
  }
  GFX_FONT font;
};

TEST_F(SmallFont, GlyphsAdvanceByWidthPlusExtraAndBlanksBySpace) {
  TestSurface target(40, 20);
  font.DrawText(target.Get(), 2, 0, "A B");
  // A at 2..4, +1 extra, blank +6 (no extra) -> B at 12..15
  EXPECT_EQ(Row(target, 1, 2, 14), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2}));
  EXPECT_EQ(target.At(2, 0), 0);
}

TEST_F(SmallFont, TildeDrawsTheNextGlyphInTheAlternateColour) {
  TestSurface target(40, 20);
  font.DrawTextColoured(target.Get(), 0, 0, "A~BC", 0, 7, 0);
  // A own colour at 0..2, B in 7 at 4..7, C own colour at 9..13
  EXPECT_EQ(Row(target, 5, 0, 14), (std::vector<int>{1, 1, 1, 0, 7, 7, 7, 7, 0, 3, 3, 3, 3, 3}));

  // A '~' before bytes without glyphs waits for the next drawn glyph.
  TestSurface waiting(40, 20);
  font.DrawTextColoured(waiting.Get(), 0, 0, "~xA", 0, 7, 0);
  EXPECT_EQ(waiting.At(1, 5), 7);  // x has no glyph but its extra advance moves A by 1

  TestSurface single(40, 20);
  font.DrawTextInColour(single.Get(), 0, 0, "A~BC", 9);
  EXPECT_EQ(Row(single, 5, 0, 14), (std::vector<int>{9, 9, 9, 0, 9, 9, 9, 9, 0, 9, 9, 9, 9, 9}));
}

TEST_F(SmallFont, NewLineMovesDownByFourThirdsOfTheHeight) {
  EXPECT_EQ(font.LineHeight(), 16);
  TestSurface target(40, 40);
  font.DrawText(target.Get(), 5, 2, "AB|C");
  EXPECT_EQ(target.At(5, 3), 1);   // first line starts at y 2 (row 0 of a glyph is empty)
  EXPECT_EQ(target.At(5, 19), 3);  // C back at x 5, 16 rows lower
  EXPECT_EQ(target.At(5, 18), 0);

  TestSurface stopped(40, 40);
  font.DrawTextColoured(stopped.Get(), 5, 2, "AB|C", 0, 0, 1);
  EXPECT_EQ(stopped.At(5, 3), 1);
  EXPECT_EQ(stopped.At(5, 19), 0);
}

TEST_F(SmallFont, DrawingIsClippedToTheSurface) {
  TestSurface target(10, 8);
  font.DrawText(target.Get(), -2, -3, "CCC|BBB|AAA");
  EXPECT_TRUE(target.GuardsIntact());
  EXPECT_EQ(target.At(0, 0), 3);
}

TEST_F(SmallFont, WidthsAndAdvances) {
  struct Case {
    const char* text;
    int width;
  } cases[] = {
      {"", 0},
      {"A", 4},        // glyph width + extra
      {"A B", 4 + 6 + 5},
      {"A~B", 4 + 5},  // '~' counts nothing
      {"AxB", 4 + 1 + 5},  // a byte without a glyph still counts the extra advance
      {"AB|CCCC", 4 + 5},  // only up to the first new line
  };
  for (const Case& c : cases) EXPECT_EQ(font.TextWidth(c.text), c.width) << c.text;
  EXPECT_EQ(font.CharAdvance(' '), 6);
  EXPECT_EQ(font.CharAdvance('C'), 5);
  EXPECT_EQ(font.CharAdvance('x'), 0);
}

TEST_F(SmallFont, IndexAtXFindsTheCharacterUnderAnOffset) {
  struct Case {
    int x;
    const char* text;
    int index;
  } cases[] = {
      {0, "ABC", 0},    {3, "ABC", 0},     {4, "ABC", 1},  {8, "ABC", 1}, {9, "ABC", 2},
      {14, "ABC", 2},   {15, "ABC", 0xFFFF}, {100, "A", 0xFFFF},
      {50, "AB|C", 3},  // at a new line: its index + 1
      {-1, "A", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(font.IndexAtX(c.x, c.text), c.index) << c.x << " " << c.text;
}

TEST_F(SmallFont, SetGlyphReplacesAndRefusesEmptySprites) {
  GFX_BOB nothing;
  EXPECT_EQ(font.SetGlyph('A', &nothing), 0);
  EXPECT_EQ(font.glyphs['A'], nullptr);
  ASSERT_NE(font.glyphs['B'], nullptr);
  EXPECT_EQ(font.glyphs['B']->xOffset, 0);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int WriteFont(const GFX_FONT& font, const std::string& path) {
  SYS_FILE file;
  if (!file.Open(path.c_str()) || !file.Rewrite()) return 0;
  return font.Write(&file);
}

TEST_F(SmallFont, FileRoundTripIsByteIdentical) {
  TempDirectory dir("fnt");
  ASSERT_EQ(WriteFont(font, dir.File("a.fnt")), 1);
  const std::vector<uint8_t> bytes = ReadBytes(dir.File("a.fnt"));
  ASSERT_EQ(bytes.size(), 264 + 3 * 12 + (3 + 4 + 5) * 12);
  EXPECT_EQ(bytes[8 + 'A'], 1);
  EXPECT_EQ(bytes[8 + 'D'], 0);

  GFX_FONT loaded;
  ASSERT_EQ(loaded.LoadFile(dir.File("a.fnt").c_str()), 1);
  EXPECT_EQ(loaded.height, 12);
  EXPECT_EQ(loaded.extraAdvance, 1);
  EXPECT_EQ(loaded.spaceAdvance, 6);
  EXPECT_EQ(loaded.TextWidth("A B"), font.TextWidth("A B"));
  ASSERT_EQ(WriteFont(loaded, dir.File("b.fnt")), 1);
  EXPECT_EQ(ReadBytes(dir.File("b.fnt")), bytes);
}

TEST_F(SmallFont, OnlyPresenceValueOneMeansAGlyph) {
  TempDirectory dir("fnt");
  ASSERT_EQ(WriteFont(font, dir.File("a.fnt")), 1);
  std::vector<uint8_t> bytes = ReadBytes(dir.File("a.fnt"));
  bytes[8 + 'Z'] = 2;  // not a glyph: no record follows for it
  WriteBytes(dir.File("b.fnt"), bytes);
  GFX_FONT loaded;
  ASSERT_EQ(loaded.LoadFile(dir.File("b.fnt").c_str()), 1);
  EXPECT_EQ(loaded.glyphs['Z'], nullptr);
  EXPECT_NE(loaded.glyphs['C'], nullptr);
}

TEST_F(SmallFont, MissingAndTruncatedFilesAreRefused) {
  TempDirectory dir("fnt");
  GFX_FONT loaded;
  EXPECT_EQ(loaded.LoadFile(dir.File("absent.fnt").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("absent.fnt")));

  ASSERT_EQ(WriteFont(font, dir.File("a.fnt")), 1);
  const std::vector<uint8_t> whole = ReadBytes(dir.File("a.fnt"));
  for (size_t length = 0; length < whole.size(); length += (length < 300 ? 1 : 7)) {
    WriteBytes(dir.File("cut.fnt"), std::vector<uint8_t>(whole.begin(), whole.begin() + length));
    ASSERT_EQ(loaded.LoadFile(dir.File("cut.fnt").c_str()), 0) << length;
    for (const GFX_BOB* glyph : loaded.glyphs) ASSERT_EQ(glyph, nullptr);
  }
  WriteBytes(dir.File("cut.fnt"), std::vector<uint8_t>(whole.begin(), whole.end() - 1));
  EXPECT_EQ(loaded.LoadFile(dir.File("cut.fnt").c_str()), 0);
}

TEST_F(SmallFont, AdvancesAndGlyphOffsetsBeyondTheLimitsAreRefused) {
  TempDirectory dir("fnt");
  ASSERT_EQ(WriteFont(font, dir.File("a.fnt")), 1);
  const std::vector<uint8_t> whole = ReadBytes(dir.File("a.fnt"));
  const size_t firstGlyph = 264;  // the record of 'A': its x offset at +4
  const struct {
    const char* what;
    size_t offset;
    int32_t value;
    bool accepted;
  } cases[] = {
      {"extra advance at the limit", 4, FONT_ADVANCE_LIMIT, true},
      {"negative extra advance at the limit", 4, -FONT_ADVANCE_LIMIT, true},
      {"extra advance past the limit", 4, FONT_ADVANCE_LIMIT + 1, false},
      {"most negative extra advance", 4, INT32_MIN, false},
      {"glyph x offset past the limit", firstGlyph + 4, SPRITE_OFFSET_LIMIT + 1, false},
      {"glyph y offset past the limit", firstGlyph + 8, -SPRITE_OFFSET_LIMIT - 1, false},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = whole;
    std::memcpy(&bytes[c.offset], &c.value, sizeof c.value);
    WriteBytes(dir.File("b.fnt"), bytes);
    GFX_FONT loaded;
    EXPECT_EQ(loaded.LoadFile(dir.File("b.fnt").c_str()), c.accepted ? 1 : 0) << c.what;
    EXPECT_EQ(loaded.glyphs['A'] != nullptr, c.accepted) << c.what;
  }
  font.extraAdvance = FONT_ADVANCE_LIMIT + 1;
  EXPECT_EQ(WriteFont(font, dir.File("c.fnt")), 0) << "a font no reader takes is not written";
}

// A font made in code may hold any advance: the pen and the widths never overflow.
TEST_F(SmallFont, ExtremeAdvancesKeepThePenAndWidthsDefined) {
  font.extraAdvance = INT32_MAX;
  // 16-bit sum as the width is counted: 3 + 4 + 2 x (2^31 - 1) = 2^32 + 5, which is 5.
  EXPECT_EQ(font.TextWidth("AB"), 5);
  EXPECT_EQ(font.IndexAtX(100, "AB"), 0) << "the first glyph already reaches past x";
  TestSurface target(40, 20);
  font.DrawText(target.Get(), 2, 0, "ABC|A");
  EXPECT_EQ(Row(target, 1, 0, 6), (std::vector<int>{0, 0, 1, 1, 1, 0})) << "A at the pen, B and C far off";
  EXPECT_EQ(Row(target, 17, 0, 6), (std::vector<int>{0, 0, 1, 1, 1, 0})) << "the next line starts at x again";
  font.extraAdvance = INT32_MIN;
  font.DrawText(target.Get(), INT32_MAX, 0, "ABC");
  EXPECT_TRUE(target.GuardsIntact());
  font.DrawText(target.Get(), 0, INT32_MAX - 20, "A||A");  // lines past the 32-bit range
  EXPECT_TRUE(target.GuardsIntact());
}

// The ten fonts of the sample data: present, complete for the texts the game shows, and
// consistent with their own metrics.
TEST(GeneratedFonts, AllTenLoadWithPrintableGlyphs) {
  const char* names[] = {"game", "mini", "antiqua", "outline", "grey", "metal", "maina", "mainb", "won", "briefing"};
  for (const char* name : names) {
    const std::string path = std::string("data\\gfx\\fonts\\") + name + ".fnt";
    GFX_FONT font;
    ASSERT_EQ(font.LoadFile(path.c_str()), 1) << path;
    EXPECT_GE(font.height, 7) << name;
    EXPECT_GT(font.spaceAdvance, 0) << name;
    for (int code = 33; code < 127; ++code) {
      if (code == '|' || code == '~') {
        EXPECT_EQ(font.glyphs[code], nullptr) << name << " " << code;  // control characters
        continue;
      }
      const GFX_BOB* glyph = font.glyphs[code];
      ASSERT_NE(glyph, nullptr) << name << " " << static_cast<char>(code);
      EXPECT_GT(glyph->width, 0);
      EXPECT_EQ(glyph->height, font.height) << name << " " << static_cast<char>(code);
      int inked = 0;
      for (int i = 0; i < glyph->width * glyph->height; ++i) inked += glyph->pixels[i] != 0;
      EXPECT_GT(inked, 0) << name << " " << static_cast<char>(code);
    }
    EXPECT_EQ(font.glyphs[' '], nullptr);
    EXPECT_GT(font.TextWidth("Wood"), font.TextWidth("ill")) << name;
  }
}

// Regions of 8-connected non-transparent pixels of a glyph.
int GlyphRegions(const GFX_BOB& glyph) {
  const int w = glyph.width, h = glyph.height;
  std::vector<bool> seen(static_cast<size_t>(w) * h, false);
  int regions = 0;
  for (int start = 0; start < w * h; ++start) {
    if (!glyph.pixels[start] || seen[start]) continue;
    ++regions;
    std::vector<int> open{start};
    seen[start] = true;
    while (!open.empty()) {
      const int at = open.back();
      open.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = at % w + dx, y = at / w + dy;
          if (x < 0 || y < 0 || x >= w || y >= h || !glyph.pixels[y * w + x] || seen[y * w + x]) continue;
          seen[y * w + x] = true;
          open.push_back(y * w + x);
        }
    }
  }
  return regions;
}

// The dots of i and j, diaereses and accents stay apart from the letter, in every font whose
// glyphs are plain ink (the fonts with a shadow or outline join them on purpose).
TEST(GeneratedFonts, LettersKeepTheirMarks) {
  const char* plain[] = {"game", "mini", "mainb", "briefing"};
  const std::pair<uint8_t, int> marks[] = {{'i', 2}, {'j', 2}, {0xC4, 3}, {0xD6, 3}, {0xE4, 3}, {0xF6, 3},
                                           {0xFC, 3}, {0xE9, 2}, {0xC9, 2}, {'!', 2}, {':', 2}, {'?', 2}};
  for (const char* name : plain) {
    GFX_FONT font;
    ASSERT_EQ(font.LoadFile((std::string("data\\gfx\\fonts\\") + name + ".fnt").c_str()), 1) << name;
    for (auto [code, regions] : marks) {
      ASSERT_NE(font.glyphs[code], nullptr) << name << " " << +code;
      EXPECT_EQ(GlyphRegions(*font.glyphs[code]), regions) << name << " glyph " << +code;
    }
  }
}

}  // namespace

// The generated sample libraries hold every text number the game asks for, and the texts the
// code formats carry exactly the conversions it passes. Runs in the generated game directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/text_library.h"

namespace {

// The printf conversions of a text, in order ("%%" is none), e.g. "sd".
std::string Conversions(const char* text) {
  std::string found;
  for (const char* p = text; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::string("0123456789.-").find(*p) != std::string::npos) ++p;
    if (!*p) break;
    found += *p;
  }
  return found;
}

std::vector<uint16_t> Range(uint16_t first, uint16_t last) {
  std::vector<uint16_t> ids;
  for (uint16_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

void ExpectTexts(const TEXT_LIBRARY& lib, const std::vector<uint16_t>& ids) {
  for (uint16_t id : ids) {
    const char* text = lib.GetText(id);
    ASSERT_NE(text, nullptr) << "text " << id;
    EXPECT_NE(text[0], 0) << "text " << id;
  }
}

TEST(SampleTexts, GameLibraryHoldsEveryTextTheGameUses) {
  TEXT_LIBRARY lib;
  ASSERT_TRUE(lib.LoadFile("data\\misc\\text.lib"));
  ExpectTexts(lib, Range(1, 29));    // house names
  ExpectTexts(lib, Range(40, 66));   // ware names
  ExpectTexts(lib, Range(70, 99));   // unit names up to the descriptions
  ExpectTexts(lib, Range(100, 113)); // citizen descriptions
  ExpectTexts(lib, {160, 161, 162, 164, 165, 166, 167, 168, 170, 172, 173});
  ExpectTexts(lib, Range(174, 192));
  ExpectTexts(lib, {194, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 209});
  ExpectTexts(lib, {210, 211, 212, 213, 214, 215, 218, 219, 225, 227, 228, 229, 230, 231, 232, 233, 234, 235});
  ExpectTexts(lib, {237, 238, 240, 241, 242, 243, 245, 246, 247, 248, 249, 251});
  ExpectTexts(lib, Range(252, 262));
  ExpectTexts(lib, Range(266, 280));
  ExpectTexts(lib, Range(283, 302));
  ExpectTexts(lib, Range(479, 482));
  ExpectTexts(lib, Range(500, 510));  // hint chain
  ExpectTexts(lib, Range(540, 543));  // music tracks

  struct Format {
    uint16_t id;
    const char* conversions;
  };
  for (const Format& f : {Format{205, "ddd"}, Format{206, "ddd"}, Format{300, "ss"}, Format{480, "s"},
                          Format{229, ""}, Format{283, ""}, Format{284, ""}, Format{302, ""}}) {
    SCOPED_TRACE(f.id);
    EXPECT_EQ(Conversions(lib.GetText(f.id)), f.conversions);
  }
}

TEST(SampleTexts, MenuLibraryHoldsEveryTextTheMenuUses) {
  TEXT_LIBRARY lib;
  ASSERT_TRUE(lib.LoadFile("data\\misc\\setup.lib"));
  ExpectTexts(lib, {3, 4, 6, 9, 10, 11, 12, 13, 14});
  ExpectTexts(lib, Range(16, 30));
  ExpectTexts(lib, Range(32, 33));
  ExpectTexts(lib, Range(35, 64));
  ExpectTexts(lib, {100, 150});
  ExpectTexts(lib, Range(180, 200));  // briefings of missions 1-20, credits

  struct Format {
    uint16_t id;
    const char* conversions;
  };
  for (const Format& f : {Format{36, "s"}, Format{50, "d"}, Format{51, "d"}, Format{52, "d"}, Format{35, ""}}) {
    SCOPED_TRACE(f.id);
    EXPECT_EQ(Conversions(lib.GetText(f.id)), f.conversions);
  }
}

}  // namespace

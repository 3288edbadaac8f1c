// The formatter for texts read from data files: the placeholders it knows are filled, every
// other '%' stays text, and hostile formats neither read past the values nor overflow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/text_format.h"
#include "text/text_library.h"

namespace {

struct Case {
  const char* format;
  std::string expected;
};

TEST(TextFormat, FillsTheKnownPlaceholders) {
  const Case cases[] = {
      {"Mission %d, %d:%2.2d h", "Mission 3, 1:05 h"},
      {"%i%%", "3%"},
      {"%s: %s", "3: 1"},  // numbers where text is asked for are written in digits
      {"[%5d]", "[    3]"},
      {"[%-3d]", "[3  ]"},
      {"[%03d]", "[003]"},
      {"%u", "3"},
      {"no placeholders", "no placeholders"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, {3, 1, 5}), c.expected) << c.format;
  EXPECT_EQ(FormatText("%s has left the game. (%d)", {"Anna", -12}), "Anna has left the game. (-12)");
  EXPECT_EQ(FormatText("[%.2s|%4s]", {"Anna", "Bo"}), "[An|  Bo]");
  EXPECT_EQ(FormatText("%d", {"text"}), "text");
  EXPECT_EQ(FormatText("%d", {INT64_MIN}), "-9223372036854775808");
  EXPECT_EQ(FormatText("%u", {-1}), "4294967295");
}

TEST(TextFormat, HostileFormatsStayText) {
  const Case cases[] = {
      {"%n%n%n", "%n%n%n"},               // never writes anywhere
      {"%s%s%s%s%s", "A%s%s%s%s"},        // one value: the rest stay text
      {"%99999d", "%99999d"},             // widths of more than two digits are not placeholders
      {"%.99999d", "%.99999d"},
      {"%ld %x %p %f %c", "%ld %x %p %f %c"},
      {"100%", "100%"},                   // unterminated at the end
      {"%", "%"},
      {"%-", "%-"},
      {"%5", "%5"},
      {"%%%", "%%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, {"A"}), c.expected) << c.format;
  EXPECT_EQ(FormatText("%d %d", {}), "%d %d");
  EXPECT_EQ(FormatText(nullptr, {1}), "");
  EXPECT_EQ(FormatText("[%s]", {static_cast<const char*>(nullptr)}), "[]");
  // The largest width allowed is two digits.
  EXPECT_EQ(FormatText("%99d", {1}).size(), 99u);
}

TEST(TextFormat, BufferFormIsCutAndAlwaysTerminated) {
  char out[8];
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(FormatText(out, sizeof out, "%s and %s", {"many", "more"}), 7u);
  EXPECT_STREQ(out, "many an");
  EXPECT_EQ(FormatText(out, 1, "%d", {12}), 0u);
  EXPECT_STREQ(out, "");
  out[0] = 'x';
  EXPECT_EQ(FormatText(out, 0, "%d", {12}), 0u);  // no room: nothing written
  EXPECT_EQ(out[0], 'x');
  EXPECT_EQ(FormatText(nullptr, 8, "%d", {12}), 0u);
}

// Every '%' of the sample libraries is a placeholder the formatter fills (or a "%%"), so no
// text of the game shows a stray format code. Runs in the generated game directory.
TEST(TextFormat, UnderstandsEveryFormatOfTheSampleLibraries) {
  for (const char* name : {"data\\misc\\text.lib", "data\\misc\\setup.lib"}) {
    TEXT_LIBRARY lib;
    ASSERT_TRUE(lib.LoadFile(name)) << name;
    int formats = 0;
    for (uint32_t id = 0; id < lib.Count(); ++id) {
      const char* text = lib.GetText(static_cast<uint16_t>(id));
      if (!text) continue;
      std::string plain;
      for (const char* p = text; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
          ++p;
          continue;
        }
        plain += *p;
      }
      if (plain.find('%') == std::string::npos) continue;
      ++formats;
      EXPECT_EQ(FormatText(plain.c_str(), {"Q", "Q", "Q", "Q"}).find('%'), std::string::npos) << name << " " << id;
    }
    EXPECT_GT(formats, 0) << name;
  }
}

}  // namespace

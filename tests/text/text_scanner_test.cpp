/*
 * Checks how TEXT_SCANNER moves a cursor over a text of given length and copies out numbers,
 * words, file names and lines. Apart from the character class test, each test starts with Init and
 * then looks at the results of the Skip and Read calls, at the copied value or at Cursor(). A read
 * goes on from where the one before it ended, so the order of calls within a test matters. A
 * failed read must leave the caller's value or buffer as it was.
 */
#include "text/text_scanner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(TextScanner, CharacterClassesFollowTheLow7Bits) {
  struct Case {
    unsigned char c;
    bool letter, digit, blank;
  };
  // The rows fix the unusual members of each class: '_' and ':' are letters, '(' is a blank but
  // ')' is not, and 0 and 127 belong to no class.
  const Case cases[] = {
      {'A', true, false, false},  {'z', true, false, false},  {'_', true, false, false},
      {':', true, false, false},  {'0', false, true, false},  {'9', false, true, false},
      {' ', false, false, true},  {'\t', false, false, true}, {1, false, false, true},
      {31, false, false, true},   {'(', false, false, true},  {')', false, false, false},
      {0, false, false, false},   {127, false, false, false}, {'!', false, false, false},
      {'-', false, false, false}, {'.', false, false, false}, {'\\', false, false, false},
      {0xC1, true, false, false},  // 0xC1 - 128 = "A"
      {0xB5, false, true, false},  // 0xB5 - 128 = "5"
      {0xA0, false, false, true},  // 0xA0 - 128 = blank
  };
  for (const Case& k : cases) {
    // Where char is signed, 0xC1 turns into -63 here, so the class functions must cope with
    // negative arguments.
    char c = static_cast<char>(k.c);
    SCOPED_TRACE(int{k.c});
    EXPECT_EQ(TEXT_SCANNER::IsLetter(c), k.letter);
    EXPECT_EQ(TEXT_SCANNER::IsDigit(c), k.digit);
    EXPECT_EQ(TEXT_SCANNER::IsBlank(c), k.blank);
    EXPECT_EQ(TEXT_SCANNER::IsWordChar(c), k.letter || k.digit);
  }
}

TEST(TextScanner, ReadIntSkipsSeparatorsAndTakesTheSign) {
  const char text[] = "x=-12,7";
  TEXT_SCANNER s;
  s.Init(text, static_cast<int32_t>(std::strlen(text)));
  int32_t value = 0;
  ASSERT_TRUE(s.ReadInt(&value));
  EXPECT_EQ(value, -12);
  ASSERT_TRUE(s.ReadInt(&value));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(s.ReadInt(&value));
  EXPECT_EQ(value, 7);
}

TEST(TextScanner, ReadIntCases) {
  struct Case {
    const char* text;
    int32_t length;  // -1: up to the terminator
    int found;
    int32_t value;
  };
  const Case cases[] = {
      {"abc", -1, 0, 0},
      {"  42 ", -1, 1, 42},
      {"a - 5", -1, 1, 5},               // the "-" must stand right before the digits
      {"--3", -1, 1, -3},
      {"4294967297", -1, 1, 1},          // wraps beyond 32 bits
      {"2147483648", -1, 1, INT32_MIN},  // wraps into the negative range
      {"ab\0 9", 5, 0, 0},               // a zero byte ends the text before the length
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    TEXT_SCANNER s;
    // strlen would give 2 for the row with the zero byte inside; its own length of 5 keeps the 9
    // within the range, so the scanner itself has to stop at the zero.
    s.Init(k.text, k.length >= 0 ? k.length : static_cast<int32_t>(std::strlen(k.text)));
    int32_t value = 0;
    EXPECT_EQ(s.ReadInt(&value), k.found);
    // Rows without a number expect 0, the starting value, which shows that a failed read writes
    // nothing.
    EXPECT_EQ(value, k.value);
    if (!k.found) {
      EXPECT_EQ(s.Cursor(), k.text);  // cursor restored
    }
  }
}

TEST(TextScanner, StopsAtTheLengthWithoutATerminator) {
  // The buffer holds "12" followed by digits that lie outside the scanned length.
  const char buffer[] = {'a', 'b', '1', '2', '3'};
  TEXT_SCANNER s;
  // Length 4 ends after the 2; reading one byte more would give 123.
  s.Init(buffer, 4);
  int32_t value = 0;
  ASSERT_TRUE(s.ReadInt(&value));
  EXPECT_EQ(value, 12);
  s.Init(buffer, 2);
  EXPECT_FALSE(s.ReadInt(&value));
  // The '1' sits right behind the two scanned bytes, so finding it would mean reading past the
  // length.
  EXPECT_FALSE(s.SkipToChar('1'));
}

TEST(TextScanner, SignBeforeTheBufferIsNeverRead) {
  // The byte before the scanned buffer is a "-": the scanner must neither look at it nor
  // move there.
  const char text[] = "-5";
  TEXT_SCANNER s;
  s.Init(text + 1, 1);
  int32_t value = 0;
  ASSERT_TRUE(s.SkipToNumber());
  EXPECT_EQ(s.Cursor(), text + 1);
  s.Init(text + 1, 1);
  ASSERT_TRUE(s.ReadInt(&value));
  EXPECT_EQ(value, 5);
}

TEST(TextScanner, KeywordThenFileName) {
  const char text[] = "!SET_MAP data\\maps\\m1.map\r\n";
  TEXT_SCANNER s;
  s.Init(text, static_cast<int32_t>(std::strlen(text)));
  char word[32];
  ASSERT_TRUE(s.SkipToChar('!'));
  ASSERT_TRUE(s.ReadWord(word, sizeof word));
  EXPECT_STREQ(word, "SET_MAP");
  EXPECT_EQ(*s.Cursor(), ' ');
  const char* before = s.Cursor();
  ASSERT_TRUE(s.ReadFileName(word, sizeof word));
  EXPECT_STREQ(word, "data\\maps\\m1.map");
  // ReadWord over the same place stops at the first backslash.
  TEXT_SCANNER again;
  again.Init(before, static_cast<int32_t>(std::strlen(before)));
  ASSERT_TRUE(again.ReadWord(word, sizeof word));
  EXPECT_STREQ(word, "data");
}

TEST(TextScanner, WordEndsAtAnOpeningBracket) {
  const char text[] = "abc(def)";
  TEXT_SCANNER s;
  s.Init(text, static_cast<int32_t>(std::strlen(text)));
  char word[16];
  ASSERT_TRUE(s.ReadWord(word, sizeof word));
  EXPECT_STREQ(word, "abc");
  ASSERT_TRUE(s.ReadWord(word, sizeof word));
  EXPECT_STREQ(word, "def");
  // What is left is ')', which is no word character, so the read fails and the buffer still holds
  // "def".
  EXPECT_FALSE(s.ReadWord(word, sizeof word));
  EXPECT_STREQ(word, "def");
}

TEST(TextScanner, LongWordIsCutToTheBufferAndPassedOver) {
  const char text[] = "ABCDEFGHIJ next";
  TEXT_SCANNER s;
  s.Init(text, static_cast<int32_t>(std::strlen(text)));
  char word[5];
  // With every byte filled, a missing terminator would make the comparison below fail: the 5 bytes
  // must hold four letters and a zero.
  std::memset(word, 'x', sizeof word);
  ASSERT_TRUE(s.ReadWord(word, sizeof word));
  EXPECT_STREQ(word, "ABCD");
  ASSERT_TRUE(s.ReadWord(word, sizeof word));
  EXPECT_STREQ(word, "next");
}

TEST(TextScanner, ReadLineTakesTheRestOfTheLine) {
  const char text[] = "!PLAYER_NAME    Red  Baron\r\n!X 1";
  TEXT_SCANNER s;
  s.Init(text, static_cast<int32_t>(std::strlen(text)));
  char word[32];
  ASSERT_TRUE(s.ReadWord(word, sizeof word));
  ASSERT_TRUE(s.ReadLine(word, sizeof word));
  EXPECT_STREQ(word, "Red  Baron");
  EXPECT_EQ(*s.Cursor(), '\r');
  char small[4];
  TEXT_SCANNER cut;
  cut.Init(text, static_cast<int32_t>(std::strlen(text)));
  ASSERT_TRUE(cut.ReadLine(small, sizeof small));
  // Three letters and the terminator fill the buffer, yet the cursor still goes on to the end of
  // the line.
  EXPECT_STREQ(small, "PLA");
  EXPECT_EQ(*cut.Cursor(), '\r');
}

TEST(TextScanner, PeeksDoNotMoveTheCursor) {
  const char text[] = "12 ab";
  TEXT_SCANNER s;
  s.Init(text, static_cast<int32_t>(std::strlen(text)));
  EXPECT_EQ(s.SkipToLetter(), text + 3);
  // The search starts from the cursor again, not from the letter found at 3, so it finds the blank
  // at 2.
  EXPECT_EQ(s.SkipToBlank(), text + 2);
  EXPECT_EQ(s.Cursor(), text);
  EXPECT_TRUE(s.SkipToWord());
  EXPECT_EQ(s.Cursor(), text);
  EXPECT_EQ(TEXT_SCANNER::StringLength("abc"), 3u);
  EXPECT_EQ(TEXT_SCANNER::StringLength(""), 0u);
}

}  // namespace

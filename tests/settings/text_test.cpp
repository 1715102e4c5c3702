/*
 * Checks the UTF-8 helpers: validation, decoding of code page 1251 bytes, case-blind comparison
 * through FoldedUnits, and counting or cutting by whole characters. A byte that is not valid UTF-8
 * counts as one character of its own.
 */
#include "settings/text.h"

#include <gtest/gtest.h>

namespace mopwise {
namespace {

TEST(Utf8, ValidityChecksEveryForm) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("Папка \xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsValidUtf8("\xCF\xE0\xEF\xEA\xE0"));  // "Папка" in code page 1251
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));              // overlong NUL
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));          // surrogate
  EXPECT_FALSE(IsValidUtf8("abc\xE2\x82"));           // cut short
}

TEST(Utf8, Cp1251DecodesCyrillicAndKeepsAscii) {
  EXPECT_EQ(Cp1251ToUtf8("\xCF\xE0\xEF\xEA\xE0 = 1"), "Папка = 1");
  EXPECT_EQ(Cp1251ToUtf8("\xA8\xB8"), "Ёё");
  EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "a\xEF\xBF\xBDz");  // the undefined byte
}

// Two strings count as equal ignoring case when their folded forms match; the test defines this on
// top of FoldedUnits.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return FoldedUnits(a) == FoldedUnits(b); }

TEST(Utf8, CaseDoesNotCountInAnyScript) {
  EXPECT_TRUE(EqualsIgnoreCase("ErrorOndeleting", "errorondeleting"));
  EXPECT_TRUE(EqualsIgnoreCase("*.ДОК", "*.док"));
  EXPECT_TRUE(EqualsIgnoreCase("STRASSE.Ä", "strasse.ä"));
  EXPECT_FALSE(EqualsIgnoreCase("a", "b"));
  EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
  // Bytes that are not UTF-8 equal only themselves.
  EXPECT_TRUE(EqualsIgnoreCase("\xFF" "A", "\xFF" "a"));
  EXPECT_FALSE(EqualsIgnoreCase("\xC4", "\xE4"));
}

TEST(Utf8, FirstCharactersNeverSplitsACharacter) {
  EXPECT_EQ(FirstCharacters("Папка", 2), "Па");
  EXPECT_EQ(FirstCharacters("ab", 5), "ab");
  EXPECT_EQ(FirstCharacters("\xFF\xFE" "c", 2), "\xFF\xFE");
  EXPECT_EQ(CharacterCount("Папка\xFF"), 6u);
}

}  // namespace
}  // namespace mopwise

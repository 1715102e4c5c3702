/*
 * Tests version parsing and lookup. ParseVersion splits FileVersionText on dots into Major, Minor,
 * Release and Build. In every case shown, the last number goes to Build and the others fill from
 * Major onward; more than four parts raise VersionFormatError. ReadVersionInfo fills the record
 * from a file's version block, and ReadVersionBlock looks up FileVersion under the first
 * translation only.
 */
#include "settings/uVersion.h"

#include <gtest/gtest.h>

#include "settings/errors.h"

namespace mopwise {
namespace {

struct VersionCase {
  const char* text;
  const char* full;  // nullptr: the string raises the format error
};

// Lets gtest print a case by its input string.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseVersionTable : public testing::TestWithParam<VersionCase> {};

TEST_P(ParseVersionTable, SplitsIntoFourNumbers) {
  TVersionInfo info;
  info.FileVersionText = GetParam().text;
  if (!GetParam().full) {
    try {
      ParseVersion(info);
      FAIL() << "no error";
    } catch (const VersionFormatError& e) {
      EXPECT_STREQ(e.what(), "Неверный формат версии файла");
    }
    return;
  }
  ParseVersion(info);
  EXPECT_EQ(std::to_string(info.Major) + "." + std::to_string(info.Minor) + "." + std::to_string(info.Release) +
                "." + std::to_string(info.Build),
            GetParam().full);
}

// Worked cases: with three numbers the third goes to Build and Release stays 0, and an empty part
// reads as 0. The blank after the dot gives -16 because a space is 32 and '0' is 48. 4294967297 is
// 2^32 + 1, so only 1 remains.
INSTANTIATE_TEST_SUITE_P(Table, ParseVersionTable,
                         testing::Values(VersionCase{"2.2.2.5", "2.2.2.5"}, VersionCase{"1.2.3", "1.2.0.3"},
                                         VersionCase{"1.2", "1.0.0.2"}, VersionCase{"7", "0.0.0.7"},
                                         VersionCase{"1.2.3.", "1.2.3.0"}, VersionCase{"1..3.4", "1.0.3.4"},
                                         VersionCase{"", "0.0.0.0"}, VersionCase{"1.2.3.4.5", nullptr},
                                         VersionCase{"1. ", "1.0.0.-16"},  // a blank adds -16
                                         VersionCase{"4294967297", "0.0.0.1"}));  // wraps at 32 bits

TEST(VersionText, ComesFromTheProgramsOwnBlock) {
  EXPECT_EQ(VersionText(true), "2.2.2.5");
  EXPECT_EQ(VersionText(false), "2.2");
  TVersionInfo info;
  ReadVersionInfo("", info);
  EXPECT_EQ(info.FileVersionText, "2.2.2.5");
}

// ReadVersionInfo on a file with no version block changes nothing, so Major keeps the 9 set
// beforehand.
TEST(VersionInfo, OtherFilesCarryNoneAndLeaveTheRecord) {
  TVersionInfo info;
  info.Major = 9;
  ReadVersionInfo("/bin/sh", info);
  EXPECT_EQ(info.Major, 9);
  EXPECT_EQ(info.FileVersionText, "");
}

TEST(VersionInfo, LooksUpTheFirstTranslationsTable) {
  // Each pair of translation bytes is a little-endian 16-bit word printed as four uppercase hex
  // digits, so 09 04 E4 04 builds the key part 040904E4.
  const auto read = [](std::vector<std::uint8_t> translation, std::map<std::string, std::string> strings) {
    TVersionInfo info;
    ReadVersionBlock(VersionBlock{std::move(translation), std::move(strings)}, info);
    return info.FileVersionText;
  };
  EXPECT_EQ(read({0x09, 0x04, 0xE4, 0x04}, {{"\\StringFileInfo\\040904E4\\FileVersion", "1.0"}}), "1.0");
  EXPECT_EQ(read({0x00, 0x04, 0x00, 0x00}, {{"\\StringFileInfo\\04000000\\FileVersion", "3.1"}}), "3.1");
  // Only the first pair counts.
  EXPECT_EQ(read({0x09, 0x04, 0xE4, 0x04, 0x19, 0x04, 0xE3, 0x04},
                 {{"\\StringFileInfo\\041904E3\\FileVersion", "2.0"}}),
            "");
  // No translation: the path holds "\\" before FileVersion and finds nothing.
  EXPECT_EQ(read({0x09, 0x04}, {{"\\StringFileInfo\\\\FileVersion", "5.0"}}), "");
  EXPECT_EQ(read({}, {}), "");
  EXPECT_EQ(read({0x09, 0x04, 0xE4, 0x04}, {{"\\StringFileInfo\\040904E4\\FileVersion", ""}}), "");
}

}  // namespace
}  // namespace mopwise

/*
 * Tests INI-style profile files: ReadProfileString and WriteProfileString act on a path in one
 * call, while ProfileFile loads a file so many Write calls can precede one Save. The tables fix
 * how sections, keys, blanks, quotes, comments and line ends are read and how decimal and
 * hexadecimal integers parse; the write tests check that only touched lines change, that line
 * ends, byte order mark and permissions survive, and that a refused write throws WriteError and
 * leaves the file as it was.
 */
#include "settings/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "settings/errors.h"
#include "tests/support/temp_tree.h"

namespace mopwise {
namespace {

using test::AsOrdinaryUser;
using test::TempTree;

// One row of the read table; name also becomes the gtest instance name through the lambda ending
// the instantiation.
struct ReadCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  const char* expected;  // the default is "DEF"
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsValuesAsTheRulesSay) {
  const ReadCase& c = GetParam();
  TempTree tree;
  const std::string path = tree.File("a.ini", c.text);
  EXPECT_EQ(ReadProfileString(path, c.section, c.key, "DEF"), c.expected);
}

// Quotes are stripped only when both ends carry the same quote character, and only one pair: the
// OnlyOnePairRemoved value of x in two pairs of double quotes comes back as x in one pair.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileRead,
    testing::Values(
        ReadCase{"Plain", "[Options]\nLanguage=english\n", "Options", "Language", "english"},
        ReadCase{"SectionAndKeyIgnoreCase", "[OPTIONS]\nlanguage=english\n", "options", "LANGUAGE", "english"},
        ReadCase{"CyrillicKeyIgnoresCase", "[Main]\n*.ДОК=$41\n", "main", "*.док", "$41"},
        ReadCase{"BlanksAroundKeyAndValue", "[S]\n  key \t=  some value \t\n", "S", "key", "some value"},
        ReadCase{"BlanksAroundSectionName", "[ S ]\nk=v\n", "S", "k", "v"},
        ReadCase{"FirstEqualsSplits", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"DoubleQuotesRemoved", "[S]\nk=\" padded \"\n", "S", "k", " padded "},
        ReadCase{"SingleQuotesRemoved", "[S]\nk='x'\n", "S", "k", "x"},
        ReadCase{"UnmatchedQuotesKept", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
        ReadCase{"OnlyOnePairRemoved", "[S]\nk=\"\"x\"\"\n", "S", "k", "\"x\""},
        ReadCase{"EmptyValueIsEmpty", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"MissingKey", "[S]\nother=1\n", "S", "k", "DEF"},
        ReadCase{"MissingSection", "[T]\nk=1\n", "S", "k", "DEF"},
        ReadCase{"KeyInOtherSection", "[T]\nk=1\n[S]\nj=2\n", "S", "k", "DEF"},
        ReadCase{"KeyBeforeAnySection", "k=1\n[S]\n", "S", "k", "DEF"},
        ReadCase{"FirstEntryWins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        ReadCase{"CommentLine", "[S]\n;k=1\n", "S", "k", "DEF"},
        ReadCase{"CrLfLines", "[S]\r\nk=v\r\nj=w\r\n", "S", "k", "v"},
        ReadCase{"NoFinalNewline", "[S]\nk=v", "S", "k", "v"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(ProfileFileRead, MissingFileGivesTheDefault) {
  TempTree tree;
  EXPECT_EQ(ReadProfileString(tree.Path("none.ini"), "S", "k", "fallback"), "fallback");
  // A folder passed as the path also gives the default rather than an error.
  EXPECT_EQ(ReadProfileString(tree.root(), "S", "k", "fallback"), "fallback");  // a folder
}

// The cut counts characters, not bytes: 2100 two-byte letters become 2047 letters, 4094 bytes, so
// no character is split.
TEST(ProfileFileRead, LongValuesAreCutTo2047Characters) {
  TempTree tree;
  const std::string longAscii(3000, 'a');
  std::string longCyrillic;
  for (int i = 0; i < 2100; ++i) longCyrillic += "ж";
  const std::string path = tree.File("a.ini", "[S]\na=" + longAscii + "\nb=" + longCyrillic + "\n");
  EXPECT_EQ(ReadProfileString(path, "S", "a", ""), std::string(2047, 'a'));
  const std::string b = ReadProfileString(path, "S", "b", "");
  EXPECT_EQ(b.size(), 2047u * 2);  // whole characters
}

// The matched key line is rewritten as the caller spelled the key, "LANGUAGE=russian", blanks
// dropped, under the file's own "[Options]" header; comments, the line without "=" and blank lines
// stay as they were. A new key goes right after its section's last entry, before the trailing
// blank lines, and a missing section is appended at the end with its header.
TEST(ProfileFileWrite, ChangesOnlyWhatItMustByteForByte) {
  TempTree tree;
  const std::string original =
      "; my notes\n"
      "[Options]\n"
      "Language = english   \n"
      "Odd line without equals\n"
      "\n"
      "[memExt]\n"
      "Count=1\n"
      "Item[0]=*.tmp\n"
      "\n"
      "\n";
  const std::string path = tree.File("Mopwise.ini", original);
  WriteProfileString(path, "options", "LANGUAGE", "russian");
  WriteProfileString(path, "memExt", "Item[1]", "*.bak");
  WriteProfileString(path, "memDir", "Count", "0");
  EXPECT_EQ(tree.Read("Mopwise.ini"),
            "; my notes\n"
            "[Options]\n"
            "LANGUAGE=russian\n"
            "Odd line without equals\n"
            "\n"
            "[memExt]\n"
            "Count=1\n"
            "Item[0]=*.tmp\n"
            "Item[1]=*.bak\n"
            "\n"
            "\n"
            "[memDir]\n"
            "Count=0\n");
}

TEST(ProfileFileWrite, KeepsTheFilesLineEndsAndMark) {
  TempTree tree;
  // The last line has no line end; the write closes it with the file's own CRLF, and every added
  // line and header uses CRLF too.
  const std::string path = tree.File("a.ini", "\xEF\xBB\xBF[S]\r\nk=1\r\nlast=x");
  WriteProfileString(path, "S", "new", "2");
  WriteProfileString(path, "T", "k", "3");
  EXPECT_EQ(tree.Read("a.ini"), "\xEF\xBB\xBF[S]\r\nk=1\r\nlast=x\r\nnew=2\r\n[T]\r\nk=3\r\n");
  EXPECT_EQ(ReadProfileString(path, "T", "k", ""), "3");
}

TEST(ProfileFileWrite, CreatesAMissingFileAndLeavesNoTemporaryFiles) {
  TempTree tree;
  const std::string path = tree.Path("Mopwise.ini");
  WriteProfileString(path, "Options", "Language", "english");
  EXPECT_EQ(tree.Read("Mopwise.ini"), "[Options]\nLanguage=english\n");
  // Entries lists all of the folder, so a temporary file left by the write would show up here.
  EXPECT_EQ(tree.Entries(), std::set<std::string>{"Mopwise.ini"});
}

TEST(ProfileFileWrite, ManyWritesThenOneSave) {
  TempTree tree;
  ProfileFile file(tree.Path("big.ini"));
  for (int i = 0; i < 20000; ++i) file.Write("memExt", "Item[" + std::to_string(i) + "]", std::to_string(i));
  // Writing an existing key again replaces its value instead of adding a second entry.
  file.Write("memExt", "Item[5]", "five");
  file.Save();
  const ProfileFile back(tree.Path("big.ini"));
  EXPECT_EQ(back.Read("memExt", "Item[19999]", ""), "19999");
  EXPECT_EQ(back.Read("memExt", "Item[5]", ""), "five");
}

TEST(ProfileFileWrite, ProtectedFileIsRefusedAndKept) {
  TempTree tree;
  const std::string path = tree.File("Mopwise.ini", "[Options]\nLanguage=english\n", 0444);
  try {
    WriteProfileString(path, "Options", "Language", "russian");
    FAIL() << "the write went through";
  } catch (const WriteError& e) {
    // The message is "Unable to write to " followed by the full path.
    EXPECT_STREQ(e.what(), ("Unable to write to " + path).c_str());
  }
  EXPECT_EQ(tree.Read("Mopwise.ini"), "[Options]\nLanguage=english\n");
}

// The file itself is 0666 but its folder is 0555; run as an ordinary user, since root would pass
// the permission checks, the write must throw, keep the old text and leave no new entry in the
// folder.
TEST(ProfileFileWrite, FolderThatRefusesWritingKeepsTheOldFile) {
  TempTree tree;
  const std::string folder = tree.Folder("locked");
  const std::string path = tree.File("locked/Mopwise.ini", "[Options]\nLanguage=english\n", 0666);
  chmod(folder.c_str(), 0555);
  {
    AsOrdinaryUser user;
    EXPECT_THROW(WriteProfileString(path, "Options", "Language", "russian"), WriteError);
  }
  EXPECT_EQ(tree.Read("locked/Mopwise.ini"), "[Options]\nLanguage=english\n");
  EXPECT_EQ(tree.Entries(), (std::set<std::string>{"locked", "locked/Mopwise.ini"}));
}

// Written as is, the "\n" would put "Count=99" on a line of its own; instead the write throws and
// the file is untouched.
TEST(ProfileFileWrite, LineBreakInAValueIsRefusedRatherThanForgingEntries) {
  TempTree tree;
  const std::string path = tree.File("a.ini", "[memDir]\nCount=1\n");
  EXPECT_THROW(WriteProfileString(path, "memDir", "Item[0]", "/tmp/x\nCount=99"), WriteError);
  EXPECT_EQ(tree.Read("a.ini"), "[memDir]\nCount=1\n");
}

TEST(ProfileFileWrite, KeepsTheFilesPermissions) {
  TempTree tree;
  const std::string path = tree.File("a.ini", "[S]\nk=1\n", 0640);
  WriteProfileString(path, "S", "k", "2");
  struct stat st{};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// One row of the integer table; 7 marks text that does not parse.
struct IntegerCase {
  const char* text;
  std::int32_t expected;  // the default is 7
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ProfileInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(ProfileInteger, ParsesAsTheFilesHoldThem) {
  EXPECT_EQ(ParseProfileInteger(GetParam().text, 7), GetParam().expected) << '"' << GetParam().text << '"';
}

// Decimal takes an optional sign and leading blanks but no trailing text and must fit 32 signed
// bits; "$", "x" and "0x" start hexadecimal of up to 32 bits taken as two's complement, so
// $FFFFFFFF gives -1 and $80000000 the lowest value, while $100000000 falls back to the default.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileInteger,
    testing::Values(IntegerCase{"0", 0}, IntegerCase{"1", 1}, IntegerCase{"300", 300}, IntegerCase{"-1", -1},
                    IntegerCase{"+5", 5}, IntegerCase{"  42", 42}, IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"2147483648", 7},
                    IntegerCase{"-2147483649", 7}, IntegerCase{"$FF", 255}, IntegerCase{"$ff", 255},
                    IntegerCase{"x10", 16}, IntegerCase{"X10", 16}, IntegerCase{"0x1", 1}, IntegerCase{"0X1f", 31},
                    IntegerCase{"$FFFFFFFF", -1}, IntegerCase{"$80000000", -2147483647 - 1},
                    IntegerCase{"$100000000", 7}, IntegerCase{"-$1", -1}, IntegerCase{"$000000001", 1},
                    IntegerCase{"", 7}, IntegerCase{"   ", 7}, IntegerCase{"abc", 7}, IntegerCase{"yes", 7},
                    IntegerCase{"12a", 7}, IntegerCase{"1 ", 7}, IntegerCase{"$", 7}, IntegerCase{"0x", 7},
                    IntegerCase{"-", 7}, IntegerCase{"$G", 7}, IntegerCase{"1.5", 7}, IntegerCase{"--1", 7},
                    IntegerCase{"0", 0}));

// The value is parsed as an integer: nonzero is true, zero is false, and text that does not parse,
// such as "yes" or an empty value, gives the default passed.
TEST(ProfileBool, AnyNonZeroIntegerIsOn) {
  TempTree tree;
  const ProfileFile file(tree.File("a.ini", "[S]\na=2\nb=-1\nc=0x1\nd=0\ne=yes\nf=\n"));
  EXPECT_TRUE(ReadProfileBool(file, "S", "a", false));
  EXPECT_TRUE(ReadProfileBool(file, "S", "b", false));
  EXPECT_TRUE(ReadProfileBool(file, "S", "c", false));
  EXPECT_FALSE(ReadProfileBool(file, "S", "d", true));
  EXPECT_FALSE(ReadProfileBool(file, "S", "e", false));
  EXPECT_TRUE(ReadProfileBool(file, "S", "f", true));
  EXPECT_TRUE(ReadProfileBool(file, "S", "missing", true));
}

}  // namespace
}  // namespace mopwise

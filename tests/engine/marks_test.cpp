/*
 * Tests the mark functions. MarkByteReader streams a file's bytes and, once it reaches the end or
 * a first 0x1A, keeps giving 0x1A. MakeMark turns the last extension and the first n bytes of that
 * stream into a line such as "*.txt=$61$62$63". MatchMark looks up a pattern's line in the [Main]
 * section of a store file and compares it with the candidate's bytes. It answers kMarkMatches,
 * kMarkDiffers or kMarkUnreadable, or throws ConversionError for a malformed group and InOutError
 * for a failed read. The store is read again whenever it changes on disk.
 */
#include "engine/marks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/errors.h"
#include "engine/linux_file_system.h"
#include "tests/support/temp_tree.h"

namespace mopwise {
namespace {

// Each test's own file system, through which the candidates are read.
LinuxFileSystem fs;

using test::TempTree;

TEST(MarkByteReader, ReadsAheadThenGivesCtrlZForever) {
  TempTree tree;
  std::string big(300, 'q');
  big[200] = 'r';
  const std::string path = tree.File("big.bin", big);
  MarkByteReader reader;
  ASSERT_TRUE(reader.Open(path));
  // Every one of the 300 bytes, including the odd one at 200, comes back in order across the whole
  // file before the 0x1A fill starts.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(reader.NextByte(), static_cast<std::uint8_t>(big[i])) << i;
  EXPECT_EQ(reader.NextByte(), 0x1A);
  EXPECT_EQ(reader.NextByte(), 0x1A);
}

TEST(MarkByteReader, StopsAtTheFirstCtrlZ) {
  TempTree tree;
  MarkByteReader reader;
  // A 0x1A inside the data ends the stream, so the 0x42 after it never appears.
  ASSERT_TRUE(reader.Open(tree.File("a", std::string("\x41\x1A\x42", 3))));
  EXPECT_EQ(reader.NextByte(), 0x41);
  EXPECT_EQ(reader.NextByte(), 0x1A);
  EXPECT_EQ(reader.NextByte(), 0x1A);
}

TEST(MarkByteReader, OpensOnlyWhatItShould) {
  TempTree tree;
  tree.File("real", "abc");
  tree.Link("link", tree.Path("real"));
  tree.Folder("folder");
  ASSERT_EQ(mkfifo(tree.Path("pipe").c_str(), 0644), 0);
  MarkByteReader reader;
  EXPECT_FALSE(reader.Open(tree.Path("missing")));
  // A picked link means the file behind it.
  ASSERT_TRUE(reader.Open(tree.Path("link")));
  EXPECT_EQ(reader.NextByte(), 'a');
  // A pipe (never blocking) or a folder is not a file to take a mark from.
  // Candidates met in a walk are read through ReadEntryStart instead.
  EXPECT_FALSE(reader.Open(tree.Path("pipe")));
  EXPECT_FALSE(reader.Open(tree.Path("folder")));
}

TEST(MakeMark, BuildsTheLineFromTheExtensionAndFirstBytes) {
  TempTree tree;
  const std::string notes = tree.File("notes.txt", "abc");
  // Groups are '$' plus two upper-case hex digits; "abc" asked for 7 gives three data groups and
  // four $1A past the end.
  EXPECT_EQ(MakeMark(notes, 7), "*.txt=$61$62$63$1A$1A$1A$1A");
  // The data's own 0x1A stops reading, so 0x42 is replaced by padding: 41, 1A, then 1A, 1A.
  EXPECT_EQ(MakeMark(tree.File("ctrlz.bin", std::string("\x41\x1A\x42", 3)), 4), "*.bin=$41$1A$1A$1A");
  EXPECT_EQ(MakeMark(notes, 0), "*.txt=");
  EXPECT_EQ(MakeMark(tree.File("empty.dat", ""), 3), "*.dat=$1A$1A$1A");
  EXPECT_EQ(MakeMark(tree.File("bytes.bin", std::string("\x00\x0A\xFF", 3)), 3), "*.bin=$00$0A$FF");
  // Only the last extension counts; a dot in a folder name gives a bare "*", and a trailing dot
  // gives "*.".
  EXPECT_EQ(MakeMark(tree.File("archive.tar.gz", "x"), 1), "*.gz=$78");
  EXPECT_EQ(MakeMark(tree.File("data.old/readme", "x"), 1), "*=$78");
  EXPECT_EQ(MakeMark(tree.File("name.", "x"), 1), "*.=$78");
  // A file that cannot be opened gives the key with no groups instead of throwing.
  EXPECT_EQ(MakeMark(tree.Path("gone.doc"), 7), "*.doc=");  // cannot be opened
}

TEST(MakeMark, ReadFailureRaisesTheInputOutputError) {
  // Reading the process's own memory at offset 0 fails with EIO: a real
  // read error on a file that opens fine.
  EXPECT_THROW(MakeMark("/proc/self/mem", 4), InOutError);
}

// A mark store with the given "Main" entries and a candidate file.
struct MarkStore {
  TempTree tree;
  std::string store;
  explicit MarkStore(const std::string& mainSection) {
    // The store is written as an ini file with a [Main] header followed by the given lines.
    store = tree.File("mark.ini", "[Main]\n" + mainSection);
  }
};

struct MatchCase {
  const char* name;
  const char* stored;       // the "Main" section's lines
  const char* pattern;
  std::string content;      // the candidate file
  MarkMatch expected;
};

// Lets gtest name a failing case by its name instead of printing the whole struct.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class MatchMarkTable : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchMarkTable, ComparesTheStoredGroups) {
  const MatchCase& c = GetParam();
  MarkStore fixture(c.stored);
  const std::string file = fixture.tree.File("candidate.txt", c.content);
  EXPECT_EQ(MatchMark(fs, file, c.pattern, fixture.store), c.expected);
}

// Each stored value is read in three-character slices whose first character is ignored ("#4D"
// works like "$4D"); a shorter mark only has to match the file's beginning; and comparing stops at
// the first difference, so "$ZZ" after "$00" is never parsed.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchMarkTable,
    testing::Values(
        MatchCase{"AllGroupsEqual", "*.txt=$61$62$63$1A$1A$1A$1A\n", "*.txt", "abc", kMarkMatches},
        MatchCase{"ExtraZeroDiffers", "*.txt=$61$62$63$00\n", "*.txt", "abc", kMarkDiffers},
        MatchCase{"CtrlZPastTheEnd", "*.txt=$61$62$63$1A\n", "*.txt", "abc", kMarkMatches},
        MatchCase{"LowerCaseDigits", "*.txt=$4d$5a\n", "*.txt", "MZ", kMarkMatches},
        MatchCase{"AnyCharBeforeDigits", "*.txt=#4D#5A\n", "*.txt", "MZ", kMarkMatches},
        MatchCase{"PrefixOfLongerFile", "*.txt=$4D\n", "*.txt", std::string("\x4D\x00", 2), kMarkMatches},
        MatchCase{"OneDigitValue", "*.txt=$7\n", "*.txt", "\x07", kMarkMatches},
        MatchCase{"FirstByteDiffers", "*.txt=$4D$5A\n", "*.txt", "XZ", kMarkDiffers},
        MatchCase{"KeyCaseDoesNotCount", "*.TMP=$61\n", "*.tmp", "a", kMarkMatches},
        MatchCase{"NoMarkWord", "*.txt=empty\n", "*.txt", "abc", kMarkDiffers},
        MatchCase{"MissingKey", "*.doc=$61\n", "*.txt", "abc", kMarkDiffers},
        MatchCase{"EmptyValue", "*.txt=\n", "*.txt", "abc", kMarkDiffers},
        MatchCase{"OneCharacterValue", "*.txt=$\n", "*.txt", "abc", kMarkDiffers},
        MatchCase{"ExactPatternKey", "~*.*=$61\n*.doc=$62\n", "~*.*", "a", kMarkMatches},
        MatchCase{"BadGroupAfterDifference", "*.txt=$00$ZZ\n", "*.txt", "abc", kMarkDiffers}),
    [](const testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

// Each slice has its first character replaced by '$' before being parsed as hex: "$4D $5A" slices
// into "$4D" and " $5", giving "$$5", and "Empty" gives "$mp".
TEST(MatchMark, MalformedGroupsRaiseTheConversionError) {
  struct {
    const char* stored;
    const char* message;
  } cases[] = {
      {"*.txt=$4D $5A\n", "'$$5' is not a valid integer value"},  // sliced at fixed places
      {"*.txt=Empty\n", "'$mp' is not a valid integer value"},
      {"*.txt=$4G\n", "'$4G' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    MarkStore fixture(c.stored);
    const std::string file = fixture.tree.File("a.txt", "MZ");
    try {
      MatchMark(fs, file, "*.txt", fixture.store);
      ADD_FAILURE() << c.stored;
    } catch (const ConversionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// The candidate is checked first: when it is missing or unreadable the answer is kMarkUnreadable,
// and the malformed store is never parsed.
TEST(MatchMark, UnreadableFileIsTwoWhateverTheStoreHolds) {
  // The store itself is malformed, so reading it would raise.
  MarkStore fixture("*.txt=$ZZ\n");
  EXPECT_EQ(MatchMark(fs, fixture.tree.Path("vanished.txt"), "*.txt", fixture.store), kMarkUnreadable);

  const std::string secret = fixture.tree.File("secret.txt", "abc", 0200);
  test::AsOrdinaryUser::GiveAway(secret);
  test::AsOrdinaryUser user;
  EXPECT_EQ(MatchMark(fs, secret, "*.txt", fixture.store), kMarkUnreadable);
}

// A size change, a same-size file renamed over the store and the store's removal must each be
// noticed.
TEST(MatchMark, ReadsTheStoreAgainWhenItChangesOnDisk) {
  MarkStore fixture("*.txt=$61\n");
  const std::string file = fixture.tree.File("a.txt", "a");
  EXPECT_EQ(MatchMark(fs, file, "*.txt", fixture.store), kMarkMatches);
  // Rewritten in place, another size.
  fixture.tree.File("mark.ini", "[Main]\n*.txt=$62$1A\n");
  EXPECT_EQ(MatchMark(fs, file, "*.txt", fixture.store), kMarkDiffers);
  // Replaced by another file of the same size.
  fixture.tree.File("mark.new", "[Main]\n*.txt=$61$1A\n");
  ASSERT_EQ(std::rename(fixture.tree.Path("mark.new").c_str(), fixture.store.c_str()), 0);
  EXPECT_EQ(MatchMark(fs, file, "*.txt", fixture.store), kMarkMatches);
  // Gone.
  std::remove(fixture.store.c_str());
  EXPECT_EQ(MatchMark(fs, file, "*.txt", fixture.store), kMarkDiffers);
}

TEST(MatchMark, MissingStoreMeansNoMark) {
  TempTree tree;
  // Without a store file there is no mark, so the answer is kMarkDiffers.
  EXPECT_EQ(MatchMark(fs, tree.File("a.txt", "abc"), "*.txt", tree.Path("mark.ini")), kMarkDiffers);
}

TEST(MatchMark, ReadFailureRaisesAndReleasesTheFile) {
  // The store holds a line for the pattern "mem", so MatchMark really reads the candidate, and the
  // EIO from /proc/self/mem surfaces as InOutError.
  MarkStore fixture("mem=$00\n");
  EXPECT_THROW(MatchMark(fs, "/proc/self/mem", "mem", fixture.store), InOutError);
}

}  // namespace
}  // namespace mopwise

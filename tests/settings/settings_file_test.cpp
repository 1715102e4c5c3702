/*
 * Exercises loading and saving the settings file against real files in a temporary tree.
 * LoadSettings fills a ProgramState from the file. Missing or unreadable values fall back to
 * defaults, and each list section is read as Count plus Item[n] keys. SaveSettings writes the
 * option flags and lists back in place and leaves the keys it does not write untouched, while
 * SaveLanguageName changes only the language key. A failed write must raise WriteError and leave
 * the previous file as it was.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "settings/errors.h"
#include "tests/support/temp_tree.h"

namespace mopwise {
namespace {

using test::TempTree;

// Values set before the load are expected to be reset, so LoadSettings replaces what the state
// already holds rather than merging with it.
TEST(LoadSettings, NoFileGivesTheDefaults) {
  TempTree tree;
  ProgramState state;
  state.options.cbxDir = true;
  state.memExt = {"stale"};
  LoadSettings(state, SettingsPath(tree.root()));
  const ClearingOptions& o = state.options;
  EXPECT_FALSE(o.cbxSubFolders || o.cbxDir || o.cbxReadOnly || o.cbxEmptyRecycled || o.cbxSkipMarked ||
               o.cbxDeleteToRecycled);
  EXPECT_TRUE(o.ShowWarnings);
  EXPECT_EQ(o.MarkLength, 7);
  EXPECT_EQ(state.language, "russian");
  EXPECT_TRUE(state.memExt.empty() && state.memDir.empty() && state.memDeleteFolders.empty() &&
              state.memMark.empty());
}

TEST(LoadSettings, ReadsEveryValue) {
  TempTree tree;
  // Each option line writes a value a different way: any nonzero integer, including 2, -1 and the
  // hexadecimal 0x1, reads as on, and an empty value reads as off. Count=3 with one stored item
  // pads the list with two empty strings, and a negative or non-numeric Count gives an empty list.
  tree.File("Mopwise.ini",
            "[Options]\n"
            "Clearing subfolders=yes\n"   // not an integer: the default, off
            "Clearing directoryes=2\n"
            "Delete read only=-1\n"
            "Empty Recycled Bin=0x1\n"
            "Skip Marked=\n"
            "Delete To Recycled=1\n"
            "Show warning=0\n"
            "Language=english\n"
            "Length mark=300\n"
            "[memExt]\nCount=2\nItem[0]=*.tmp\nItem[1]=*.bak\n"
            "[memDir]\nCount=3\nItem[0]=/a\n"
            "[memDeleteFolders]\nCount=-4\nItem[0]=/x\n"
            "[memMark]\nCount=abc\nItem[0]=*.doc=$41\n");
  ProgramState state;
  LoadSettings(state, tree.Path("Mopwise.ini"));
  const ClearingOptions& o = state.options;
  EXPECT_FALSE(o.cbxSubFolders);
  EXPECT_TRUE(o.cbxDir);
  EXPECT_TRUE(o.cbxReadOnly);
  EXPECT_TRUE(o.cbxEmptyRecycled);
  EXPECT_FALSE(o.cbxSkipMarked);
  EXPECT_TRUE(o.cbxDeleteToRecycled);
  EXPECT_FALSE(o.ShowWarnings);
  EXPECT_EQ(state.language, "english");
  // Length mark=300 keeps only its low eight bits: 300 - 256 = 44.
  EXPECT_EQ(o.MarkLength, 44);
  EXPECT_EQ(state.memExt, (StringList{"*.tmp", "*.bak"}));
  EXPECT_EQ(state.memDir, (StringList{"/a", "", ""}));
  EXPECT_TRUE(state.memDeleteFolders.empty());
  EXPECT_TRUE(state.memMark.empty());
}

TEST(LoadSettings, MarkLengthKeepsTheLowEightBits) {
  // Worked values: 256 wraps to 0, -1 becomes 255, and $1FF is hexadecimal 511, which keeps 255.
  // Text that is no integer leaves the default 7.
  const std::pair<const char*, int> cases[] = {{"300", 44}, {"256", 0}, {"-1", 255}, {"0", 0}, {"abc", 7}, {"$1FF", 255}};
  for (const auto& [text, expected] : cases) {
    TempTree tree;
    tree.File("Mopwise.ini", std::string("[Options]\nLength mark=") + text + "\n");
    ProgramState state;
    LoadSettings(state, tree.Path("Mopwise.ini"));
    EXPECT_EQ(state.options.MarkLength, expected) << text;
  }
}

// A Count of 2147483647 yields exactly kMaxListItems entries, and the stored item still lands at
// index 0.
TEST(LoadSettings, AbsurdCountsEndAtTheBound) {
  TempTree tree;
  tree.File("Mopwise.ini", "[memExt]\nCount=2147483647\nItem[0]=*.tmp\n");
  ProgramState state;
  LoadSettings(state, tree.Path("Mopwise.ini"));
  ASSERT_EQ(state.memExt.size(), static_cast<std::size_t>(kMaxListItems));
  EXPECT_EQ(state.memExt[0], "*.tmp");
}

TEST(SaveSettings, RoundTripsTheListsAndCreatesTheFile) {
  TempTree tree;
  ProgramState state;
  state.options.cbxDir = true;
  state.options.cbxSkipMarked = true;
  // The list mixes a duplicate, an empty item, padding, quotes and non-ASCII text, so the round
  // trip shows which of them come back unchanged.
  state.memExt = {"*.tmp", "", "*.tmp", "  padded  ", "\"quoted\"", "Ж*.док"};
  state.memDir = {"/home/u/cache"};
  state.memMark = {"*.doc=$4D$5A"};
  state.language = "english";  // written only by the language dialog
  const std::string path = SettingsPath(tree.root());
  SaveSettings(state, path);

  ProgramState back;
  LoadSettings(back, path);
  EXPECT_TRUE(back.options.cbxDir);
  EXPECT_TRUE(back.options.cbxSkipMarked);
  EXPECT_FALSE(back.options.cbxSubFolders);
  // Blanks and one pair of quotes around an item do not survive reading.
  EXPECT_EQ(back.memExt, (StringList{"*.tmp", "", "*.tmp", "padded", "quoted", "Ж*.док"}));
  EXPECT_EQ(back.memDir, state.memDir);
  EXPECT_TRUE(back.memDeleteFolders.empty());
  EXPECT_EQ(back.memMark, state.memMark);
  EXPECT_EQ(back.language, "russian");
  // The file text is checked directly: flags are written as 0 or 1, an empty list still gets
  // Count=0, and Show warning and Length mark are not written at all.
  const std::string text = tree.Read("Mopwise.ini");
  for (const char* line : {"[Options]\nClearing subfolders=0\nClearing directoryes=1\nDelete read only=0\n"
                           "Empty Recycled Bin=0\nSkip Marked=1\nDelete To Recycled=0\n",
                           "[memDeleteFolders]\nCount=0\n", "[memMark]\nCount=1\nItem[0]=*.doc=$4D$5A\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.find("Show warning"), std::string::npos);
  EXPECT_EQ(text.find("Length mark"), std::string::npos);
}

// Saving a shorter list rewrites Count and the first items but leaves Item[3] and Item[4] from the
// earlier save in the file. Reading stops at Count, so they never come back.
TEST(SaveSettings, ShorterListLeavesOldItemsUnread) {
  TempTree tree;
  const std::string path = SettingsPath(tree.root());
  ProgramState state;
  state.memExt = {"a", "b", "c", "d", "e"};
  SaveSettings(state, path);
  state.memExt = {"x", "y", "z"};
  SaveSettings(state, path);
  const std::string text = tree.Read("Mopwise.ini");
  EXPECT_NE(text.find("Count=3\nItem[0]=x\nItem[1]=y\nItem[2]=z\nItem[3]=d\nItem[4]=e\n"), std::string::npos);
  ProgramState back;
  LoadSettings(back, path);
  EXPECT_EQ(back.memExt, (StringList{"x", "y", "z"}));
}

// A comment line and the keys only a person edits survive a load followed by a save, and the file
// still begins with them in the order they were written.
TEST(SaveSettings, KeepsWhatOnlyAPersonWrites) {
  TempTree tree;
  tree.File("Mopwise.ini", "; hand-edited\n[Options]\nShow warning=0\nLanguage=english\nLength mark=3\n");
  ProgramState state;
  LoadSettings(state, tree.Path("Mopwise.ini"));
  SaveSettings(state, tree.Path("Mopwise.ini"));
  ProgramState back;
  LoadSettings(back, tree.Path("Mopwise.ini"));
  EXPECT_FALSE(back.options.ShowWarnings);
  EXPECT_EQ(back.options.MarkLength, 3);
  EXPECT_EQ(back.language, "english");
  EXPECT_EQ(tree.Read("Mopwise.ini").rfind("; hand-edited\n[Options]\nShow warning=0\n", 0), 0u);
}

// Mode 0444 keeps the save from writing the file. The error names the path, and the file text
// stays byte for byte.
TEST(SaveSettings, RefusedWriteRaisesAndKeepsTheOldFile) {
  TempTree tree;
  const std::string old = "[Options]\nClearing subfolders=1\n";
  const std::string path = tree.File("Mopwise.ini", old, 0444);
  ProgramState state;
  state.memExt = {"*.tmp"};
  try {
    SaveSettings(state, path);
    FAIL() << "saved";
  } catch (const WriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
  }
  EXPECT_EQ(tree.Read("Mopwise.ini"), old);
}

// A 64k tmpfs is filled with 4096-byte blocks until the stream fails. Then 2000 list items, well
// over 64k of text, are saved, so the write must run out of space.
TEST(SaveSettings, AFullDiskRaisesAndKeepsTheOldFile) {
  TempTree tree;
  const std::string disk = tree.Folder("disk");
  if (getuid() != 0 || mount("mopwise-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "mounting a small tmpfs needs root";
  }
  // Detaching the mount from a destructor releases it even when an assertion below ends the test
  // early.
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{disk};
  const std::string old = "[Options]\nClearing subfolders=1\n";
  const std::string path = tree.File("disk/Mopwise.ini", old);
  // Fill the disk to the last block.
  {
    std::ofstream filler(disk + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 64 && filler; ++i) filler << block;
  }
  ProgramState state;
  state.memExt.assign(2000, "*.a-long-pattern-that-fills-blocks");
  EXPECT_THROW(SaveSettings(state, path), WriteError);
  EXPECT_EQ(tree.Read("disk/Mopwise.ini"), old);
  // No temporary file is left behind.
  EXPECT_EQ(tree.Entries(), (std::set<std::string>{"disk", "disk/Mopwise.ini", "disk/filler"}));
}

// Only the value of Language changes; the line order and the other key stay as they were.
TEST(SaveLanguageName, WritesOnlyTheLanguage) {
  TempTree tree;
  const std::string path = tree.File("Mopwise.ini", "[Options]\nLanguage=russian\nSkip Marked=1\n");
  SaveLanguageName("english", path);
  EXPECT_EQ(tree.Read("Mopwise.ini"), "[Options]\nLanguage=english\nSkip Marked=1\n");
}

}  // namespace
}  // namespace mopwise

/*
 * Tests CleanFolder through an EngineHarness that holds a TempTree, the options, a mark store,
 * user events and a file system that records trashed paths and can refuse trashing. CleanFolder
 * shows the folder as status and then, pattern by pattern in list order, deletes matching regular
 * files directly in that folder. It passes over subfolders and link targets. The options decide
 * whether marked files are spared, write protection is lifted, items go to the trash, and whether
 * spared or failed files raise notices. A thrown error stops it at once.
 */
#include "engine/pattern_cleaning.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/errors.h"
#include "tests/support/engine_harness.h"

namespace mopwise {
namespace {

using test::EngineHarness;
using Strings = std::vector<std::string>;
using Entries = std::set<std::string>;

TEST(CleanFolder, DeletesMatchingFilesDirectlyInTheFolderOnly) {
  EngineHarness h;
  h.tree.File("a.tmp");
  h.tree.File("B.TMP");
  h.tree.File("c.txt");
  h.tree.File("sub/d.tmp");
  h.tree.Folder("folder.tmp");
  h.tree.File("outside/target.tmp", "keep");
  h.tree.Link("link.tmp", h.tree.Path("outside/target.tmp"));
  h.tree.Link("dirlink.tmp", h.tree.Path("outside"));
  h.tree.File("odd \xFF name\n.tmp");
  h.tree.File("-rf.tmp");

  // Links named like the pattern are removed themselves, even one to a folder, while "folder.tmp"
  // and the file behind the link stay.
  CleanFolder(h.ctx, h.tree.root(), {"*.tmp"});
  EXPECT_EQ(h.tree.Entries(), (Entries{"c.txt", "sub", "sub/d.tmp", "folder.tmp", "outside", "outside/target.tmp"}));
  EXPECT_EQ(h.tree.Read("outside/target.tmp"), "keep");
  // A clean run reports just one status event naming the folder.
  EXPECT_EQ(h.user.events, (Strings{"status:" + h.tree.root()}));
}

TEST(CleanFolder, EmptyPatternListOnlyShowsTheFolder) {
  EngineHarness h;
  h.tree.File("a.tmp");
  CleanFolder(h.ctx, h.tree.root(), {});
  EXPECT_TRUE(h.tree.Exists("a.tmp"));
  EXPECT_EQ(h.user.events, (Strings{"status:" + h.tree.root()}));
}

TEST(CleanFolder, MissingFolderOnlyShowsTheFolder) {
  EngineHarness h;
  CleanFolder(h.ctx, h.tree.Path("none"), {"*.*"});
  EXPECT_EQ(h.user.events, (Strings{"status:" + h.tree.Path("none")}));
}

TEST(CleanFolder, MarkedFileIsSparedWithTwoNotices) {
  EngineHarness h;
  // The stored "$4D$5A" is "MZ", so keep.doc matches its mark and drop.doc does not.
  h.StoreMarks("*.doc=$4D$5A\n");
  h.tree.File("keep.doc", "MZ rest");
  h.tree.File("drop.doc", "other");
  h.options().cbxSkipMarked = true;
  CleanFolder(h.ctx, h.tree.root(), {"*.doc"});
  EXPECT_EQ(h.tree.Entries(), Entries{"keep.doc"});
  // A spared file gives two notices: one naming the file and pattern, then the usual
  // could-not-delete notice with its full path.
  EXPECT_EQ(h.user.Notices(), (Strings{h.Text(TextId::SkipForMarkedFiles) + ": keep.doc (*.doc)!",
                                       h.Text(TextId::ErrorOndeleting) + " " + h.tree.Path("keep.doc")}));
}

TEST(CleanFolder, MarkedFileGoesWhenSparingIsOff) {
  EngineHarness h;
  h.StoreMarks("*.doc=$4D$5A\n");
  h.tree.File("keep.doc", "MZ rest");
  CleanFolder(h.ctx, h.tree.root(), {"*.doc"});
  EXPECT_TRUE(h.tree.Entries().empty());
  EXPECT_TRUE(h.user.Notices().empty());
}

TEST(CleanFolder, NoNoticesWithoutWarnings) {
  EngineHarness h;
  h.StoreMarks("*.doc=$4D\n");
  h.tree.File("keep.doc", "M");
  h.tree.File("locked.doc", "x", 0444);
  h.options().cbxSkipMarked = true;
  // Turning warnings off silences both kinds of notice; sparing and protection still hold.
  h.options().ShowWarnings = false;
  CleanFolder(h.ctx, h.tree.root(), {"*.doc"});
  EXPECT_EQ(h.tree.Entries(), (Entries{"keep.doc", "locked.doc"}));
  EXPECT_TRUE(h.user.Notices().empty());
}

TEST(CleanFolder, WriteProtectedFileStaysUnlessProtectionIsCleared) {
  EngineHarness h;
  h.tree.File("locked.tmp", "x", 0444);
  // With protection left alone the 0444 file stays and gives a notice; the second run, with
  // cbxReadOnly, removes it.
  CleanFolder(h.ctx, h.tree.root(), {"*.tmp"});
  EXPECT_TRUE(h.tree.Exists("locked.tmp"));
  EXPECT_EQ(h.user.Notices(), Strings{h.Text(TextId::ErrorOndeleting) + " " + h.tree.Path("locked.tmp")});

  h.options().cbxReadOnly = true;
  CleanFolder(h.ctx, h.tree.root(), {"*.tmp"});
  EXPECT_FALSE(h.tree.Exists("locked.tmp"));
}

TEST(CleanFolder, SparedFileHasLostItsProtectionToo) {
  EngineHarness h;
  h.StoreMarks("*.tmp=$78\n");
  h.tree.File("locked.tmp", "x", 0444);
  h.options().cbxReadOnly = true;
  h.options().cbxSkipMarked = true;
  // Protection is lifted before the mark decides, so the kept file ends up writable.
  CleanFolder(h.ctx, h.tree.root(), {"*.tmp"});
  struct stat st{};
  ASSERT_EQ(stat(h.tree.Path("locked.tmp").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
}

TEST(CleanFolder, UnreadableFileIsNeverDeletedOrRecycled) {
  EngineHarness h;
  const std::string folder = h.tree.Folder("mine");
  const std::string secret = h.tree.File("mine/secret.tmp", "x", 0200);
  test::AsOrdinaryUser::GiveAway(folder);
  test::AsOrdinaryUser::GiveAway(secret);
  // The write-only file is tried once with deletion and once with the trash; each attempt leaves
  // it in place and gives the same notice.
  for (const bool recycle : {false, true}) {
    h.options().cbxDeleteToRecycled = recycle;
    test::AsOrdinaryUser user;
    CleanFolder(h.ctx, folder, {"*.tmp"});
  }
  EXPECT_TRUE(h.tree.Exists("mine/secret.tmp"));
  const std::string notice = h.Text(TextId::ErrorOndeleting) + " " + secret;
  EXPECT_EQ(h.user.Notices(), (Strings{notice, notice}));
}

TEST(CleanFolder, RecyclesIntoTheTrashWhenAsked) {
  EngineHarness h;
  h.tree.File("a.tmp");
  h.tree.File("b.txt");
  h.options().cbxDeleteToRecycled = true;
  CleanFolder(h.ctx, h.tree.root(), {"*.tmp"});
  EXPECT_EQ(h.tree.Entries(), Entries{"b.txt"});
  EXPECT_EQ(h.fs.trashed, Strings{h.tree.Path("a.tmp")});
}

TEST(CleanFolder, TrashRefusalStopsAtOnce) {
  EngineHarness h;
  h.tree.File("a.tmp");
  h.tree.File("b.tmp");
  h.tree.File("c.txt");
  h.options().cbxDeleteToRecycled = true;
  h.fs.refuseTrash = true;
  try {
    // The refused move raises SystemError with the file system's message; nothing is deleted, not
    // even a.tmp, and "*.txt" is never reached.
    CleanFolder(h.ctx, h.tree.root(), {"*.tmp", "*.txt"});
    FAIL() << "no error";
  } catch (const SystemError& e) {
    EXPECT_STREQ(e.what(), "System Error.  Code: 15.\nTrashing on system internal mounts is not supported");
  }
  EXPECT_EQ(h.tree.Entries(), (Entries{"a.tmp", "b.tmp", "c.txt"}));
  EXPECT_TRUE(h.user.Notices().empty());
}

TEST(CleanFolder, MalformedMarkStopsBeforeAnyDecision) {
  EngineHarness h;
  h.StoreMarks("*.tmp=$ZZ\n");
  h.tree.File("a.tmp");
  h.tree.File("b.txt");
  // The malformed mark throws before any file under either pattern is removed.
  EXPECT_THROW(CleanFolder(h.ctx, h.tree.root(), {"*.tmp", "*.txt"}), ConversionError);
  EXPECT_EQ(h.tree.Entries(), (Entries{"a.tmp", "b.txt"}));
}

TEST(CleanFolder, FirstPatternThatListsAFileDecides) {
  EngineHarness h;
  h.StoreMarks("*.tmp=$6B\n");  // "k"
  h.tree.File("keep.tmp", "k");
  h.options().cbxSkipMarked = true;
  // "*.*" comes first and has no mark: the marked file goes there.
  CleanFolder(h.ctx, h.tree.root(), {"*.*", "*.tmp"});
  EXPECT_FALSE(h.tree.Exists("keep.tmp"));

  // A file that stays is handled again by the next pattern that lists it,
  // notices and all; under a pattern without a mark it then goes.
  h.tree.File("keep.tmp", "k");
  // "*.TMP" lists the same file again, and its mark is found ignoring case, so it is spared twice
  // with two notices each time.
  CleanFolder(h.ctx, h.tree.root(), {"*.tmp", "*.TMP"});
  EXPECT_TRUE(h.tree.Exists("keep.tmp"));
  // The spare notice names the pattern as written in the list.
  const std::string spared = h.Text(TextId::SkipForMarkedFiles) + ": keep.tmp (";
  const std::string stays = h.Text(TextId::ErrorOndeleting) + " " + h.tree.Path("keep.tmp");
  EXPECT_EQ(h.user.Notices(), (Strings{spared + "*.tmp)!", stays, spared + "*.TMP)!", stays}));
  // "k*" has no mark line, so the second pattern deletes the file the first one spared.
  CleanFolder(h.ctx, h.tree.root(), {"*.tmp", "k*"});
  EXPECT_FALSE(h.tree.Exists("keep.tmp"));
}

TEST(CleanFolder, PatternWithSlashTouchesNothing) {
  EngineHarness h;
  h.tree.File("sub/x.tmp");
  h.tree.File("x.tmp");
  CleanFolder(h.ctx, h.tree.root(), {"sub/*.tmp", "../*"});
  EXPECT_EQ(h.tree.Entries(), (Entries{"sub", "sub/x.tmp", "x.tmp"}));
}

}  // namespace
}  // namespace mopwise

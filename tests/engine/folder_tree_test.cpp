/*
 * Tests the folder walks on real trees built by EngineHarness. CollectFolderTree lists a tree
 * level by level; CleanFolderTree applies patterns to every folder of a tree; WipeFolders empties
 * listed folders and RemoveFolders removes them. The checks read the surviving entries and the
 * notices and statuses recorded by the harness's user double. Several tests set permission bits or
 * run as an ordinary user, because what stays depends on read and write bits and on the owning
 * user.
 */
#include "engine/folder_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "engine/errors.h"
#include "tests/support/engine_harness.h"

namespace mopwise {
namespace {

using test::EngineHarness;
using Strings = std::vector<std::string>;
using Entries = std::set<std::string>;

// Counts the slashes after the root prefix: for root R, "R/a/x" gives 2 and R itself gives 0.
std::size_t Depth(const std::string& path, const std::string& root) {
  return static_cast<std::size_t>(std::count(path.begin() + static_cast<std::ptrdiff_t>(root.size()), path.end(), '/'));
}

TEST(CollectFolderTree, ListsLevelByLevelWithEveryFolderAfterItsParent) {
  EngineHarness h;
  h.tree.File("a/x/deep/file");
  h.tree.Folder("b/y");
  h.tree.File("b/file");
  h.tree.Folder("c");
  // The link is listed like a file and never walked, so the tree holds seven folders and the root
  // only once.
  h.tree.Link("a/loop", h.tree.root());  // a link back up: an entry, not a folder

  const TArray tree = CollectFolderTree(h.ctx, h.tree.root());
  ASSERT_EQ(tree.size(), 7u);
  EXPECT_EQ(tree[0], h.tree.root());
  // The order within one level is not fixed, so each level is compared as a set: the root, three
  // folders at depth 1, two at depth 2 and one at depth 3.
  EXPECT_EQ(Entries(tree.begin() + 1, tree.begin() + 4),
            (Entries{h.tree.Path("a"), h.tree.Path("b"), h.tree.Path("c")}));
  EXPECT_EQ(Entries(tree.begin() + 4, tree.begin() + 6), (Entries{h.tree.Path("a/x"), h.tree.Path("b/y")}));
  EXPECT_EQ(tree[6], h.tree.Path("a/x/deep"));
  // Children grouped by parent, in the order of the parents.
  const auto pos = [&](const std::string& p) { return std::find(tree.begin(), tree.end(), p) - tree.begin(); };
  // Children come in the order of their parents, whichever way a and b fall.
  EXPECT_EQ(pos(h.tree.Path("a")) < pos(h.tree.Path("b")), pos(h.tree.Path("a/x")) < pos(h.tree.Path("b/y")));
  for (std::size_t i = 1; i < tree.size(); ++i) {
    // Depth never falls from one entry to the next, which makes the order breadth-first.
    EXPECT_LE(Depth(tree[i - 1], h.tree.root()), Depth(tree[i], h.tree.root()));
  }
}

TEST(CollectFolderTree, ShowsSearchingForEveryNameListed) {
  EngineHarness h;
  h.tree.File("one");
  h.tree.File("two");
  const TArray tree = CollectFolderTree(h.ctx, h.tree.root());
  EXPECT_EQ(tree, TArray{h.tree.root()});
  // ".", "..", "one", "two".
  EXPECT_EQ(h.user.Statuses(), Strings(4, h.Text(TextId::Searching)));
}

TEST(CollectFolderTree, MissingRootIsATreeOfOne) {
  EngineHarness h;
  // A missing root is no error: the tree is the root alone, and cleaning it shows only its path,
  // with no Searching status and no notice.
  EXPECT_EQ(CollectFolderTree(h.ctx, h.tree.Path("none")), TArray{h.tree.Path("none")});
  CleanFolderTree(h.ctx, h.tree.Path("none"), {"*.*"});
  EXPECT_EQ(h.user.Statuses(), Strings{h.tree.Path("none")});
}

TEST(CleanFolderTree, CleansEveryFolderButNothingBehindLinks) {
  EngineHarness h;
  h.tree.File("start/a.tmp");
  h.tree.File("start/sub/b.tmp");
  h.tree.File("start/sub/deeper/c.tmp");
  h.tree.File("start/sub/keep.txt");
  h.tree.File("outside/d.tmp");
  h.tree.Link("start/sub/out", h.tree.Path("outside"));
  CleanFolderTree(h.ctx, h.tree.Path("start"), {"*.tmp"});
  // The link "out" stays as an entry and outside/d.tmp survives, so cleaning does not follow the
  // link; keep.txt is spared because it does not match *.tmp.
  EXPECT_EQ(h.tree.Entries(), (Entries{"start", "start/sub", "start/sub/deeper", "start/sub/keep.txt",
                                       "start/sub/out", "outside", "outside/d.tmp"}));
}

TEST(CleanFolderTree, FolderThatCannotBeListedIsPassedOver) {
  EngineHarness h;
  // The superuser ignores permission bits, so the tree is given away and the walk is run as an
  // ordinary user, for whom mode 0 really blocks listing.
  for (const char* path : {"start", "start/open", "start/shut"}) test::AsOrdinaryUser::GiveAway(h.tree.Folder(path));
  test::AsOrdinaryUser::GiveAway(h.tree.File("start/open/a.tmp"));
  test::AsOrdinaryUser::GiveAway(h.tree.File("start/shut/b.tmp"));
  chmod(h.tree.Path("start/shut").c_str(), 0);
  {
    test::AsOrdinaryUser user;
    // The shut folder cannot be listed, so its b.tmp stays and no notice is shown for it.
    CleanFolderTree(h.ctx, h.tree.Path("start"), {"*.tmp"});
  }
  // Restores the bits so the tree can be listed for the check.
  chmod(h.tree.Path("start/shut").c_str(), 0755);
  EXPECT_EQ(h.tree.Entries(), (Entries{"start", "start/open", "start/shut", "start/shut/b.tmp"}));
  EXPECT_TRUE(h.user.Notices().empty());
}

TEST(WipeFolders, EmptiesTheListedFolderButKeepsIt) {
  EngineHarness h;
  h.tree.File("wipe/a.txt");
  h.tree.File("wipe/.hidden");
  h.tree.File("wipe/sub/b.bin");
  h.tree.File("wipe/sub/deep/c", "x", 0444);
  h.tree.Folder("wipe/empty");
  h.tree.Folder("wipe/locked");
  chmod(h.tree.Path("wipe/locked").c_str(), 0555);
  h.tree.File("outside/precious", "keep");
  h.tree.Link("wipe/link", h.tree.Path("outside"));
  // With protection lifted, the hidden file, the read-only file, the 0555 folder and the link
  // itself all go; the folder behind the link is not entered.
  h.options().cbxReadOnly = true;

  WipeFolders(h.ctx, {h.tree.Path("wipe")});
  EXPECT_EQ(h.tree.Entries(), (Entries{"wipe", "outside", "outside/precious"}));
  EXPECT_TRUE(h.user.Notices().empty());
}

TEST(WipeFolders, ProtectedSubfoldersStayWithoutClearingProtection) {
  EngineHarness h;
  h.tree.Folder("wipe/locked");
  chmod(h.tree.Path("wipe/locked").c_str(), 0555);
  h.tree.Folder("wipe/open");
  WipeFolders(h.ctx, {h.tree.Path("wipe")});
  // Without cbxReadOnly the 0555 folder stays, while the open folder goes.
  EXPECT_EQ(h.tree.Entries(), (Entries{"wipe", "wipe/locked"}));
  EXPECT_TRUE(h.user.Notices().empty());  // subfolders that stay are not reported
}

TEST(WipeFolders, AFileThatStaysIsReportedOncePerFolderAboveIt) {
  EngineHarness h;
  // Its folder is writable, so only the file's own mode keeps it in place.
  const std::string locked = h.tree.File("wipe/sub/deeper/locked", "x", 0444);
  WipeFolders(h.ctx, {h.tree.Path("wipe")});
  EXPECT_EQ(h.tree.Entries(), (Entries{"wipe", "wipe/sub", "wipe/sub/deeper", "wipe/sub/deeper/locked"}));
  // Depth 2 below the listed folder: three times.
  EXPECT_EQ(h.user.Notices(), Strings(3, h.Text(TextId::ErrorOndeleting) + " " + locked));
}

TEST(WipeFolders, ListedLinkIsFollowedAndKept) {
  EngineHarness h;
  h.tree.File("real/a");
  h.tree.File("real/sub/b");
  h.tree.Link("link", h.tree.Path("real"));
  WipeFolders(h.ctx, {h.tree.Path("link")});
  // The link is followed for its contents, and both the link and the emptied real folder stay.
  EXPECT_EQ(h.tree.Entries(), (Entries{"real", "link"}));
}

TEST(WipeFolders, OnlyAMarkForEverythingSparesFiles) {
  EngineHarness h;
  // Of the two mark lines, only the one for *.* spares files when wiping, so drop.doc goes even
  // though a *.doc mark exists.
  h.StoreMarks("*.*=$4B\n*.doc=$44\n");
  h.tree.File("wipe/keep.bin", "K");
  h.tree.File("wipe/drop.doc", "D");
  h.options().cbxSkipMarked = true;
  h.options().ShowWarnings = false;
  WipeFolders(h.ctx, {h.tree.Path("wipe")});
  EXPECT_EQ(h.tree.Entries(), (Entries{"wipe", "wipe/keep.bin"}));
}

TEST(WipeFolders, MissingFolderIsReportedAndTheWalkGoesOn) {
  EngineHarness h;
  h.tree.File("second/x");
  // The missing first folder brings a NotExists notice, and the second folder is still wiped.
  WipeFolders(h.ctx, {h.tree.Path("none"), h.tree.Path("second")});
  EXPECT_EQ(h.tree.Entries(), Entries{"second"});
  EXPECT_EQ(h.user.Notices(), Strings{h.Text(TextId::Folder) + " " + h.tree.Path("none") + " " +
                                      h.Text(TextId::NotExists)});
  h.options().ShowWarnings = false;
  // With ShowWarnings off the same missing folder adds no notice.
  WipeFolders(h.ctx, {h.tree.Path("none")});
  EXPECT_EQ(h.user.Notices().size(), 1u);
}

TEST(WipeFolders, ListChangedDuringTheWalk) {
  EngineHarness h;
  h.tree.File("a/x");
  h.tree.File("b/x");
  h.tree.File("c/x");
  h.state.memDir = {h.tree.Path("a"), h.tree.Path("b")};
  // While the first folder is listed, the user edits the list: the second
  // entry now names another folder.
  h.user.onStatus = [&](const std::string&) { h.state.memDir.assign({h.tree.Path("a"), h.tree.Path("c")}); };
  // The list is read entry by entry as the walk goes, so the edit made during the first folder
  // decides the second: c is wiped and b stays.
  WipeFolders(h.ctx, h.state.memDir);
  EXPECT_EQ(h.tree.Entries(), (Entries{"a", "b", "b/x", "c"}));

  // Shortened: the next read is out of bounds.
  h.tree.File("a/x");
  // a/x is created again so the first folder brings a status, and the hook then cuts the list to
  // one entry.
  h.user.onStatus = [&](const std::string&) { h.state.memDir.resize(1); };
  h.state.memDir = {h.tree.Path("a"), h.tree.Path("b")};
  try {
    WipeFolders(h.ctx, h.state.memDir);
    FAIL() << "no error";
  } catch (const ListIndexError& e) {
    // Reading entry 1 of a one-entry list throws ListIndexError with the index in its text, before
    // b is touched.
    EXPECT_STREQ(e.what(), "List index out of bounds (1)");
  }
  EXPECT_TRUE(h.tree.Exists("b/x"));
}

TEST(RootFolder, IsNeverWipedOrRemovedHoweverItIsSpelled) {
  EngineHarness h;
  h.tree.Link("to-root", "/");
  h.fs.dryRun = true;  // should the refusal fail, nothing is really touched
  h.options().cbxReadOnly = true;
  for (const bool toTrash : {false, true}) {
    h.options().cbxDeleteToRecycled = toTrash;
    // Each spelling leads to the root: a doubled slash, ".." above it, "." inside it, a detour
    // through /tmp, and a link.
    for (const std::string& spelling : {std::string("/"), std::string("//"), std::string("/.."), std::string("/./"),
                                        std::string("/tmp/.."), h.tree.Path("to-root")}) {
      h.user.events.clear();
      WipeFolders(h.ctx, {spelling});
      // Wiping reports the root as a folder that does not exist.
      EXPECT_EQ(h.user.Notices(), Strings{h.Text(TextId::Folder) + " " + spelling + " " + h.Text(TextId::NotExists)})
          << spelling;
      h.user.events.clear();
      RemoveFolders(h.ctx, {spelling});
      // Removing reports the root with a delete error.
      EXPECT_EQ(h.user.Notices(), Strings{h.Text(TextId::ErrorOndeleting) + " " + spelling}) << spelling;
      // No walk was made: the root was never even listed.
      EXPECT_TRUE(h.user.Statuses().empty()) << spelling;
    }
  }
  // No change was recorded for any spelling in either delete mode.
  EXPECT_TRUE(h.fs.changes.empty());
  // A folder below the root still counts as itself.
  h.fs.dryRun = false;
  h.tree.File("sub/file");
  // A real folder under the test root is wiped normally once dryRun is off.
  WipeFolders(h.ctx, {h.tree.Path("sub")});
  EXPECT_FALSE(h.tree.Exists("sub/file"));
}

TEST(RemoveFolders, RemovesEmptyFoldersAndReportsTheRest) {
  EngineHarness h;
  h.tree.Folder("empty");
  h.tree.File("full/x");
  // Removing deletes only empty folders: the missing folder and the full one both bring
  // ErrorOndeleting, and neither brings a NotExists notice.
  RemoveFolders(h.ctx, {h.tree.Path("empty"), h.tree.Path("none"), h.tree.Path("full")});
  EXPECT_EQ(h.tree.Entries(), (Entries{"full", "full/x"}));
  const std::string error = h.Text(TextId::ErrorOndeleting) + " ";
  EXPECT_EQ(h.user.Notices(), (Strings{error + h.tree.Path("none"), error + h.tree.Path("full")}));
}

TEST(RemoveFolders, RecyclesFoldersWithEverythingInThem) {
  EngineHarness h;
  h.tree.File("full/spared", "x", 0444);
  h.options().cbxDeleteToRecycled = true;
  // Sent to the trash, the folder goes whole, read-only file included, as one trashed entry and
  // with no notice.
  RemoveFolders(h.ctx, {h.tree.Path("full")});
  EXPECT_TRUE(h.tree.Entries().empty());
  EXPECT_EQ(h.fs.trashed, Strings{h.tree.Path("full")});
  EXPECT_TRUE(h.user.Notices().empty());
}

TEST(RemoveFolders, ListedLinkRemovesTheFolderBehindIt) {
  EngineHarness h;
  h.tree.Folder("real");
  h.tree.Link("link", h.tree.Path("real"));
  // The listed link leads to the folder that is removed.
  RemoveFolders(h.ctx, {h.tree.Path("link")});
  EXPECT_FALSE(h.tree.Exists("real"));
  EXPECT_TRUE(h.user.Notices().empty());
}

TEST(RemoveFolders, NeverLiftsProtection) {
  EngineHarness h;
  h.tree.Folder("locked");
  chmod(h.tree.Path("locked").c_str(), 0555);
  h.options().cbxReadOnly = true;
  // cbxReadOnly does not apply to removal: the empty 0555 folder stays and is reported.
  RemoveFolders(h.ctx, {h.tree.Path("locked")});
  EXPECT_TRUE(h.tree.Exists("locked"));
  EXPECT_EQ(h.user.Notices(), Strings{h.Text(TextId::ErrorOndeleting) + " " + h.tree.Path("locked")});
}

}  // namespace
}  // namespace mopwise

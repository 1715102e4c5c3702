/*
 * Exercises LinuxFileSystem against real folders built with TempTree. It covers listing by
 * wildcard pattern and attribute mask, telling files from folders and links, reading an entry's
 * first bytes, and mapping or changing attributes. It also covers removal, the process's current
 * folder, trashing and emptying the trash, and decoding a mount table. Trash tests read the home
 * trash below TestBase(). Most of them give the file system an empty mount-point supplier, so the
 * only trash in use is that home trash or the LoopMount ext4 image made when running as root. Some
 * checks run inside an AsOrdinaryUser guard to see how entries the user cannot read are handled.
 */
#include "engine/linux_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/errors.h"
#include "tests/support/temp_tree.h"

namespace mopwise {
namespace {

using test::TempTree;
using test::TestBase;

// Takes the vector by value and sorts the copy, so listings whose order the file system does not
// fix can be compared with a literal list.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(ListFolder, GivesMatchingBareNamesWithDotEntries) {
  TempTree tree;
  tree.File("a.tmp");
  tree.File("B.TMP");
  tree.File("c.txt");
  tree.Folder("d.tmp");
  tree.File(".hidden.tmp");
  LinuxFileSystem fs;
  // Matching ignores case ("B.TMP" fits "*.tmp"), and folders and dot names are listed like files;
  // the names come back bare, without the folder path.
  EXPECT_EQ(Sorted(fs.ListFolder(tree.root(), "*.tmp", kListAll)),
            (std::vector<std::string>{".hidden.tmp", "B.TMP", "a.tmp", "d.tmp"}));
  // With "*.*" and kListNoVolumes, the "." and ".." entries appear as well as every name, dotted
  // or not.
  EXPECT_EQ(Sorted(fs.ListFolder(tree.root(), "*.*", kListNoVolumes)),
            (std::vector<std::string>{".", "..", ".hidden.tmp", "B.TMP", "a.tmp", "c.txt", "d.tmp"}));
  // A mask without the folder and hidden bits leaves those entries out.
  EXPECT_EQ(Sorted(fs.ListFolder(tree.root(), "*.tmp", kAttrReadOnly | kAttrArchive)),
            (std::vector<std::string>{"B.TMP", "a.tmp"}));
}

// Only real folders, and the dot entries, get the folder flag; a link counts among the others even
// when it leads to a folder or to nothing.
TEST(ListFolder, TellsFoldersFromFilesAndLinks) {
  TempTree tree;
  tree.File("file");
  tree.Folder("folder");
  tree.Link("link-to-folder", tree.Path("folder"));
  tree.Link("dangling", tree.Path("nothing"));
  ASSERT_EQ(mkfifo(tree.Path("pipe").c_str(), 0644), 0);
  LinuxFileSystem fs;
  std::vector<std::string> folders, others;
  // With and without the attribute filter (which examines every entry;
  // leaving out system entries, it drops the pipe).
  for (const std::uint32_t mask : {kListAll, kAttrFolder | kAttrHidden | kAttrArchive}) {
    folders.clear();
    others.clear();
    // Sorts each entry by its folder flag in one pass; the flag comes from the entry itself, so
    // links to folders land in others.
    for (const FolderEntry& e : fs.ListEntries(tree.root(), "*", mask)) (e.folder ? folders : others).push_back(e.name);
    EXPECT_EQ(Sorted(folders), (std::vector<std::string>{".", "..", "folder"}));
    std::vector<std::string> expected{"dangling", "file", "link-to-folder"};
    if (mask == kListAll) expected.push_back("pipe");
    EXPECT_EQ(Sorted(others), Sorted(expected));
  }
}

TEST(ReadEntryStart, GivesAFilesFirstBytesAndNothingThroughAnythingElse) {
  TempTree tree;
  tree.File("real", "abcdef");
  tree.Link("link", tree.Path("real"));
  tree.Folder("folder");
  ASSERT_EQ(mkfifo(tree.Path("pipe").c_str(), 0644), 0);
  LinuxFileSystem fs;
  std::string bytes;
  // Examined first, or listed as a regular file but something else by now:
  // a link, a pipe (never blocking) or a folder has no content of its own.
  for (const bool listedRegular : {false, true}) {
    for (const char* name : {"link", "pipe", "folder"}) {
      // Seeded with "stale" so the empty result shows that ReadEntryStart clears the buffer rather
      // than leaving old content in it.
      bytes = "stale";
      ASSERT_TRUE(fs.ReadEntryStart(tree.Path(name), listedRegular, 4, bytes)) << name;
      EXPECT_EQ(bytes, "") << name;
    }
    // A limit of 4 cuts "abcdef" to "abcd"; a limit of 100, past the end, gives all six bytes and
    // no padding.
    ASSERT_TRUE(fs.ReadEntryStart(tree.Path("real"), listedRegular, 4, bytes));
    EXPECT_EQ(bytes, "abcd");
    ASSERT_TRUE(fs.ReadEntryStart(tree.Path("real"), listedRegular, 100, bytes));
    EXPECT_EQ(bytes, "abcdef");
    // A missing entry fails even when zero bytes are asked for, so false means it could not be
    // opened, not that nothing was read.
    EXPECT_FALSE(fs.ReadEntryStart(tree.Path("missing"), listedRegular, 4, bytes));
    EXPECT_FALSE(fs.ReadEntryStart(tree.Path("missing"), listedRegular, 0, bytes));
  }
  // Nothing to read: only whether it could be read counts.
  const std::string secret = tree.File("secret", "s", 0200);
  // The secret file is write-only (0200); it and the root are handed over with GiveAway before the
  // guard below takes effect for the remaining calls.
  test::AsOrdinaryUser::GiveAway(secret);
  test::AsOrdinaryUser::GiveAway(tree.root());
  test::AsOrdinaryUser user;
  // Both reads of the write-only file fail, even the zero-byte one, while the readable "real"
  // succeeds with zero.
  EXPECT_FALSE(fs.ReadEntryStart(secret, true, 0, bytes));
  EXPECT_FALSE(fs.ReadEntryStart(secret, true, 4, bytes));
  EXPECT_TRUE(fs.ReadEntryStart(tree.Path("real"), true, 0, bytes));
}

TEST(ListFolder, NothingForMissingFoldersSlashPatternsOrAnEmptyFolderName) {
  TempTree tree;
  tree.File("sub/x.tmp");
  tree.File("x.tmp");
  LinuxFileSystem fs;
  // A missing folder, a regular file used as a folder, a pattern with a slash and an empty folder
  // name each give an empty listing rather than an error.
  EXPECT_TRUE(fs.ListFolder(tree.Path("missing"), "*.*", kListAll).empty());
  EXPECT_TRUE(fs.ListFolder(tree.Path("x.tmp"), "*.*", kListAll).empty());
  EXPECT_TRUE(fs.ListFolder(tree.root(), "sub/*.tmp", kListAll).empty());
  EXPECT_TRUE(fs.ListFolder("", "*.*", kListAll).empty());
}

TEST(ListFolder, RootHasNoDotEntries) {
  LinuxFileSystem fs;
  // The listing of "/" must hold real names but neither dot entry.
  const auto names = fs.ListFolder("/", "*.*", kListAll);
  EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
  EXPECT_FALSE(names.empty());
}

TEST(ListFolder, KeepsNamesThatAreNotUtf8OrHoldOddCharacters) {
  TempTree tree;
  const std::vector<std::string> odd = {"bad\xFF\xFE.tmp", "with blank.tmp", "new\nline.tmp", "-rf.tmp", "Ж.tmp"};
  for (const auto& name : odd) tree.File(name);
  LinuxFileSystem fs;
  // Names with bytes that are not valid UTF-8, blanks, a newline, a leading dash or Cyrillic
  // letters come back byte for byte; the upper-case "*.TMP" still matches them.
  EXPECT_EQ(Sorted(fs.ListFolder(tree.root(), "*.TMP", kListAll)), Sorted(odd));
}

TEST(EntryKinds, LinksAreEntriesExceptWhenListed) {
  TempTree tree;
  tree.File("file");
  tree.Folder("folder");
  tree.Link("to-folder", tree.Path("folder"));
  tree.Link("to-file", tree.Path("file"));
  tree.Link("dangling", tree.Path("none"));
  LinuxFileSystem fs;
  struct {
    const char* name;
    bool isFile, isFolder;
  } cases[] = {{"file", true, false},      {"folder", false, true}, {"to-folder", true, true},
               {"to-file", true, false},   {"dangling", true, false}, {"none", false, false}};
  // IsFile is true for every link, even one to a folder or a dangling one, while IsFolder follows
  // the link; so "to-folder" is both, and the missing "none" is neither.
  for (const auto& c : cases) {
    EXPECT_EQ(fs.IsFile(tree.Path(c.name)), c.isFile) << c.name;
    EXPECT_EQ(fs.IsFolder(tree.Path(c.name)), c.isFolder) << c.name;
  }
  // FolderBehindLink resolves a link to its target path and gives a real folder back unchanged.
  EXPECT_EQ(fs.FolderBehindLink(tree.Path("to-folder")), tree.Path("folder"));
  EXPECT_EQ(fs.FolderBehindLink(tree.Path("folder")), tree.Path("folder"));
  // Joined below the root, paths hold "//"; they still work.
  EXPECT_TRUE(fs.IsFolder("//tmp") || fs.IsFolder("//proc"));
}

TEST(Attributes, MapTheEntryItself) {
  TempTree tree;
  tree.File("plain");
  tree.File("locked", "x", 0444);
  tree.File(".dot");
  tree.Folder("folder");
  tree.Link("link", tree.Path("locked"));
  ASSERT_EQ(mkfifo(tree.Path("pipe").c_str(), 0644), 0);
  LinuxFileSystem fs;
  // GetAttributes looks at the entry itself: mode 0444 maps to read-only, a leading dot to hidden,
  // a pipe to system and a missing entry to kAttrInvalid.
  EXPECT_EQ(fs.GetAttributes(tree.Path("plain")), kAttrNormal);
  EXPECT_EQ(fs.GetAttributes(tree.Path("locked")), kAttrReadOnly);
  EXPECT_EQ(fs.GetAttributes(tree.Path(".dot")), kAttrHidden);
  EXPECT_EQ(fs.GetAttributes(tree.Path("folder")), kAttrFolder);
  // A link to the read-only file reads as normal, because the link is examined and not its target.
  EXPECT_EQ(fs.GetAttributes(tree.Path("link")), kAttrNormal);
  EXPECT_EQ(fs.GetAttributes(tree.Path("pipe")), kAttrSystem);
  EXPECT_EQ(fs.GetAttributes(tree.Path("none")), kAttrInvalid);

  // Setting normal on the read-only file lifts its protection; the stat below checks which
  // permission bits changed.
  fs.SetAttributes(tree.Path("locked"), kAttrNormal);
  EXPECT_EQ(fs.GetAttributes(tree.Path("locked")), kAttrNormal);
  struct stat st{};
  ASSERT_EQ(stat(tree.Path("locked").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);  // only the owner's write bit was added
}

TEST(Attributes, LiftingProtectionOnALinkLeavesItsTargetAlone) {
  TempTree tree;
  tree.File("target", "x", 0444);
  tree.Link("link", tree.Path("target"));
  LinuxFileSystem fs;
  // SetAttributes works on the link itself, so the 0444 target keeps its read-only attribute.
  fs.SetAttributes(tree.Path("link"), kAttrNormal);
  EXPECT_EQ(fs.GetAttributes(tree.Path("target")), kAttrReadOnly);
}

TEST(Removal, ProtectedEntriesStayLinksGoThemselves) {
  TempTree tree;
  tree.File("plain");
  tree.File("locked", "x", 0444);
  tree.File("outside/target");
  tree.Link("link", tree.Path("outside/target"));
  tree.Folder("empty");
  tree.Folder("full/x");
  tree.Folder("locked-folder");
  chmod(tree.Path("locked-folder").c_str(), 0555);
  tree.Folder("outside/dir");
  tree.Link("folder-link", tree.Path("outside/dir"));
  LinuxFileSystem fs;
  // RemoveFile deletes the plain file and the link (not its target) and leaves the write-protected
  // file in place.
  for (const char* name : {"plain", "locked", "link", "empty", "full"}) fs.RemoveFile(tree.Path(name));
  // RemoveEmptyFolder removes only "empty": the folder holding x, the 0555 folder and the link to
  // a folder all stay.
  for (const char* name : {"empty", "full", "locked-folder", "folder-link"}) fs.RemoveEmptyFolder(tree.Path(name));
  EXPECT_FALSE(tree.Exists("plain"));
  EXPECT_TRUE(tree.Exists("locked"));
  EXPECT_FALSE(tree.Exists("link"));
  EXPECT_TRUE(tree.Exists("outside/target"));
  EXPECT_FALSE(tree.Exists("empty"));
  EXPECT_TRUE(tree.Exists("full/x"));
  EXPECT_TRUE(tree.Exists("locked-folder"));
  EXPECT_TRUE(tree.Exists("folder-link"));
  EXPECT_TRUE(tree.Exists("outside/dir"));
}

TEST(CurrentFolder, IsTheProcessFolder) {
  TempTree tree;
  // get_current_dir_name returns a malloc'd copy, which is restored with chdir and freed at the
  // end so later tests start in the same folder.
  char* before = get_current_dir_name();
  ASSERT_EQ(chdir(tree.root().c_str()), 0);
  LinuxFileSystem fs;
  // CurrentFolder follows each chdir, here first to the tree root and then to "/".
  EXPECT_EQ(fs.CurrentFolder(), tree.root());
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(fs.CurrentFolder(), "/");
  ASSERT_EQ(chdir(before), 0);
  free(before);
}

// The trash that MoveToRecycleBin uses for items outside other mounts in these tests lies below
// the test's home under TestBase().
std::string HomeTrash() { return TestBase() + "/home/.local/share/Trash"; }

TEST(Trash, MovesFilesFoldersAndLinksIntoTheHomeTrash) {
  TempTree tree;
  tree.File("doomed.tmp", "bye");
  tree.File("dir/inner.txt");
  tree.File("keep/target");
  tree.Link("link", tree.Path("keep/target"));
  // The supplier lists no mounts, so every item goes to the home trash.
  LinuxFileSystem fs([] { return std::vector<std::string>{}; });  // no real mount's trash
  fs.MoveToRecycleBin(tree.Path("doomed.tmp"));
  fs.MoveToRecycleBin(tree.Path("dir"));
  fs.MoveToRecycleBin(tree.Path("link"));
  // Only "keep" and the link's target remain: the link went as a link.
  EXPECT_EQ(tree.Entries(), (std::set<std::string>{"keep", "keep/target"}));

  struct stat st{};
  EXPECT_EQ(lstat((HomeTrash() + "/files/doomed.tmp").c_str(), &st), 0);
  EXPECT_EQ(lstat((HomeTrash() + "/files/dir/inner.txt").c_str(), &st), 0);
  // The trashed link is still a symlink inside files/, so moving it did not follow it.
  ASSERT_EQ(lstat((HomeTrash() + "/files/link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // Each trashed item gets an info file named after it plus ".trashinfo".
  EXPECT_EQ(lstat((HomeTrash() + "/info/doomed.tmp.trashinfo").c_str(), &st), 0);

  // Emptying deletes the items and their info files but keeps the files/ folder itself.
  fs.EmptyRecycleBin();
  EXPECT_NE(lstat((HomeTrash() + "/files/doomed.tmp").c_str(), &st), 0);
  EXPECT_NE(lstat((HomeTrash() + "/info/doomed.tmp.trashinfo").c_str(), &st), 0);
  EXPECT_EQ(lstat((HomeTrash() + "/files").c_str(), &st), 0);  // the trash itself stays
}

// The "Path=" line of a trash info file, its %XX escapes decoded.
std::string TrashedPath(const std::string& infoFile) {
  std::ifstream in(infoFile, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // rfind with start 0 only matches at the front, so this is a prefix test for "Path=".
    if (line.rfind("Path=", 0) != 0) continue;
    std::string decoded;
    // Decoding starts past the five characters of "Path=".
    for (std::size_t i = 5; i < line.size(); ++i) {
      // A '%' needs two characters after it: "%41" becomes 'A' via stoi base 16, while a '%' among
      // the last two characters is copied as is.
      if (line[i] == '%' && i + 2 < line.size()) {
        decoded += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        decoded += line[i];
      }
    }
    return decoded;
  }
  // A file with no Path= line, or one that cannot be opened, gives an empty string.
  return {};
}

// The two "same.txt" files from different folders must not overwrite each other in the trash, and
// names holding '%' or a byte that is not UTF-8 must survive the escaping.
TEST(Trash, SameNameTwiceAndOddNamesKeepTheirOrigin) {
  TempTree tree;
  LinuxFileSystem fs([] { return std::vector<std::string>{}; });
  const std::vector<std::string> names{"same.txt", "100% done.txt", std::string("caf\xE9.txt")};
  std::vector<std::string> originals;
  for (const std::string& name : names) originals.push_back(tree.File(name, "first"));
  originals.push_back(tree.File("sub/same.txt", "second"));
  for (const std::string& path : originals) fs.MoveToRecycleBin(path);
  // After trashing, only the emptied "sub" folder is left.
  EXPECT_TRUE(tree.Entries() == (std::set<std::string>{"sub"}));

  // Every item has its own entry, and each info file names where it came from.
  std::multiset<std::string> origins;
  for (const auto& info : std::filesystem::directory_iterator(HomeTrash() + "/info")) {
    origins.insert(TrashedPath(info.path().string()));
  }
  // Each original full path shows up exactly once among the decoded Path= lines, one info file per
  // item.
  for (const std::string& path : originals) EXPECT_EQ(origins.count(path), 1u) << path;
  // Emptied at the end so the shared home trash starts clean for the next test.
  fs.EmptyRecycleBin();
}

// A small ext4 file system of its own, mounted from an image file for the
// test's lifetime (as root only; the test skips otherwise).
class LoopMount {
 public:
  // m_ok is true only for uid 0 and when truncate, mkfs.ext4 and mount all succeed; the && chain
  // stops at the first failing step.
  explicit LoopMount(const TempTree& tree) : m_point(tree.Folder("mnt")) {
    const std::string image = tree.Path("disk.img");
    m_ok = getuid() == 0 &&
           std::system(("truncate -s 8M '" + image + "' && mkfs.ext4 -q '" + image + "' >/dev/null 2>&1 && mount -o loop '" +
                        image + "' '" + m_point + "' 2>/dev/null")
                           .c_str()) == 0;
  }
  ~LoopMount() {
    // Unmounts lazily, and only if mounted; a test declares the LoopMount after its TempTree, so
    // this runs before the tree is removed.
    if (m_ok) (void)std::system(("umount -l '" + m_point + "'").c_str());
  }
  bool ok() const { return m_ok; }
  const std::string& point() const { return m_point; }

 private:
  std::string m_point;
  bool m_ok = false;
};

// On the separate mount, root (uid 0) gets ".Trash-0", and the info file's Path is relative to the
// mount point: "item.txt".
TEST(TrashOnOtherMounts, UsesTheUsersOwnFolderAndKeepsThePathRelative) {
  TempTree tree;
  LoopMount disk(tree);
  if (!disk.ok()) GTEST_SKIP() << "needs root and loop devices";
  const std::string item = tree.File("mnt/item.txt", "x");
  // A shared .Trash without the sticky bit is not used.
  tree.Folder("mnt/.Trash/0");
  LinuxFileSystem fs([] { return std::vector<std::string>{}; });
  fs.MoveToRecycleBin(item);
  EXPECT_FALSE(tree.Exists("mnt/item.txt"));
  EXPECT_TRUE(tree.Exists("mnt/.Trash-0/files/item.txt"));
  EXPECT_FALSE(tree.Exists("mnt/.Trash/0/files"));
  EXPECT_EQ(TrashedPath(tree.Path("mnt/.Trash-0/info/item.txt.trashinfo")), "item.txt");
}

// A ".Trash-0" that is a symlink, or one owned by another uid, must make MoveToRecycleBin throw
// SystemError and leave the item where it was.
TEST(TrashOnOtherMounts, ATrashFolderThatIsALinkOrSomeoneElsesIsRefused) {
  for (const bool asLink : {true, false}) {
    TempTree tree;
    LoopMount disk(tree);
    if (!disk.ok()) GTEST_SKIP() << "needs root and loop devices";
    const std::string item = tree.File("mnt/item.txt", "x");
    tree.Folder("elsewhere");
    if (asLink) {
      ASSERT_EQ(symlink(tree.Path("elsewhere").c_str(), tree.Path("mnt/.Trash-0").c_str()), 0);
    } else {
      tree.Folder("mnt/.Trash-0/files");
      tree.Folder("mnt/.Trash-0/info");
      for (const char* f : {"mnt/.Trash-0", "mnt/.Trash-0/files", "mnt/.Trash-0/info"}) {
        // Gives all three folders to uid 65534, which is not the root user running the test.
        ASSERT_EQ(chown(tree.Path(f).c_str(), 65534, 65534), 0);
      }
    }
    LinuxFileSystem fs([] { return std::vector<std::string>{}; });
    EXPECT_THROW(fs.MoveToRecycleBin(item), SystemError) << asLink;
    // Never deleted in its place, nothing written through the link.
    EXPECT_EQ(tree.Read("mnt/item.txt"), "x");
    EXPECT_TRUE(std::filesystem::is_empty(tree.Path("elsewhere")));
    if (!asLink) {
      EXPECT_TRUE(std::filesystem::is_empty(tree.Path("mnt/.Trash-0/info")));
    }
  }
}

// The error text starts with "System Error.  Code: " and has ".\n" after the code, before the
// message.
TEST(Trash, MissingItemRaisesTheSystemError) {
  TempTree tree;
  LinuxFileSystem fs;
  try {
    fs.MoveToRecycleBin(tree.Path("never-was"));
    FAIL() << "no error";
  } catch (const SystemError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("System Error.  Code: ", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(".\n"), std::string::npos);
  }
}

// The trash holds a link to a real folder, a 0555 folder with a file inside, and a top-level
// "directorysizes" file; emptying must remove all three and leave the link's target untouched.
TEST(Trash, EmptyingSparesWhatLinksInsideTheTrashPointAt) {
  TempTree tree;
  tree.File("precious/data", "keep me");
  const std::string files = HomeTrash() + "/files";
  test::TempTree scratch;
  // The mkdir results are not checked, so these folders may already exist from earlier trash
  // tests.
  mkdir((TestBase() + "/home/.local").c_str(), 0755);
  mkdir((TestBase() + "/home/.local/share").c_str(), 0755);
  mkdir(HomeTrash().c_str(), 0700);
  mkdir(files.c_str(), 0700);
  ASSERT_EQ(symlink(tree.Path("precious").c_str(), (files + "/evil").c_str()), 0);
  // A trashed folder that was write-protected is emptied all the same.
  mkdir((files + "/ro").c_str(), 0700);
  scratch.File("x");
  // x is moved into "ro" before "ro" is made 0555, so emptying must lift that protection to delete
  // it.
  ASSERT_EQ(rename(scratch.Path("x").c_str(), (files + "/ro/x").c_str()), 0);
  chmod((files + "/ro").c_str(), 0555);
  // open with O_CREAT makes an empty "directorysizes" file; only close's result is checked.
  ASSERT_EQ(close(open((HomeTrash() + "/directorysizes").c_str(), O_CREAT | O_WRONLY, 0600)), 0);

  LinuxFileSystem fs([] { return std::vector<std::string>{}; });
  fs.EmptyRecycleBin();
  struct stat st{};
  EXPECT_NE(lstat((files + "/evil").c_str(), &st), 0);
  EXPECT_NE(lstat((files + "/ro").c_str(), &st), 0);
  EXPECT_NE(lstat((HomeTrash() + "/directorysizes").c_str(), &st), 0);
  EXPECT_EQ(tree.Read("precious/data"), "keep me");
}

// Three trees stand in as mounts: one with its own ".Trash-<uid>" and a sticky shared ".Trash",
// one whose ".Trash" is 0777 without the sticky bit, and one whose ".Trash" is a symlink.
TEST(Trash, EmptiesTheTrashFoldersOfEveryMount) {
  TempTree mount;
  const uid_t uid = getuid();
  const std::string own = ".Trash-" + std::to_string(uid);
  mount.File(own + "/files/a");
  mount.File(own + "/info/a.trashinfo");
  mount.File(".Trash/" + std::to_string(uid) + "/files/b");
  // 01777 is world-writable plus the sticky bit, which is what makes the shared ".Trash/<uid>"
  // usable.
  chmod(mount.Path(".Trash").c_str(), 01777);
  // A shared trash without the sticky bit must not be used.
  TempTree unsafe;
  unsafe.File(".Trash/" + std::to_string(uid) + "/files/c");
  chmod(unsafe.Path(".Trash").c_str(), 0777);
  // Nor one that is a link.
  TempTree linked;
  linked.File("elsewhere/" + std::to_string(uid) + "/files/d");
  chmod(linked.Path("elsewhere").c_str(), 01777);
  linked.Link(".Trash", linked.Path("elsewhere"));

  // Captures the trees by reference; EmptyRecycleBin calls the supplier to get the mount points.
  LinuxFileSystem fs([&] { return std::vector<std::string>{mount.root(), unsafe.root(), linked.root()}; });
  fs.EmptyRecycleBin();
  EXPECT_FALSE(mount.Exists(own + "/files/a"));
  EXPECT_FALSE(mount.Exists(own + "/info/a.trashinfo"));
  // The user's own trash is emptied but its files/ folder stays, as in the home trash.
  EXPECT_TRUE(mount.Exists(own + "/files"));
  EXPECT_FALSE(mount.Exists(".Trash/" + std::to_string(uid) + "/files/b"));
  EXPECT_TRUE(unsafe.Exists(".Trash/" + std::to_string(uid) + "/files/c"));
  EXPECT_TRUE(linked.Exists("elsewhere/" + std::to_string(uid) + "/files/d"));
}

TEST(MountTable, DecodesEscapedMountPoints) {
  TempTree tree;
  const std::string table = tree.File("mounts",
                                      "/dev/vda / ext4 rw 0 0\n"
                                      "/dev/sdb1 /media/my\\040disk vfat rw 0 0\n"
                                      "tmpfs /tmp tmpfs rw 0 0\n");
  // The second field of each line is the mount point, with the octal escape "\040" decoded to a
  // blank; a missing table gives an empty list.
  EXPECT_EQ(ReadMountPoints(table), (std::vector<std::string>{"/", "/media/my disk", "/tmp"}));
  EXPECT_TRUE(ReadMountPoints(tree.Path("none")).empty());
}

}  // namespace
}  // namespace mopwise

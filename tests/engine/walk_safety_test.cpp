// Walks under attack and at extremes: folders swapped for links during a
// pass, trees far deeper than a path can name, few descriptors, mount
// points inside a tree.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/folder_chain.h"
#include "engine/folder_tree.h"
#include "engine/linux_file_system.h"
#include "tests/support/engine_harness.h"

namespace mopwise {
namespace {

using test::EngineHarness;

// Builds a chain of `depth` folders "d" below `root`, through handles (the
// paths soon grow too long for the system), with "x.tmp" and "keep" in
// every tenth one. Returns the deepest folder's path as the engine spells it.
std::string MakeDeepChain(const std::string& root, int depth) {
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  std::string path = root;
  for (int level = 1; level <= depth && fd >= 0; ++level) {
    EXPECT_EQ(mkdirat(fd, "d", 0755), 0);
    const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
    path += "/d";
    if (level % 10 == 0) {
      for (const char* name : {"x.tmp", "keep"}) close(openat(fd, name, O_WRONLY | O_CREAT, 0644));
    }
  }
  if (fd >= 0) close(fd);
  return path;
}

// Counts the entries below `root` named `name`, through handles.
int CountNamed(const std::string& root, const char* name) {
  int count = 0;
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  while (fd >= 0) {
    struct stat st{};
    if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) ++count;
    const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    close(fd);
    fd = next;
  }
  return count;
}

// Lowers the descriptor limit for its lifetime.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(rlim_t most) {
    getrlimit(RLIMIT_NOFILE, &m_before);
    rlimit lower = m_before;
    lower.rlim_cur = most;
    setrlimit(RLIMIT_NOFILE, &lower);
  }
  ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &m_before); }

 private:
  rlimit m_before{};
};

TEST(DeepTrees, AreCleanedAndWipedCompletelyWithFewDescriptors) {
  EngineHarness h;
  const std::string root = h.tree.Folder("deep");
  const std::string deepest = MakeDeepChain(root, 5000);
  ASSERT_GT(deepest.size(), 4096u * 2);
  ASSERT_EQ(CountNamed(root, "x.tmp"), 500);
  h.options().ShowWarnings = true;
  {
    const DescriptorLimit limit(64);
    const TArray tree = CollectFolderTree(h.ctx, root);
    EXPECT_EQ(tree.size(), 5001u);
    EXPECT_EQ(tree.back(), deepest);
    CleanFolderTree(h.ctx, root, {"*.tmp"});
    EXPECT_EQ(CountNamed(root, "x.tmp"), 0);
    EXPECT_EQ(CountNamed(root, "keep"), 500);
    WipeFolders(h.ctx, {root});
  }
  EXPECT_TRUE(h.user.Notices().empty());
  EXPECT_EQ(h.tree.Entries(), (std::set<std::string>{"deep"}));
  if (h.tree.Exists("deep/d")) (void)std::system(("rm -rf '" + root + "/d'").c_str());
}

TEST(DeepTrees, AreEmptiedFromTheTrashCompletely) {
  const std::string files = test::TestBase() + "/home/.local/share/Trash/files";
  std::filesystem::create_directories(files);
  // A trashed tree deeper than any path can name, with a protected folder
  // halfway down.
  MakeDeepChain(files, 3000);
  int fd = open(files.c_str(), O_RDONLY | O_DIRECTORY);
  for (int level = 1; level <= 1500 && fd >= 0; ++level) {
    const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
  }
  ASSERT_GE(fd, 0);
  ASSERT_EQ(fchmod(fd, 0500), 0);
  close(fd);
  LinuxFileSystem fs([] { return std::vector<std::string>{}; });
  {
    const DescriptorLimit limit(64);
    fs.EmptyRecycleBin();
  }
  EXPECT_TRUE(std::filesystem::is_empty(files));
  if (!std::filesystem::is_empty(files)) (void)std::system(("rm -rf '" + files + "/d'").c_str());
}

TEST(SwappedFolders, AFolderSwappedForALinkIsNotEntered) {
  EngineHarness h;
  h.tree.File("walk/a/b/x.tmp");
  h.tree.File("walk/a/x.tmp");
  h.tree.File("outside/b/x.tmp");
  h.tree.File("outside/x.tmp");
  // When the pass reaches "a" (its tree already collected), "a" is swapped
  // for a link to a folder outside.
  const std::string a = h.tree.Path("walk/a");
  bool swapped = false;
  h.user.onStatus = [&](const std::string& status) {
    if (status != a || swapped) return;
    swapped = true;
    test::RemoveTree(a);
    ASSERT_EQ(symlink(h.tree.Path("outside").c_str(), a.c_str()), 0);
  };
  CleanFolderTree(h.ctx, h.tree.Path("walk"), {"*.tmp"});
  EXPECT_TRUE(swapped);
  EXPECT_TRUE(h.tree.Exists("outside/x.tmp"));
  EXPECT_TRUE(h.tree.Exists("outside/b/x.tmp"));
}

TEST(SwappedFolders, AWipeNeverFollowsASwappedFolderOutside) {
  EngineHarness h;
  h.tree.File("walk/a/b/file");
  h.tree.File("outside/b/file");
  const std::string b = h.tree.Path("walk/a/b");
  bool swapped = false;
  h.user.onStatus = [&](const std::string& status) {
    // The first folder cleaned is the deepest: before it, swap its parent.
    if (status != b || swapped) return;
    swapped = true;
    test::RemoveTree(h.tree.Path("walk/a"));
    ASSERT_EQ(symlink(h.tree.Path("outside").c_str(), h.tree.Path("walk/a").c_str()), 0);
  };
  WipeFolders(h.ctx, {h.tree.Path("walk")});
  EXPECT_TRUE(swapped);
  EXPECT_TRUE(h.tree.Exists("outside/b/file"));
}

TEST(FolderChain, ClimbingBackChecksEachFolderAgainstTheWayDown) {
  test::TempTree tree;
  std::string path = tree.root();
  std::vector<std::string> levels{path};
  for (int i = 0; i < 40; ++i) levels.push_back(path += "/d" + std::to_string(i));
  tree.Folder(path.substr(tree.root().size() + 1));
  FolderChain chain;
  chain.AddRoot(tree.root());
  ASSERT_GE(chain.Open(levels[40]), 0);
  // Up again, far past the handles kept open: each step through "..".
  ASSERT_GE(chain.Open(levels[35]), 0);
  ASSERT_GE(chain.Open(levels[40]), 0);
  // Only the deepest levels are held open (25 to 40 now). Level 22 moves,
  // with everything below it, to right under level 5: climbing from level
  // 25 to level 20 now leads through another parent, and the chain refuses
  // instead of going on from there.
  ASSERT_EQ(std::rename(levels[22].c_str(), (levels[5] + "/moved").c_str()), 0);
  EXPECT_EQ(chain.Open(levels[20]), -1);
  // Reached afresh from the root, folders are found where they are now.
  EXPECT_GE(chain.Open(levels[20]), 0);
  EXPECT_GE(chain.Open(levels[5] + "/moved/d22"), 0);
  EXPECT_EQ(chain.Open(levels[23]), -1);  // gone from its old place
}

TEST(MountPoints, AreNotEnteredByWalksOrWipes) {
  EngineHarness h;
  h.tree.File("walk/x.tmp");
  const std::string mounted = h.tree.Folder("walk/mnt");
  if (getuid() != 0 || mount("mopwise-test", mounted.c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "mounting a tmpfs needs root";
  }
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{mounted};
  h.tree.File("walk/mnt/y.tmp");
  h.tree.File("walk/mnt/sub/z");
  CleanFolderTree(h.ctx, h.tree.Path("walk"), {"*.tmp"});
  EXPECT_FALSE(h.tree.Exists("walk/x.tmp"));
  EXPECT_TRUE(h.tree.Exists("walk/mnt/y.tmp"));
  h.options().ShowWarnings = false;
  WipeFolders(h.ctx, {h.tree.Path("walk")});
  EXPECT_TRUE(h.tree.Exists("walk/mnt/y.tmp"));
  EXPECT_TRUE(h.tree.Exists("walk/mnt/sub/z"));
}

TEST(Faults, EntriesVanishingDuringThePassAreNotReported) {
  EngineHarness h;
  for (int i = 0; i < 5; ++i) h.tree.File("walk/sub" + std::to_string(i) + "/x.tmp");
  h.tree.File("walk/gone/deeper/x.tmp");
  // Another program removes files and a whole folder while the pass runs.
  bool struck = false;
  h.user.onStatus = [&](const std::string& status) {
    if (struck || status != h.tree.Path("walk/sub0")) return;
    struck = true;
    test::RemoveTree(h.tree.Path("walk/sub3/x.tmp"));
    test::RemoveTree(h.tree.Path("walk/gone"));
  };
  CleanFolderTree(h.ctx, h.tree.Path("walk"), {"*.tmp"});
  EXPECT_TRUE(struck);
  EXPECT_TRUE(h.user.Notices().empty());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(h.tree.Exists("walk/sub" + std::to_string(i) + "/x.tmp"));
}

TEST(Faults, AListingThatBreaksOffLeavesTheRestAndTheWalkGoesOn) {
  EngineHarness h;
  for (int i = 0; i < 6; ++i) h.tree.File("walk/f" + std::to_string(i) + ".tmp");
  h.tree.File("walk/sub/g.tmp");
  h.fs.listingBreaksAfter = 4;
  CleanFolderTree(h.ctx, h.tree.Path("walk"), {"*.tmp"});
  // What the listing gave was cleaned, the rest stays for the next pass,
  // and nothing is reported as a failure.
  int left = 0;
  for (int i = 0; i < 6; ++i) left += h.tree.Exists("walk/f" + std::to_string(i) + ".tmp") ? 1 : 0;
  EXPECT_EQ(left, 2);
  EXPECT_TRUE(h.user.Notices().empty());
  h.fs.listingBreaksAfter = -1;
  CleanFolderTree(h.ctx, h.tree.Path("walk"), {"*.tmp"});
  EXPECT_EQ(h.tree.Entries(), (std::set<std::string>{"walk", "walk/sub"}));
}

TEST(Permissions, WhatMayNotBeTouchedIsReportedAndTheWipeGoesOn) {
  EngineHarness h;
  h.tree.File("walk/locked/file");                     // folder 0500 with a file
  h.tree.File("walk/closed/file");                     // folder 0000, not empty
  h.tree.Folder("walk/closed-empty");                  // folder 0000, empty
  h.tree.File("walk/secret.tmp", "s", 0200);           // a file that cannot be read
  h.tree.File("walk/plain/file");
  test::AsOrdinaryUser::GiveAway(h.tree.Path("walk"));
  for (const char* folder : {"walk/locked", "walk/closed", "walk/closed-empty", "walk/plain"}) {
    test::AsOrdinaryUser::GiveAway(h.tree.Path(folder));
  }
  test::AsOrdinaryUser::GiveAway(h.tree.Path("walk/locked/file"));
  test::AsOrdinaryUser::GiveAway(h.tree.Path("walk/closed/file"));
  test::AsOrdinaryUser::GiveAway(h.tree.Path("walk/secret.tmp"));
  test::AsOrdinaryUser::GiveAway(h.tree.Path("walk/plain/file"));
  chmod(h.tree.Path("walk/locked").c_str(), 0500);
  chmod(h.tree.Path("walk/closed").c_str(), 0000);
  chmod(h.tree.Path("walk/closed-empty").c_str(), 0000);
  {
    test::AsOrdinaryUser user;
    WipeFolders(h.ctx, {h.tree.Path("walk")});
  }
  // The plain folder went; what could not go stayed and was reported.
  EXPECT_FALSE(h.tree.Exists("walk/plain"));
  EXPECT_TRUE(h.tree.Exists("walk/locked/file"));
  EXPECT_TRUE(h.tree.Exists("walk/closed"));
  EXPECT_TRUE(h.tree.Exists("walk/secret.tmp"));
  const auto reported = [&](const std::string& what) {
    for (const std::string& notice : h.user.Notices()) {
      if (notice.find(what) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(reported(h.tree.Path("walk/locked/file")));
  EXPECT_TRUE(reported(h.tree.Path("walk/secret.tmp")));
}

}  // namespace
}  // namespace mopwise

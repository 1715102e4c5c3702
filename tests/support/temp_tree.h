// Test fixtures on the real file system: a temporary folder tree, a user
// who answers from a script, a file system that can be told to fail, and a
// way to act as an ordinary user when the tests run as root.
#pragma once

#include <sys/types.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/boundary.h"
#include "engine/linux_file_system.h"

namespace mopwise::test {

// The folder every test tree lives under; HOME and XDG_DATA_HOME point
// into it, so the home trash is <TestBase()>/home/.local/share/Trash.
const std::string& TestBase();

// A fresh temporary folder, removed with everything in it (protection
// lifted first) when the object goes.
class TempTree {
 public:
  TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;
  ~TempTree();

  const std::string& root() const { return m_root; }
  // root + "/" + relative.
  std::string Path(const std::string& relative) const;

  // Creates the folder and its parents.
  std::string Folder(const std::string& relative) const;
  // Creates (or replaces) a file with `content` and `mode`, parents too.
  std::string File(const std::string& relative, const std::string& content = "x", mode_t mode = 0644) const;
  std::string Link(const std::string& relative, const std::string& target) const;
  bool Exists(const std::string& relative) const;  // the entry itself, links not followed
  std::string Read(const std::string& relative) const;
  // Every entry below the root, as relative paths, sorted.
  std::set<std::string> Entries() const;

 private:
  std::string m_root;
};

// Removes a whole tree, lifting write protection where needed.
void RemoveTree(const std::string& path);

// Acts as the unprivileged user "nobody" for its lifetime when the tests
// run as root, so that permissions count; does nothing otherwise.
class AsOrdinaryUser {
 public:
  AsOrdinaryUser();
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
  ~AsOrdinaryUser();
  // Hands a path to the user the test acts as.
  static void GiveAway(const std::string& path);

 private:
  bool m_switched = false;
};

// Records everything the engine shows and answers questions from a queue
// (Yes when the queue is empty). `onStatus` runs inside each ShowStatus,
// where a real front end would let the user act.
class ScriptedUser : public Interaction {
 public:
  void OpenProgressWindow(const std::string& caption) override;
  void ShowStatus(const std::string& text) override;
  void CloseProgressWindow() override;
  void ShowNotice(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;

  // Events as "open:<caption>", "status:<text>", "close",
  // "notice:<text>", "ask:<caption>:<text>".
  std::vector<std::string> events;
  std::deque<bool> answers;
  std::function<void(const std::string&)> onStatus;
  bool progressOpen = false;

  std::vector<std::string> Notices() const;
  std::vector<std::string> Statuses() const;
};

// The real file system, whose EmptyRecycleBin sees only the mount points
// a test names (none by default), with a switch for the one fault that
// cannot be made for real everywhere, and a record of what went to the
// trash.
class TestFileSystem : public LinuxFileSystem {
 public:
  explicit TestFileSystem(std::vector<std::string> mountPoints = {});
  void MoveToRecycleBin(const std::string& path) override;
  void EmptyRecycleBin() override;

  std::vector<FolderEntry> ListEntries(const std::string& folder, const std::string& pattern,
                                       std::uint32_t mask) override;
  void SetAttributes(const std::string& path, std::uint32_t attributes) override;
  void RemoveFile(const std::string& path) override;
  void RemoveEmptyFolder(const std::string& path) override;

  bool refuseTrash = false;  // MoveToRecycleBin fails as a refusing trash does
  // Every listing breaks off after this many entries, as a failing readdir
  // does (-1: never).
  int listingBreaksAfter = -1;
  // Changes nothing on disk: every change asked for is only recorded.
  bool dryRun = false;
  std::vector<std::string> changes;  // "attributes:", "remove:", "rmdir:", "trash:" + path
  std::vector<std::string> trashed;
  int emptied = 0;
};

}  // namespace mopwise::test

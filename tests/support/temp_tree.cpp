/*
 * Implements the test fixtures on the real file system. TempTree makes a folder under TestBase()
 * with mkdtemp and removes it through RemoveTree, which tests also call directly. AsOrdinaryUser
 * switches the effective ids for a scope. ScriptedUser records each call as a prefixed event
 * string and answers questions from its queue. TestFileSystem forwards to LinuxFileSystem except
 * where a test switch cuts a listing short, records changes instead of making them, or makes
 * trashing fail.
 */
#include "tests/support/temp_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/errors.h"

namespace mopwise::test {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Calls mkdir on every prefix of path that ends just before a '/', ignoring failures such as an
// existing folder. Starting the search at 1 skips the empty prefix before a leading '/'. For
// /t/a/b it tries /t and /t/a, so the last part is made only when path ends in '/'.
void MakeParents(const std::string& path) {
  for (std::size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos) {
    const std::string part = path.substr(0, pos);
    (void)mkdir(part.c_str(), 0755);
  }
}

void CollectEntries(const std::string& root, const std::string& relative, std::set<std::string>& out) {
  DIR* dir = opendir((relative.empty() ? root : root + "/" + relative).c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string rel = relative.empty() ? name : relative + "/" + name;
    out.insert(rel);
    struct stat st{};
    // lstat rather than stat keeps the walk from following a link into a folder elsewhere.
    if (lstat((root + "/" + rel).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) CollectEntries(root, rel, out);
  }
  closedir(dir);
}

}  // namespace

void RemoveTree(const std::string& path) {
  struct stat st{};
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    (void)chmod(path.c_str(), 0700);
    if (DIR* dir = opendir(path.c_str())) {
      // Names are gathered and the directory closed before anything is removed, so the listing is
      // never read while entries vanish from it.
      std::vector<std::string> names;
      while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
      for (const std::string& name : names) RemoveTree(path + "/" + name);
    }
    (void)rmdir(path.c_str());
  } else {
    (void)unlink(path.c_str());
  }
}

TempTree::TempTree() {
  std::string templ = TestBase() + "/tree.XXXXXX";
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  m_root = templ;
  chmod(m_root.c_str(), 0755);  // reachable by the ordinary user some tests act as
}

TempTree::~TempTree() { RemoveTree(m_root); }

std::string TempTree::Path(const std::string& relative) const { return m_root + "/" + relative; }

std::string TempTree::Folder(const std::string& relative) const {
  const std::string path = Path(relative);
  // The trailing '/' makes MakeParents create the last folder as well.
  MakeParents(path + "/");
  return path;
}

std::string TempTree::File(const std::string& relative, const std::string& content, mode_t mode) const {
  const std::string path = Path(relative);
  MakeParents(path);
  (void)unlink(path.c_str());
  // The file is created writable by its owner and only given `mode` once written, so a mode such
  // as 0444 cannot block the write. The later chmod also sets the exact bits whatever the umask.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  const ssize_t written = write(fd, content.data(), content.size());
  close(fd);
  if (written != static_cast<ssize_t>(content.size())) throw std::runtime_error("cannot write " + path);
  chmod(path.c_str(), mode);
  return path;
}

std::string TempTree::Link(const std::string& relative, const std::string& target) const {
  const std::string path = Path(relative);
  MakeParents(path);
  if (symlink(target.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot link " + path);
  return path;
}

bool TempTree::Exists(const std::string& relative) const {
  struct stat st{};
  return lstat(Path(relative).c_str(), &st) == 0;
}

std::string TempTree::Read(const std::string& relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> TempTree::Entries() const {
  std::set<std::string> out;
  CollectEntries(m_root, "", out);
  return out;
}

AsOrdinaryUser::AsOrdinaryUser() {
  if (geteuid() != 0) return;
  // The group is switched first because, once the effective user is no longer root, setegid would
  // be refused.
  if (setegid(kNogroup) != 0 || seteuid(kNobody) != 0) throw std::runtime_error("cannot drop privileges");
  m_switched = true;
}

// Root is restored in the reverse order: the user id must be 0 again before the group id can be
// set back.
AsOrdinaryUser::~AsOrdinaryUser() {
  if (!m_switched) return;
  (void)seteuid(0);
  (void)setegid(0);
}

void AsOrdinaryUser::GiveAway(const std::string& path) {
  if (geteuid() == 0) (void)lchown(path.c_str(), kNobody, kNogroup);
}

void ScriptedUser::OpenProgressWindow(const std::string& caption) {
  progressOpen = true;
  events.push_back("open:" + caption);
}

void ScriptedUser::ShowStatus(const std::string& text) {
  // Status texts that arrive while no progress window is open are dropped, and onStatus does not
  // run for them.
  if (!progressOpen) return;
  events.push_back("status:" + text);
  if (onStatus) onStatus(text);
}

void ScriptedUser::CloseProgressWindow() {
  progressOpen = false;
  events.push_back("close");
}

void ScriptedUser::ShowNotice(const std::string& text) { events.push_back("notice:" + text); }

bool ScriptedUser::AskYesNo(const std::string& text, const std::string& caption) {
  events.push_back("ask:" + caption + ":" + text);
  if (answers.empty()) return true;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

std::vector<std::string> ScriptedUser::Notices() const {
  std::vector<std::string> out;
  for (const std::string& e : events) {
    // Both notice: and status: are 7 characters long, so substr(7) leaves only the text.
    if (e.rfind("notice:", 0) == 0) out.push_back(e.substr(7));
  }
  return out;
}

std::vector<std::string> ScriptedUser::Statuses() const {
  std::vector<std::string> out;
  for (const std::string& e : events) {
    if (e.rfind("status:", 0) == 0) out.push_back(e.substr(7));
  }
  return out;
}

TestFileSystem::TestFileSystem(std::vector<std::string> mountPoints)
    : LinuxFileSystem([points = std::move(mountPoints)] { return points; }) {}

std::vector<FolderEntry> TestFileSystem::ListEntries(const std::string& folder, const std::string& pattern,
                                                     std::uint32_t mask) {
  std::vector<FolderEntry> entries = LinuxFileSystem::ListEntries(folder, pattern, mask);
  // A negative limit turns truncation off; otherwise the real listing is cut to that many entries.
  if (listingBreaksAfter >= 0 && entries.size() > static_cast<std::size_t>(listingBreaksAfter)) {
    entries.resize(static_cast<std::size_t>(listingBreaksAfter));
  }
  return entries;
}

void TestFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  if (dryRun) return changes.push_back("attributes:" + path);
  LinuxFileSystem::SetAttributes(path, attributes);
}

void TestFileSystem::RemoveFile(const std::string& path) {
  if (dryRun) return changes.push_back("remove:" + path);
  LinuxFileSystem::RemoveFile(path);
}

void TestFileSystem::RemoveEmptyFolder(const std::string& path) {
  if (dryRun) return changes.push_back("rmdir:" + path);
  LinuxFileSystem::RemoveEmptyFolder(path);
}

void TestFileSystem::MoveToRecycleBin(const std::string& path) {
  // dryRun is tested before refuseTrash, so a dry run records the path and never throws. A path
  // joins trashed only after the base call returns.
  if (dryRun) return changes.push_back("trash:" + path);
  if (refuseTrash) throw SystemError(15, "Trashing on system internal mounts is not supported");
  LinuxFileSystem::MoveToRecycleBin(path);
  trashed.push_back(path);
}

void TestFileSystem::EmptyRecycleBin() {
  // The count rises before the base call, so an attempt that throws is still counted.
  ++emptied;
  LinuxFileSystem::EmptyRecycleBin();
}

}  // namespace mopwise::test

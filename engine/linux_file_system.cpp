#include "engine/linux_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/errors.h"
#include "engine/wildcard.h"
#include "settings/paths.h"

namespace mopwise {
namespace {

// Owns one file descriptor.
class Fd {
 public:
  explicit Fd(int fd = -1) : m_fd(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (m_fd >= 0) close(m_fd);
  }
  int get() const { return m_fd; }
  explicit operator bool() const { return m_fd >= 0; }

 private:
  int m_fd;
};

// Owns one open folder listing.
struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

template <typename T>
struct GObjectUnref {
  void operator()(T* object) const { g_object_unref(object); }
};

std::string_view BaseName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// True when `folder` (as examined) is the root folder "/".
bool IsRoot(const struct stat& folder) {
  struct stat root{};
  return stat("/", &root) == 0 && folder.st_dev == root.st_dev && folder.st_ino == root.st_ino;
}

// A listing of the open folder `folderFd` of its own, read from the start;
// the handle itself stays open and usable. Null when it cannot be made.
DirHandle ListingOf(int folderFd) {
  const int listFd = dup(folderFd);
  if (listFd < 0) return nullptr;
  DirHandle listing(fdopendir(listFd));
  if (!listing) {
    close(listFd);
    return nullptr;
  }
  // A duplicate shares the position of the handle's earlier listings.
  rewinddir(listing.get());
  return listing;
}

std::uint32_t AttributesOf(const struct stat& st, std::string_view name) {
  std::uint32_t bits = 0;
  if (S_ISDIR(st.st_mode)) bits |= kAttrFolder;
  if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) bits |= kAttrReadOnly;
  if (!name.empty() && name.front() == '.') bits |= kAttrHidden;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
    bits |= kAttrSystem;
  }
  return bits == 0 ? kAttrNormal : bits;
}

// Removes everything inside the folder at `top`, deepest first: no link is
// followed and no other file system is entered. It works from a chain of
// folder handles and a list of what is still to do, so any depth takes
// neither deep recursion nor many descriptors.
void RemoveContents(const std::string& top) {
  FolderChain chain;
  chain.AddRoot(top);
  struct stat topStat{};
  const int topFd = chain.Open(top);
  if (topFd < 0 || fstat(topFd, &topStat) != 0) return;

  struct Pending {
    std::string path;
    bool emptied = false;  // its entries are done; the folder itself goes next
  };
  std::vector<Pending> pending{{top}};
  while (!pending.empty()) {
    if (pending.back().emptied) {
      const std::string path = std::move(pending.back().path);
      pending.pop_back();
      if (path == top) continue;  // the trash's own folder stays
      const std::size_t slash = path.rfind('/');
      const int parent = chain.Open(path.substr(0, slash));
      if (parent >= 0) (void)unlinkat(parent, path.c_str() + slash + 1, AT_REMOVEDIR);  // what stays, stays
      continue;
    }
    pending.back().emptied = true;
    const std::string folder = pending.back().path;
    const int dir = chain.Open(folder);
    if (dir < 0) continue;
    std::vector<std::string> names;
    {
      const DirHandle listing = ListingOf(dir);
      if (!listing) continue;
      while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
      }
    }
    for (const std::string& name : names) {
      struct stat st{};
      if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (!S_ISDIR(st.st_mode)) {
        (void)unlinkat(dir, name.c_str(), 0);  // what stays, stays: the result is not examined
        continue;
      }
      if (st.st_dev != topStat.st_dev) continue;  // a mount point inside the trash
      if ((st.st_mode & S_IRWXU) != S_IRWXU) {
        // A trashed folder that was protected: open it up to empty it.
        (void)fchmodat(dir, name.c_str(), (st.st_mode & 07777) | S_IRWXU, 0);
      }
      pending.push_back(Pending{folder + "/" + name});
    }
  }
}

// Empties one trash folder, open as `trash` at `path`: files/, info/ and
// the directorysizes cache. files/ and info/ are emptied only when they are
// real folders, not links.
void EmptyTrashFolder(int trash, const std::string& path) {
  for (const char* part : {"files", "info"}) {
    struct stat st{};
    if (fstatat(trash, part, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) RemoveContents(path + "/" + part);
  }
  (void)unlinkat(trash, "directorysizes", 0);
}

// The trash folders of one mounted file system: $top/.Trash/$uid, used
// only when .Trash is a real folder with the sticky bit (as the trash rules
// require), and $top/.Trash-$uid; each only when it is a real folder of
// this user.
void EmptyMountTrash(const std::string& top, uid_t uid) {
  Fd topFd(open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!topFd) return;
  const auto emptyIfMine = [uid](int parent, const std::string& parentPath, const std::string& name) {
    Fd mine(openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st{};
    if (mine && fstat(mine.get(), &st) == 0 && st.st_uid == uid) EmptyTrashFolder(mine.get(), parentPath + "/" + name);
  };
  Fd shared(openat(topFd.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st{};
  if (shared && fstat(shared.get(), &st) == 0 && (st.st_mode & S_ISVTX)) {
    emptyIfMine(shared.get(), JoinPath(top, ".Trash"), std::to_string(uid));
  }
  emptyIfMine(topFd.get(), top, ".Trash-" + std::to_string(uid));
}

std::string DecodeMountField(std::string_view field) {
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) && octal(field[i + 2]) &&
        octal(field[i + 3])) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> ReadMountPoints(const std::string& mountsFile) {
  std::vector<std::string> points;
  std::ifstream in(mountsFile);
  std::string line;
  while (std::getline(in, line)) {
    const auto first = line.find(' ');
    if (first == std::string::npos) continue;
    const auto second = line.find(' ', first + 1);
    points.push_back(DecodeMountField(std::string_view(line).substr(first + 1, second - first - 1)));
  }
  return points;
}

LinuxFileSystem::LinuxFileSystem() : LinuxFileSystem([] { return ReadMountPoints("/proc/self/mounts"); }) {}

LinuxFileSystem::LinuxFileSystem(MountPointSource mountPoints) : m_mountPoints(std::move(mountPoints)) {}

int LinuxFileSystem::EntryIn(const std::string& path, const char*& name) {
  name = path.c_str();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash + 1 >= path.size()) return AT_FDCWD;
  // "/name" and "//name" lie in the root folder.
  const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  name = path.c_str() + slash + 1;
  return m_chain.Open(folder);
}

std::vector<FolderEntry> LinuxFileSystem::ListEntries(const std::string& folder, const std::string& pattern,
                                                      std::uint32_t mask) {
  std::vector<FolderEntry> entries;
  const WildcardPattern wildcard(pattern);
  if (folder.empty()) return entries;
  const int folderFd = m_chain.Open(folder);
  if (folderFd < 0) return entries;
  struct stat here{};
  if (fstat(folderFd, &here) != 0) return entries;
  const DirHandle dir = ListingOf(folderFd);
  if (!dir) return entries;

  constexpr std::uint32_t kFiltered = kAttrHidden | kAttrSystem | kAttrFolder;
  const bool filter = (mask & kFiltered) != kFiltered;
  int isRoot = -1;  // worked out only when "." or ".." matches
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (!wildcard.Matches(name)) continue;
    const bool dots = name == "." || name == "..";
    if (dots) {
      if (isRoot < 0) isRoot = IsRoot(here) ? 1 : 0;
      if (isRoot == 1) continue;
    }
    // The listing tells most entries' kind; only where it cannot (or the
    // attributes matter) is the entry examined, its link never followed.
    bool folderHere = entry->d_type == DT_DIR;
    bool regularHere = entry->d_type == DT_REG;
    bool elsewhere = false;
    // Subfolders are examined too: one on another file system is a mount
    // point, which walks do not enter.
    if (filter || entry->d_type == DT_UNKNOWN || (folderHere && !dots)) {
      struct stat st{};
      if (fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      folderHere = S_ISDIR(st.st_mode);
      regularHere = S_ISREG(st.st_mode);
      elsewhere = folderHere && !dots && st.st_dev != here.st_dev;
      if (filter && ((AttributesOf(st, name) & kFiltered) & ~mask) != 0) continue;
    }
    entries.push_back(FolderEntry{std::string(name), folderHere, regularHere, elsewhere});
  }
  return entries;
}

bool LinuxFileSystem::IsFile(const std::string& path) {
  struct stat st{};
  const char* name;
  const int dir = EntryIn(path, name);
  return fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode);
}

bool LinuxFileSystem::IsFolder(const std::string& path) {
  // Only listed folders are asked about: walks start from them.
  m_chain.AddRoot(path);
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::uint32_t LinuxFileSystem::GetAttributes(const std::string& path) {
  struct stat st{};
  const char* name;
  const int dir = EntryIn(path, name);
  if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return kAttrInvalid;
  return AttributesOf(st, BaseName(path));
}

void LinuxFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  struct stat st{};
  const char* name;
  const int dir = EntryIn(path, name);
  if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode)) return;  // a link has no protection of its own
  const mode_t mode = st.st_mode & 07777;
  const mode_t wanted = (attributes & kAttrReadOnly) ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  if (wanted != mode) (void)fchmodat(dir, name, wanted, 0);  // the caller tests the outcome
}

void LinuxFileSystem::RemoveFile(const std::string& path) {
  struct stat st{};
  const char* name;
  const int dir = EntryIn(path, name);
  if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) return;
  if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) return;  // write-protected: stays
  (void)unlinkat(dir, name, 0);  // the caller tests the outcome
}

void LinuxFileSystem::RemoveEmptyFolder(const std::string& path) {
  struct stat st{};
  const char* name;
  const int dir = EntryIn(path, name);
  if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) return;
  (void)unlinkat(dir, name, AT_REMOVEDIR);  // not empty, or refused: the caller tests the outcome
}

bool LinuxFileSystem::ReadEntryStart(const std::string& path, bool listedRegular, std::size_t count,
                                     std::string& bytes) {
  bytes.clear();
  const char* name;
  const int dir = EntryIn(path, name);
  if (dir == -1) return false;
  if (!listedRegular) {
    // Looked at before it is opened, so that a pipe or device never is.
    struct stat st{};
    if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISREG(st.st_mode)) return true;  // no content of its own
  }
  if (count == 0) {
    // Nothing to read: whether it could be read is all that counts, and
    // the permission check answers that without opening it.
    return faccessat(dir, name, R_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
  }
  Fd file(openat(dir, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  if (!file) return errno == ELOOP;  // a link has no content of its own; else unreadable
  struct stat st{};
  // Whatever replaced the file since it was listed is not read from.
  if (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
  bytes.resize(count);
  std::size_t got = 0;
  // Short files end where their size says, without a read to find out.
  while (got < count && (got == 0 || static_cast<off_t>(got) < st.st_size)) {
    const ssize_t n = read(file.get(), bytes.data() + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw InOutError(path, std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return true;
}

bool LinuxFileSystem::IsFileSystemRoot(const std::string& path) {
  struct stat st{};
  return !path.empty() && stat(path.c_str(), &st) == 0 && IsRoot(st);
}

std::string LinuxFileSystem::FolderBehindLink(const std::string& path) {
  struct stat st{};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string target(resolved);
  free(resolved);
  return target;
}

std::string LinuxFileSystem::CurrentFolder() {
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (error) return std::string();
  // Asked first in every pass: the roots of an earlier pass no longer
  // count, and the start folder of the pattern phase is the first one.
  m_chain.Forget();
  m_chain.AddRoot(current.string());
  return current.string();
}

void LinuxFileSystem::MoveToRecycleBin(const std::string& path) {
  std::unique_ptr<GFile, GObjectUnref<GFile>> file(g_file_new_for_path(path.c_str()));
  GError* error = nullptr;
  if (g_file_trash(file.get(), nullptr, &error)) return;
  if (!error) throw SystemError(0, "A call to an OS function failed");
  const int code = error->code;
  const std::string message = error->message ? error->message : "";
  g_error_free(error);
  throw SystemError(code, message);
}

void LinuxFileSystem::EmptyRecycleBin() {
  // The home trash is where GIO puts this user's items; it may be a link
  // the user made on purpose, so it is followed, but nothing inside it is.
  const std::string homeTrash = JoinPath(g_get_user_data_dir(), "Trash");
  Fd home(open(homeTrash.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (home) EmptyTrashFolder(home.get(), homeTrash);
  const uid_t uid = getuid();
  for (const std::string& top : m_mountPoints()) EmptyMountTrash(top, uid);
}

}  // namespace mopwise

#include "engine/folder_chain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace mopwise {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// The components of `rest`, empty ones (from "//") left out.
std::vector<std::string_view> Components(std::string_view rest) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at <= rest.size()) {
    const std::size_t slash = rest.find('/', at);
    const std::size_t end = slash == std::string_view::npos ? rest.size() : slash;
    if (end > at) parts.push_back(rest.substr(at, end - at));
    if (slash == std::string_view::npos) break;
    at = slash + 1;
  }
  return parts;
}

// True when `folder` is `root` or lies below it.
bool Below(const std::string& folder, const std::string& root) {
  if (folder.compare(0, root.size(), root) != 0) return false;
  return folder.size() == root.size() || root.back() == '/' || folder[root.size()] == '/';
}

// Opens the folder `name` in `parent` and checks that it is the one seen
// before (`dev`, `ino`); -1 when it cannot be opened or is another.
int OpenSeen(int parent, const char* name, int flags, dev_t dev, ino_t ino) {
  const int fd = openat(parent, name, flags);
  struct stat st{};
  if (fd >= 0 && fstat(fd, &st) == 0 && st.st_dev == dev && st.st_ino == ino) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

}  // namespace

FolderChain::~FolderChain() { Clear(); }

void FolderChain::Clear() {
  Truncate(0);
  m_root.clear();
  m_top.clear();
}

void FolderChain::Forget() {
  Clear();
  m_roots.clear();
}

void FolderChain::AddRoot(const std::string& root) {
  if (root.empty()) return;
  for (const std::string& known : m_roots) {
    if (known == root) {
      // Asked again: the folder behind it may have changed since.
      if (m_root == root) Clear();
      return;
    }
  }
  // The newest roots are kept; walks come and go.
  if (m_roots.size() >= kMaxRoots) {
    if (m_root == m_roots.front()) Clear();
    m_roots.erase(m_roots.begin());
  }
  m_roots.push_back(root);
}

void FolderChain::Truncate(std::size_t levels) {
  while (m_levels.size() > levels) {
    if (m_levels.back().fd >= 0) {
      close(m_levels.back().fd);
      --m_open;
    }
    m_levels.pop_back();
  }
}

void FolderChain::Limit() {
  // The root and the deepest levels stay open: walks go on downwards, and
  // a wipe climbs back up one level at a time through "..".
  for (std::size_t l = 1; m_open > kMaxOpen && l + 1 < m_levels.size(); ++l) {
    if (m_levels[l].fd >= 0) {
      close(m_levels[l].fd);
      m_levels[l].fd = -1;
      --m_open;
    }
  }
}

bool FolderChain::Reopen(std::size_t level) {
  if (m_levels[level].fd >= 0) return true;
  // Up from the nearest open level below it (the deepest level is never
  // closed), through "..", each step checked against what was seen on the
  // way down.
  std::size_t from = level + 1;
  while (from < m_levels.size() && m_levels[from].fd < 0) ++from;
  if (from == m_levels.size()) return false;
  for (std::size_t l = from; l-- > level;) {
    const int fd = OpenSeen(m_levels[l + 1].fd, "..", kFolderFlags, m_levels[l].dev, m_levels[l].ino);
    if (fd < 0) return false;
    m_levels[l].fd = fd;
    ++m_open;
  }
  return true;
}

int FolderChain::Open(const std::string& folder) {
  if (!m_levels.empty() && folder == m_top && m_levels.back().fd >= 0) return m_levels.back().fd;

  const std::string* root = nullptr;
  for (const std::string& known : m_roots) {
    if (Below(folder, known) && (!root || known.size() > root->size())) root = &known;
  }
  if (!root) {
    // A walk that did not declare where it starts starts here.
    AddRoot(folder);
    root = &m_roots.back();
  }

  if (m_levels.empty() || m_root != *root) {
    Clear();
    const int fd = open(root->c_str(), kFolderFlags);
    struct stat st{};
    if (fd < 0 || fstat(fd, &st) != 0) {
      if (fd >= 0) close(fd);
      return -1;
    }
    m_root = *root;
    m_levels.push_back(Level{std::string(), fd, st.st_dev, st.st_ino});
    ++m_open;
  }

  const std::vector<std::string_view> parts = Components(std::string_view(folder).substr(root->size()));
  std::size_t common = 0;
  while (common < parts.size() && common + 1 < m_levels.size() && m_levels[common + 1].name == parts[common]) {
    ++common;
  }
  // The deepest shared level must be open before the levels below it go:
  // they are the way back up to it.
  if (!Reopen(common)) {
    Clear();
    return -1;
  }
  Truncate(common + 1);
  for (std::size_t p = common; p < parts.size(); ++p) {
    const std::string name(parts[p]);
    const int fd = openat(m_levels.back().fd, name.c_str(), kFolderFlags | O_NOFOLLOW);
    struct stat st{};
    if (fd < 0 || fstat(fd, &st) != 0) {
      if (fd >= 0) close(fd);
      m_top.clear();
      return -1;
    }
    m_levels.push_back(Level{name, fd, st.st_dev, st.st_ino});
    ++m_open;
    Limit();
  }
  m_top = folder;
  return m_levels.back().fd;
}

}  // namespace mopwise

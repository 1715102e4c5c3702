// Open folder handles along a walk, so that every folder below a walk's
// starting folder is reached from its parent's handle without following a
// link, at any depth and path length, with few descriptors open.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace mopwise {

class FolderChain {
 public:
  FolderChain() = default;
  FolderChain(const FolderChain&) = delete;
  FolderChain& operator=(const FolderChain&) = delete;
  ~FolderChain();

  // Declares `root` a folder where walks start (a listed folder, the start
  // folder): it is opened by its path, links followed, as the user means
  // the folder behind it. Folders below it are then reached only through
  // it.
  void AddRoot(const std::string& root);

  // Forgets every root and closes every handle: a new pass starts.
  void Forget();

  // A handle of `folder`, owned by the chain and valid until its next call;
  // -1 when it cannot be reached. Below a declared root, every step down is
  // an openat without following links, so a link (or a folder swapped for
  // one) is never entered; a step up is checked against the device and
  // inode seen on the way down. A folder below no declared root becomes
  // one.
  int Open(const std::string& folder);

  // The most handles held open at once (the root's included).
  static constexpr int kMaxOpen = 16;
  // The most roots remembered.
  static constexpr std::size_t kMaxRoots = 64;

 private:
  struct Level {
    std::string name;  // the component below the level above
    int fd = -1;       // closed to save descriptors; reopened on demand
    dev_t dev = 0;
    ino_t ino = 0;
  };

  void Clear();
  bool Reopen(std::size_t level);
  void Truncate(std::size_t levels);
  void Limit();

  std::vector<std::string> m_roots;
  std::string m_root;          // the root the levels hang from
  std::vector<Level> m_levels; // [0] is m_root
  std::string m_top;           // the folder the deepest level was asked as
  int m_open = 0;
};

}  // namespace mopwise

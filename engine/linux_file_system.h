// The file system and trash of a Linux desktop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/boundary.h"
#include "engine/folder_chain.h"

namespace mopwise {

// Attributes map to Linux as: folder 16; write-protected (owner write bit
// clear) 1; hidden (name begins with ".") 2; system (pipe, socket, device)
// 4; otherwise 128. Like the desktop the design comes from, a
// write-protected file or folder is not removed until its protection is
// lifted. Entries met inside a walk are never followed through links.
//
// The trash is the freedesktop.org one, through GIO: the home trash under
// the user data folder ($XDG_DATA_HOME/Trash), and $top/.Trash/$uid or
// $top/.Trash-$uid on other mounted file systems.
class LinuxFileSystem : public FileSystem {
 public:
  // The mount points whose trash folders EmptyRecycleBin looks at.
  using MountPointSource = std::function<std::vector<std::string>()>;

  // Reads the mount points from /proc/self/mounts.
  LinuxFileSystem();
  // Tests pass their own source, so that no real trash is touched.
  explicit LinuxFileSystem(MountPointSource mountPoints);

  std::vector<FolderEntry> ListEntries(const std::string& folder, const std::string& pattern,
                                       std::uint32_t mask) override;
  bool IsFile(const std::string& path) override;
  bool IsFolder(const std::string& path) override;
  std::uint32_t GetAttributes(const std::string& path) override;
  void SetAttributes(const std::string& path, std::uint32_t attributes) override;
  void RemoveFile(const std::string& path) override;
  void RemoveEmptyFolder(const std::string& path) override;
  bool IsFileSystemRoot(const std::string& path) override;
  bool ReadEntryStart(const std::string& path, bool listedRegular, std::size_t count, std::string& bytes) override;
  std::string FolderBehindLink(const std::string& path) override;
  std::string CurrentFolder() override;
  void MoveToRecycleBin(const std::string& path) override;
  void EmptyRecycleBin() override;

 private:
  // The folder of `path` as an open handle (from the walk's chain of
  // handles) and the entry's name in it; AT_FDCWD and the whole path for a
  // bare name; -1 when the folder cannot be reached.
  int EntryIn(const std::string& path, const char*& name);

  MountPointSource m_mountPoints;
  FolderChain m_chain;
};

// The mount points listed in a mounts table such as /proc/self/mounts
// (octal escapes such as \040 decoded); empty when it cannot be read.
std::vector<std::string> ReadMountPoints(const std::string& mountsFile);

}  // namespace mopwise

// The engine's only ways out: the file system and trash, and the user.
// Both are abstract so that a front end, another platform or a test can
// provide them; LinuxFileSystem (linux_file_system.h) is the real one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mopwise {

// Attribute bits, as the engine compares and writes them.
enum Attribute : std::uint32_t {
  kAttrReadOnly = 1,
  kAttrHidden = 2,
  kAttrSystem = 4,
  kAttrVolume = 8,
  kAttrFolder = 16,
  kAttrArchive = 32,
  kAttrNormal = 128,  // none of the others
};

// GetAttributes of an entry that does not exist.
inline constexpr std::uint32_t kAttrInvalid = 0xFFFFFFFFu;

// Listing masks: every entry, and every entry but volume labels.
inline constexpr std::uint32_t kListAll = 63;
inline constexpr std::uint32_t kListNoVolumes = 55;

// One entry of a folder listing.
struct FolderEntry {
  std::string name;     // bare name
  bool folder = false;   // a folder of its own, as listed (a link never is)
  bool regular = false;  // a regular file, as listed (a link never is)
  bool mountPoint = false;  // a folder on another file system: walks do not enter it
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The entries of `folder` whose names match the wildcard `pattern` ("*"
  // any run, "?" one character, letter case does not count, a trailing
  // ".*" also takes names without a dot; a pattern holding "/" matches
  // nothing), in the file system's order, each with its bare name and
  // whether the listing saw a folder of its own there (a link to a folder
  // is not one). "." and ".." are included (when they match) except in the
  // root folder. An entry is left out when it carries a hidden, system,
  // volume or folder bit that `mask` lacks. A folder that is missing or
  // cannot be listed gives no entries. The entries are read before the call
  // returns, so removing entries afterwards does not disturb the list.
  virtual std::vector<FolderEntry> ListEntries(const std::string& folder, const std::string& pattern,
                                               std::uint32_t mask) = 0;

  // The same listing, names only.
  std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern, std::uint32_t mask) {
    std::vector<std::string> names;
    for (FolderEntry& entry : ListEntries(folder, pattern, mask)) names.push_back(std::move(entry.name));
    return names;
  }

  // True only for an existing entry that is not a folder. A link is such an
  // entry, whatever it points to (it is never followed).
  virtual bool IsFile(const std::string& path) = 0;

  // True only for an existing folder; a link to a folder counts (listed
  // folders may be links, and the user means the folder behind them).
  virtual bool IsFolder(const std::string& path) = 0;

  // The attribute bits of the entry itself (a link is not followed);
  // kAttrInvalid when it does not exist.
  virtual std::uint32_t GetAttributes(const std::string& path) = 0;

  // Only kAttrNormal is ever written: it lifts write protection. Failure is
  // silent; the caller tests the outcome.
  virtual void SetAttributes(const std::string& path, std::uint32_t attributes) = 0;

  // Deletes the entry outright; a link is removed itself. A write-protected
  // file stays. Failure is silent.
  virtual void RemoveFile(const std::string& path) = 0;

  // Removes the folder if it is empty and not write-protected; a link is
  // never followed. Failure is silent.
  virtual void RemoveEmptyFolder(const std::string& path) = 0;

  // Reads up to `count` of the first bytes of the entry at `path` into
  // `bytes` (fewer at its end). The entry itself is examined, never a link's
  // target: a link, folder, pipe, socket or device has no content of its own
  // and gives none, and is never opened for reading. With `listedRegular`
  // (the listing saw a regular file there) it is opened straight away,
  // without following a link or blocking, and checked once open. False when
  // it is missing or cannot be opened (access denied); with `count` 0 the
  // entry's read permission decides, without opening it. Throws InOutError
  // when a read fails.
  virtual bool ReadEntryStart(const std::string& path, bool listedRegular, std::size_t count,
                              std::string& bytes) = 0;

  // True when `path` leads to the root folder "/", however it is spelled
  // ("//", "/..", a link to "/"): the one folder a listed folder may never
  // be, since wiping it would wipe everything.
  virtual bool IsFileSystemRoot(const std::string& path) = 0;

  // For a listed folder that is a link: the folder the link leads to, so
  // that removing "it" removes what the user means. Any other path comes
  // back unchanged.
  virtual std::string FolderBehindLink(const std::string& path) = 0;

  // The process's current folder as a full path (a trailing "/" only for
  // the root); empty when it cannot be told (it was deleted, say). A pass
  // asks it first, so it also marks where a pass begins.
  virtual std::string CurrentFolder() = 0;

  // Sends one entry to the trash: a file, a link (itself, never its
  // target), or a folder with everything in it. Throws SystemError when it
  // fails; nothing is then deleted in its place.
  virtual void MoveToRecycleBin(const std::string& path) = 0;

  // Empties every trash of this user on every mounted file system. Failures
  // are silent.
  virtual void EmptyRecycleBin() = 0;
};

// Thrown by an Interaction (from ShowStatus, typically) when the user
// cancels a run; the engine lets it pass like any error, so nothing more is
// deleted, and the front end catches it.
struct RunCancelled {};

class Interaction {
 public:
  virtual ~Interaction() = default;

  // Shows the single progress window with `caption`, not modal, painted at
  // once.
  virtual void OpenProgressWindow(const std::string& caption) = 0;

  // Shows `text` as the progress window's status line and lets the windows
  // respond; does nothing when no progress window is open. May throw
  // RunCancelled.
  virtual void ShowStatus(const std::string& text) = 0;

  // Closes the progress window.
  virtual void CloseProgressWindow() = 0;

  // A modal notice with one OK button; returns when the user closes it.
  virtual void ShowNotice(const std::string& text) = 0;

  // A Yes/No question owned by the progress window; true only for Yes. The
  // text's lines are parted by a lone CR (13), which the box shows as a
  // line break.
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
};

}  // namespace mopwise

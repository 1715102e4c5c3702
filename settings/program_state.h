// The user's choices as plain data. The main window owns one ProgramState;
// the settings file fills and saves it, and a clearing run reads the
// switches and lists from it at each decision (there is no copy).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mopwise {

// An ordered list of strings; duplicates and empty strings are allowed.
using StringList = std::vector<std::string>;

struct ClearingOptions {
  bool cbxSubFolders = false;        // clean the start folder's whole tree, not just the folder
  bool cbxDir = false;               // wipe memDir and memDeleteFolders, remove memDeleteFolders
  bool cbxReadOnly = false;          // clear write protection before deleting
  bool cbxEmptyRecycled = false;     // empty the trash at the end of a run
  bool cbxSkipMarked = false;        // spare files whose first bytes match their stored mark
  bool cbxDeleteToRecycled = false;  // send to the trash instead of deleting
  bool ShowWarnings = true;          // show notices and ask before the folder phase
  std::uint8_t MarkLength = 7;       // bytes a new mark line covers
};

struct ProgramState {
  ClearingOptions options;
  StringList memExt;            // file-name patterns cleaned in the start folder
  StringList memDir;            // folders whose contents are wiped
  StringList memDeleteFolders;  // folders wiped, then removed
  StringList memMark;           // mark lines made by the user
  std::string language = "russian";  // name of the language file in use
};

}  // namespace mopwise

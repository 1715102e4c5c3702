// One whole clearing pass.
#pragma once

#include <string>

#include "engine/context.h"

namespace mopwise {

// The pass, in its fixed order, with the progress window titled `caption`
// (the main window's caption, also the question's caption):
//   1. the process's current folder, cleaned with memExt (its whole tree
//      when cbxSubFolders is on);
//   2. when cbxDir is on and the user says Yes (asked only when
//      ShowWarnings is on): memDir wiped, memDeleteFolders wiped, then
//      memDeleteFolders removed;
//   3. when cbxEmptyRecycled is on, the trash emptied.
// An error (trash refused, bad mark, failed read, shortened list) ends the
// pass where it happened and passes on; the progress window is then left
// open for the caller to deal with.
void RunClearing(const ClearingContext& ctx, const std::string& caption);

// The list as one line: items joined by ","; an item holding a blank or
// control character, a double quote or a comma is quoted, its quotes
// doubled; a list of one empty item gives "\"\"".
std::string CommaText(const StringList& list);

}  // namespace mopwise

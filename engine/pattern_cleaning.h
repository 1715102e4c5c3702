// Cleaning one folder by file-name patterns.
#pragma once

#include <string>

#include "engine/context.h"

namespace mopwise {

// Deletes (or sends to the trash) every file directly in `folder` that a
// pattern of `patterns` takes, pattern by pattern in list order; entries
// below are not touched and subfolders are passed over, even when their
// name matches. Per file: clears write protection first when cbxReadOnly
// is on; asks MatchMark (always); spares a file whose mark matches when
// cbxSkipMarked is on (with a notice) and a file that cannot be read;
// afterwards reports a file that is still there. Notices only when
// ShowWarnings is on. Shows `folder` as the status first, even for an
// empty pattern list. Errors of MatchMark and MoveToRecycleBin stop it at
// once and pass on.
void CleanFolder(const ClearingContext& ctx, const std::string& folder, const StringList& patterns);

}  // namespace mopwise

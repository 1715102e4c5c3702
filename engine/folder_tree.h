// Folder trees, and wiping and removing listed folders.
#pragma once

#include <string>
#include <vector>

#include "engine/context.h"

namespace mopwise {

// A folder tree: the root exactly as passed first, then its subfolders
// level by level (breadth-first), each as parent + "/" + name.
using TArray = std::vector<std::string>;

// Lists `root` and every folder below it. Links are entries, never
// subfolders, so the tree is finite and stays inside `root`. Shows the
// Searching status for every name listed. A root that is missing or cannot
// be listed gives the root alone.
TArray CollectFolderTree(const ClearingContext& ctx, const std::string& root);

// Collects the tree of `root` first, then runs CleanFolder on each entry in
// order.
void CleanFolderTree(const ClearingContext& ctx, const std::string& root, const StringList& patterns);

// Empties every existing folder of `folders` completely, deepest first:
// files go as CleanFolder decides under the pattern "*.*", subfolders that
// end empty are removed outright (write protection lifted first when
// cbxReadOnly is on). The listed folder itself stays, attributes unchanged.
// A listed folder that does not exist, or is the root "/" in any spelling,
// brings a notice (ShowWarnings) and is left alone.
void WipeFolders(const ClearingContext& ctx, const StringList& folders);

// Removes every folder of `folders` (to the trash with everything still in
// it when cbxDeleteToRecycled is on, else only if empty) and reports, when
// ShowWarnings is on, one that does not exist or is still there. The root
// "/", in any spelling, is never touched and is reported once.
void RemoveFolders(const ClearingContext& ctx, const StringList& folders);

}  // namespace mopwise

#include "engine/folder_tree.h"

#include "engine/lists.h"
#include "engine/pattern_cleaning.h"
#include "settings/paths.h"

namespace mopwise {

TArray CollectFolderTree(const ClearingContext& ctx, const std::string& root) {
  TArray tree{root};
  std::size_t levelBegin = 0;
  std::size_t levelEnd = 1;
  while (levelBegin < levelEnd) {
    for (std::size_t d = levelBegin; d < levelEnd; ++d) {
      // Copied: appending to the tree may move its entries.
      const std::string folder = tree[d];
      for (const FolderEntry& entry : ctx.fs.ListEntries(folder, "*.*", kListNoVolumes)) {
        // Every name drains the queue, so long listings stay responsive.
        ctx.ui.ShowStatus(ctx.Text(TextId::Searching));
        // A mount point is not entered: another file system is not ours to walk.
        if (entry.folder && !entry.mountPoint && entry.name != "." && entry.name != "..") {
          tree.push_back(JoinPath(folder, entry.name));
        }
      }
    }
    levelBegin = levelEnd;
    levelEnd = tree.size();
  }
  return tree;
}

void CleanFolderTree(const ClearingContext& ctx, const std::string& root, const StringList& patterns) {
  const TArray tree = CollectFolderTree(ctx, root);
  for (const std::string& folder : tree) CleanFolder(ctx, folder, patterns);
}

void WipeFolders(const ClearingContext& ctx, const StringList& folders) {
  static const StringList kEverything{"*.*"};
  const ClearingOptions& options = ctx.options();

  // The count is read once: folders added during the walk are not visited.
  const std::size_t count = folders.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string listed = ListEntry(folders, i);
    // The root is never wiped: it is reported like a folder that is not there.
    if (!ctx.fs.IsFolder(listed) || ctx.fs.IsFileSystemRoot(listed)) {
      if (options.ShowWarnings) {
        ctx.ui.ShowNotice(ctx.Text(TextId::Folder) + " " + listed + " " + ctx.Text(TextId::NotExists));
      }
      continue;
    }
    const TArray tree = CollectFolderTree(ctx, listed);
    // Deepest first, so each folder is handled before its parent; cleaning
    // a folder's tree again picks up whatever stayed below it.
    for (std::size_t t = tree.size(); t-- > 0;) {
      CleanFolderTree(ctx, tree[t], kEverything);
      if (t == 0) break;  // the listed folder itself stays as it is
      if (options.cbxReadOnly && ctx.fs.GetAttributes(tree[t]) != kAttrNormal) {
        ctx.fs.SetAttributes(tree[t], kAttrNormal);
      }
      ctx.fs.RemoveEmptyFolder(tree[t]);
    }
  }
}

void RemoveFolders(const ClearingContext& ctx, const StringList& folders) {
  const ClearingOptions& options = ctx.options();
  const std::size_t count = folders.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string listed = ListEntry(folders, i);
    // The root is never removed or trashed: it is reported once, as a folder
    // that could not be removed.
    const bool root = ctx.fs.IsFileSystemRoot(listed);
    if (!root && ctx.fs.IsFolder(listed)) {
      const std::string folder = ctx.fs.FolderBehindLink(listed);
      if (options.cbxDeleteToRecycled) {
        ctx.fs.MoveToRecycleBin(folder);
      } else {
        ctx.fs.RemoveEmptyFolder(folder);
      }
    } else if (options.ShowWarnings) {
      ctx.ui.ShowNotice(ctx.Text(TextId::ErrorOndeleting) + " " + listed);
    }
    if (!root && ctx.fs.IsFolder(listed) && options.ShowWarnings) {
      ctx.ui.ShowNotice(ctx.Text(TextId::ErrorOndeleting) + " " + listed);
    }
  }
}

}  // namespace mopwise

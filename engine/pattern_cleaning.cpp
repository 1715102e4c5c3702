#include "engine/pattern_cleaning.h"

#include "engine/lists.h"
#include "engine/marks.h"
#include "settings/paths.h"

namespace mopwise {

void CleanFolder(const ClearingContext& ctx, const std::string& folder, const StringList& patterns) {
  ctx.ui.ShowStatus(folder);
  const ClearingOptions& options = ctx.options();

  // The count is read once: patterns added during the walk are not visited.
  const std::size_t count = patterns.size();
  for (std::size_t i = 0; i < count; ++i) {
    for (const FolderEntry& entry : ctx.fs.ListEntries(folder, ListEntry(patterns, i), kListAll)) {
      // Subfolders (and "." and "..") are passed over, as the listing saw them.
      if (entry.folder) continue;
      const std::string& name = entry.name;
      const std::string file = JoinPath(folder, name);

      if (options.cbxReadOnly && ctx.fs.GetAttributes(file) != kAttrNormal) {
        ctx.fs.SetAttributes(file, kAttrNormal);
      }

      // Asked for every file, whatever cbxSkipMarked says: a file that
      // cannot be read is spared in any case.
      const MarkMatch mark = MatchMark(ctx.fs, file, ListEntry(patterns, i), ctx.markStorePath, entry.regular);
      if (mark == kMarkMatches && options.cbxSkipMarked) {
        if (options.ShowWarnings) {
          ctx.ui.ShowNotice(ctx.Text(TextId::SkipForMarkedFiles) + ": " + name + " (" +
                            ListEntry(patterns, i) + ")!");
        }
      } else if (mark == kMarkUnreadable) {
        // Spared; the check below reports it.
      } else if (options.cbxDeleteToRecycled) {
        ctx.fs.MoveToRecycleBin(file);
      } else {
        ctx.fs.RemoveFile(file);
      }

      if (options.ShowWarnings && ctx.fs.IsFile(file)) {
        ctx.ui.ShowNotice(ctx.Text(TextId::ErrorOndeleting) + " " + file);
      }
    }
  }
}

}  // namespace mopwise

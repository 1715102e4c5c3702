/*
 * Runs one clearing pass: the current folder is cleaned by pattern, the listed folders are wiped
 * and removed after an optional Yes/No question, and the trash is emptied. CommaText formats the
 * two folder lists for that question.
 */
#include "engine/clearing_run.h"

#include <algorithm>

#include "engine/folder_tree.h"
#include "engine/pattern_cleaning.h"

namespace mopwise {

std::string CommaText(const StringList& list) {
  // A lone empty item is quoted so that it differs from an empty list, which gives "".
  if (list.size() == 1 && list[0].empty()) return "\"\"";
  std::string text;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += ',';
    const std::string& item = list[i];
    // Codes up to 32 cover the blank and control characters; for example, the item a"b becomes
    // "a""b".
    const bool quote = std::any_of(item.begin(), item.end(), [](char c) {
      return static_cast<unsigned char>(c) <= 32 || c == '"' || c == ',';
    });
    if (!quote) {
      text += item;
      continue;
    }
    text += '"';
    for (const char c : item) {
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text;
}

void RunClearing(const ClearingContext& ctx, const std::string& caption) {
  const ProgramState& state = ctx.state;
  const ClearingOptions& options = ctx.options();
  ctx.ui.OpenProgressWindow(caption);

  // The folder is read once, so both cleaning branches work on the same start.
  const std::string start = ctx.fs.CurrentFolder();
  if (options.cbxSubFolders) {
    CleanFolderTree(ctx, start, state.memExt);
  } else {
    CleanFolder(ctx, start, state.memExt);
  }

  if (options.cbxDir) {
    bool confirmed = true;
    if (options.ShowWarnings) {
      // The lines are parted by a lone CR (13).
      confirmed = ctx.ui.AskYesNo(ctx.Text(TextId::AYouReadyToDelete) + ": \r" + CommaText(state.memDir) +
                                      "\r" + CommaText(state.memDeleteFolders),
                                  caption);
    }
    // A No skips all three folder steps, but the trash step below still runs.
    if (confirmed) {
      WipeFolders(ctx, state.memDir);
      WipeFolders(ctx, state.memDeleteFolders);
      RemoveFolders(ctx, state.memDeleteFolders);
    }
  }

  if (options.cbxEmptyRecycled) {
    ctx.ui.ShowStatus(ctx.Text(TextId::EmptyRecycledNow));
    ctx.fs.EmptyRecycleBin();
  }
  ctx.ui.CloseProgressWindow();
}

}  // namespace mopwise

// The 27 replaceable interface texts. Each is named by its language-file
// key and starts with its built-in Russian default; only LoadLanguage
// changes a text, everything else reads them at the moment it shows one.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "settings/paths.h"
#include "settings/program_state.h"

namespace mopwise {

// In the order LoadLanguage reads them.
enum class TextId : std::size_t {
  FileExtensionForDelete,
  FoldersForClearing,
  IncludeSubFolders,
  ClearSpecFolder,
  IncludeReadOnly,
  EmptyRecycled,
  SkipMarked,
  Clear,
  Exit,
  Cancel,
  FoldersIsClearingNow,
  AYouReadyToDelete,
  Searching,
  ErrorOndeleting,
  Folder,
  NotExists,
  EmptyRecycledNow,
  FileMarkToSkip,
  SkipForMarkedFiles,
  DeleteToRecycled,
  Add,
  Delete,
  Edit,
  EditThisListBox,
  lblStringToEdit,
  DeleteFolders,
  ChoiceLang,
};

inline constexpr std::size_t kTextCount = 27;

class InterfaceTexts {
 public:
  // Every text at its built-in default.
  InterfaceTexts();

  const std::string& Get(TextId id) const { return m_texts[Index(id)]; }
  void Set(TextId id, std::string text) { m_texts[Index(id)] = std::move(text); }

  // The key a language file gives the text under ("StringToEdit" for the
  // text over the list editor's edit line).
  static std::string_view Key(TextId id);
  static std::string_view Default(TextId id);

 private:
  static constexpr std::size_t Index(TextId id) { return static_cast<std::size_t>(id); }
  std::array<std::string, kTextCount> m_texts;
};

// Reads the language name afresh ("Language" in "Options" of the settings
// file in `programFolder`, default "russian") and then all 27 texts from
// section "Interface" of `programFolder`/<name>.lang, each with its current
// value as the default: a missing file or key keeps the text it had (the
// previous language's, after a change). A file that is not valid UTF-8 is
// read as code page 1251. Returns the language name; never fails.
std::string LoadLanguage(InterfaceTexts& texts, const std::string& programFolder = ProgramFolder());

// " (" + the number of items + ")".
std::string CountSuffix(const StringList& list);

// Every "|" becomes a line break, LF then CR.
std::string ExpandLineBreaks(std::string_view text);

// The 13 translatable captions of the main window, named after their
// controls; the four list labels end in their list's count.
struct MainWindowCaptions {
  std::string lblEditExt;
  std::string lblEditFoldersForClean;
  std::string lblEditMark;
  std::string lblDeleteFolders;
  std::string cbxSubFolders;
  std::string cbxDir;
  std::string cbxReadOnly;
  std::string cbxEmptyRecycled;
  std::string cbxSkipMarked;
  std::string cbxDeleteToRecycled;
  std::string btnClear;
  std::string btnExit;
  std::string lblEditLang;
};

// The captions from the current texts and list counts; the count suffix is
// appended before line breaks are expanded.
MainWindowCaptions ApplyInterfaceTexts(const InterfaceTexts& texts, const ProgramState& state);

}  // namespace mopwise

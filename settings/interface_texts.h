// The 27 replaceable interface texts. Each is named by its language-file
// key and starts with its built-in Russian default; only LoadLanguage
// changes a text, everything else reads them at the moment it shows one.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

}  // namespace mopwise

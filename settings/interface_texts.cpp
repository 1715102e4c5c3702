/*
 * Holds the built-in interface texts in a table indexed by TextId and lets LoadLanguage overwrite
 * them from a language file. It also builds the main window's captions from the current texts,
 * appending list counts and turning "|" into line breaks.
 */
#include "settings/interface_texts.h"

#include "settings/profile_file.h"
#include "settings/settings_file.h"

namespace mopwise {
namespace {

// One table row: the language-file key and the built-in default text.
struct Row {
  std::string_view key;
  std::string_view builtIn;
};

// Row i belongs to the TextId whose value is i, since Key, Default and the constructor index the
// table by that number; a new text needs its row at the same place as its enumerator.
constexpr std::array<Row, kTextCount> kRows{{
    {"FileExtensionForDelete", "Расширения удаляемых файлов"},
    {"FoldersForClearing", "Очищаемые папки"},
    {"IncludeSubFolders", "Вложенные папки"},
    {"ClearSpecFolder", "Очищать папки"},
    {"IncludeReadOnly", "Файлы Только чтение"},
    {"EmptyRecycled", "Очистить корзину"},
    {"SkipMarked", "Пропускать по отпечатку"},
    {"Clear", "Очистить"},
    {"Exit", "Выход"},
    {"Cancel", "Отмена"},
    {"FoldersIsClearingNow", "Папки очищаются..."},
    {"AYouReadyToDelete", "Вы точно хотите удалить все файлы из папки"},
    {"Searching", "Поиск..."},
    {"ErrorOndeleting", "Ошибка при удалении"},
    {"Folder", "Папка"},
    {"NotExists", "не существует"},
    {"EmptyRecycledNow", "Очищаю корзину..."},
    {"FileMarkToSkip", "Отпечаток нужных файлов"},
    {"SkipForMarkedFiles", "Пропуск файла по отпечатку"},
    {"DeleteToRecycled", "Удалять в корзину"},
    {"Add", "Добавить"},
    {"Delete", "Удалить"},
    {"Edit", "Изменить"},
    {"EditThisListBox", "Отредактируйте данные в окне"},
    {"StringToEdit", "Строка для редактирования"},
    {"DeleteFolders", "Удаление папок"},
    {"ChoiceLang", "Выберите язык(RUS)"},
}};

}  // namespace

InterfaceTexts::InterfaceTexts() {
  for (std::size_t i = 0; i < kTextCount; ++i) m_texts[i] = std::string(kRows[i].builtIn);
}

std::string_view InterfaceTexts::Key(TextId id) { return kRows[Index(id)].key; }

std::string_view InterfaceTexts::Default(TextId id) { return kRows[Index(id)].builtIn; }

std::string LoadLanguage(InterfaceTexts& texts, const std::string& programFolder) {
  // The settings file is read again on every call, so a language chosen since the last load takes
  // effect.
  const std::string name = ReadLanguageName(ProfileFile(SettingsPath(programFolder)));
  const ProfileFile file = ProfileFile::LoadUtf8OrCp1251(JoinPath(programFolder, name + ".lang"));
  for (std::size_t i = 0; i < kTextCount; ++i) {
    const auto id = static_cast<TextId>(i);
    // The current text is the fallback, so a key the file lacks keeps the value it had before this
    // call.
    texts.Set(id, file.Read("Interface", InterfaceTexts::Key(id), texts.Get(id)));
  }
  return name;
}

// Example: a list of three items gives " (3)".
std::string CountSuffix(const StringList& list) { return " (" + std::to_string(list.size()) + ")"; }

std::string ExpandLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '|') {
      out += "\n\r";
    } else {
      out += c;
    }
  }
  return out;
}

MainWindowCaptions ApplyInterfaceTexts(const InterfaceTexts& texts, const ProgramState& state) {
  const auto caption = [&](TextId id, const std::string& suffix = {}) {
    // The suffix is added before expansion: a "|" in a translated text still splits the caption,
    // and the count stays on its last line.
    return ExpandLineBreaks(texts.Get(id) + suffix);
  };
  return MainWindowCaptions{
      caption(TextId::FileExtensionForDelete, CountSuffix(state.memExt)),
      caption(TextId::FoldersForClearing, CountSuffix(state.memDir)),
      caption(TextId::FileMarkToSkip, CountSuffix(state.memMark)),
      caption(TextId::DeleteFolders, CountSuffix(state.memDeleteFolders)),
      caption(TextId::IncludeSubFolders),
      caption(TextId::ClearSpecFolder),
      caption(TextId::IncludeReadOnly),
      caption(TextId::EmptyRecycled),
      caption(TextId::SkipMarked),
      caption(TextId::DeleteToRecycled),
      caption(TextId::Clear),
      caption(TextId::Exit),
      caption(TextId::ChoiceLang),
  };
}

}  // namespace mopwise

#include "settings/interface_texts.h"

namespace mopwise {
namespace {

struct Row {
  std::string_view key;
  std::string_view builtIn;
};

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

}  // namespace mopwise

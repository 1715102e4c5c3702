/*
 * Tests InterfaceTexts, which holds one string per TextId starting from built-in Russian defaults;
 * LoadLanguage, which reads the language name from the settings file in a program folder and
 * overlays texts from that language's ".lang" file; and ApplyInterfaceTexts, which turns the texts
 * and the list counts in a ProgramState into main window captions. Each LoadLanguage test writes
 * its files into its own temporary folder, and later calls in a test overlay whatever earlier
 * calls left.
 */
#include "settings/interface_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/temp_tree.h"

namespace mopwise {
namespace {

using test::TempTree;

// A program folder with a settings file naming `language`.
struct ProgramFolderFixture {
  TempTree folder;
  // Rewrites the settings file on each call, so the next LoadLanguage in the same test picks up
  // the new name.
  void Choose(const std::string& language) {
    folder.File("Mopwise.ini", "[Options]\nLanguage=" + language + "\n");
  }
};

TEST(InterfaceTexts, StartAtTheBuiltInDefaults) {
  const InterfaceTexts texts;
  EXPECT_EQ(texts.Get(TextId::ErrorOndeleting), "Ошибка при удалении");
  EXPECT_EQ(texts.Get(TextId::lblStringToEdit), "Строка для редактирования");
  EXPECT_EQ(texts.Get(TextId::ChoiceLang), "Выберите язык(RUS)");
  // Key gives the name looked up in language files; for lblStringToEdit it differs from the enum's
  // spelling.
  EXPECT_EQ(InterfaceTexts::Key(TextId::FileExtensionForDelete), "FileExtensionForDelete");
  EXPECT_EQ(InterfaceTexts::Key(TextId::lblStringToEdit), "StringToEdit");
}

TEST(LoadLanguage, NoSettingsAndNoFileKeepsTheDefaults) {
  ProgramFolderFixture p;
  InterfaceTexts texts;
  // With no settings file the name falls back to "russian", and since no russian.lang exists here
  // every text stays at its default.
  EXPECT_EQ(LoadLanguage(texts, p.folder.root()), "russian");
  for (std::size_t i = 0; i < kTextCount; ++i) {
    EXPECT_EQ(texts.Get(TextId(i)), InterfaceTexts::Default(TextId(i)));
  }
}

TEST(LoadLanguage, MissingKeysKeepThePreviousLanguagesTexts) {
  ProgramFolderFixture p;
  p.folder.File("full.lang", "[Interface]\nClear=Clean\nExit=Quit\nCancel=Stop\n");
  // Section and key names match regardless of case, the unknown key is skipped, and "Exit=" sets
  // an empty text rather than keeping the old one.
  p.folder.File("partial.lang", "[interface]\nclear=Nettoyer\nerrorondeleting=Erreur\nUnknown=x\nExit=\n");
  InterfaceTexts texts;
  p.Choose("full");
  EXPECT_EQ(LoadLanguage(texts, p.folder.root()), "full");
  p.Choose("partial");
  EXPECT_EQ(LoadLanguage(texts, p.folder.root()), "partial");
  EXPECT_EQ(texts.Get(TextId::Clear), "Nettoyer");
  EXPECT_EQ(texts.Get(TextId::ErrorOndeleting), "Erreur");  // lower-case key
  EXPECT_EQ(texts.Get(TextId::Exit), "");                   // present but empty
  EXPECT_EQ(texts.Get(TextId::Cancel), "Stop");             // kept from "full"
  EXPECT_EQ(texts.Get(TextId::Add), "Добавить");            // never replaced
  // A name whose file is gone keeps everything as it is.
  p.Choose("gone");
  // The returned name is not checked here; only that the texts survive a missing file.
  LoadLanguage(texts, p.folder.root());
  EXPECT_EQ(texts.Get(TextId::Clear), "Nettoyer");
}

TEST(LoadLanguage, ReadsBothEncodings) {
  ProgramFolderFixture p;
  p.folder.File("utf8.lang", "\xEF\xBB\xBF[Interface]\nFolder=Папка\n");
  // This file has no byte order mark, so its bytes are taken as the legacy code page and converted
  // into the UTF-8 text asserted below.
  p.folder.File("old.lang", "[Interface]\nFolder=\xCF\xE0\xEF\xEA\xE0 \xB8\n");  // code page 1251
  InterfaceTexts texts;
  p.Choose("utf8");
  LoadLanguage(texts, p.folder.root());
  EXPECT_EQ(texts.Get(TextId::Folder), "Папка");
  p.Choose("old");
  LoadLanguage(texts, p.folder.root());
  EXPECT_EQ(texts.Get(TextId::Folder), "Папка ё");
}

TEST(LoadLanguage, ShippedFilesHoldEveryText) {
  for (const char* name : {"english", "russian"}) {
    ProgramFolderFixture p;
    p.folder.File(std::string(name) + ".lang", [&] {
      // Copies the real shipped file from the source tree into the temporary program folder.
      std::ifstream in(std::string(MOPWISE_SOURCE_DIR) + "/lang/" + name + ".lang");
      return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    p.Choose(name);
    // Start from texts no file holds, so every key must be read.
    InterfaceTexts texts;
    for (std::size_t i = 0; i < kTextCount; ++i) texts.Set(TextId(i), "unset");
    LoadLanguage(texts, p.folder.root());
    for (std::size_t i = 0; i < kTextCount; ++i) {
      EXPECT_NE(texts.Get(TextId(i)), "unset") << name << " " << InterfaceTexts::Key(TextId(i));
      // The shipped Russian file must agree with the built-in defaults, text for text.
      if (std::string(name) == "russian") {
        EXPECT_EQ(texts.Get(TextId(i)), InterfaceTexts::Default(TextId(i)));
      }
    }
  }
}

// A "|" becomes "\n\r", and list labels get " (N)" with the item count of the matching
// ProgramState list; an empty text still gets its suffix.
TEST(Captions, CarryCountsAndLineBreaks) {
  InterfaceTexts texts;
  ProgramState state;
  state.memExt = {"*.tmp", "*.bak"};
  state.memMark = {""};
  texts.Set(TextId::FileExtensionForDelete, "Files|");
  texts.Set(TextId::Clear, "Clear|all");
  texts.Set(TextId::DeleteFolders, "");
  const MainWindowCaptions c = ApplyInterfaceTexts(texts, state);
  EXPECT_EQ(c.lblEditExt, "Files\n\r (2)");
  EXPECT_EQ(c.btnClear, "Clear\n\rall");
  // Not set here, so the default text is used, and its list is empty in a default ProgramState.
  EXPECT_EQ(c.lblEditFoldersForClean, "Очищаемые папки (0)");
  EXPECT_EQ(c.lblEditMark, "Отпечаток нужных файлов (1)");  // empty items count
  EXPECT_EQ(c.lblDeleteFolders, " (0)");
  EXPECT_EQ(c.cbxDeleteToRecycled, "Удалять в корзину");
  EXPECT_EQ(c.lblEditLang, "Выберите язык(RUS)");
  EXPECT_EQ(CountSuffix({}), " (0)");
  // Each "|" is replaced on its own, so two in a row give two line breaks.
  EXPECT_EQ(ExpandLineBreaks("a||b"), "a\n\r\n\rb");
}

}  // namespace
}  // namespace mopwise

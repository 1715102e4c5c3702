/*
 * Checks how language files are found, and how the language dialog opened from the main window's
 * label stores and applies a choice. ListLanguageNames is tested on its own. The fixture then
 * builds a program folder holding english.lang and plain.lang, and keeps the settings text for
 * byte-for-byte comparison. Choose runs one step against the modal dialog through ModalScript
 * while the label click is being handled, so every check after it sees the finished dialog.
 */
#include "ui/frmLangUn.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "tests/support/engine_harness.h"
#include "tests/ui/ui_harness.h"

namespace mopwise::test {
namespace {

TEST(LanguageNames, AreTheLangFilesOfTheProgramFolder) {
  // Only files named *.lang in the given folder count, and the name is what precedes the final
  // .lang. So '.lang' yields an empty name and 'a.b.lang' keeps its inner dot, while the folder
  // x.lang and other extensions are skipped.
  TempTree program;
  program.File("english.lang");
  program.File("a.b.lang");
  program.File(".lang");
  program.File("notes.txt");
  program.Folder("x.lang");
  TempTree elsewhere;
  elsewhere.File("german.lang");
  // The process moves to another folder holding german.lang, showing that the lookup uses the
  // folder argument, not the current directory.
  InFolder inElsewhere(elsewhere.root());
  LinuxFileSystem fs;
  std::vector<std::string> names = ListLanguageNames(fs, program.root());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"", "a.b", "english"}));
}

TEST(LanguageNames, AMissingFolderGivesNone) {
  LinuxFileSystem fs;
  EXPECT_TRUE(ListLanguageNames(fs, "/nonexistent/folder").empty());
}

class LanguageDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    program.dir().File("plain.lang", "[Interface]\nClear=Wipe\nChoiceLang=Pick one\n");
    program.Settings(settings);
    window = std::make_unique<TfrmMain>(program.path());
    window->FormCreate({"mopwise"});
    window->show();
  }
  // Opens the dialog and lets `step` work it.
  void Choose(const std::function<void(TfrmLang*)>& step) {
    ModalScript user;
    // Capturing step by reference holds because the dialog is answered before mouseClick returns.
    user.Then([&](QWidget* modal) {
      auto* dialog = qobject_cast<TfrmLang*>(modal);
      ASSERT_NE(dialog, nullptr);
      step(dialog);
    });
    QTest::mouseClick(window->lblEditLang, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(user.Done());
  }
  static void Select(TfrmLang* dialog, const QString& name) {
    const auto found = dialog->listLang->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    dialog->listLang->setCurrentItem(found.front());
  }

  const std::string settings = "[Options]\nLanguage=english\n[memExt]\nCount=1\nItem[0]=*.tmp\n";
  ProgramFolder program;
  std::unique_ptr<TfrmMain> window;
};

TEST_F(LanguageDialogTest, OkStoresTheChoiceAndAppliesItAtOnce) {
  Choose([](TfrmLang* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Choose language");
    EXPECT_EQ(dialog->btnCancel->text(), "Cancel");
    EXPECT_EQ(dialog->listLang->count(), 2);
    EXPECT_TRUE(dialog->listLang->selectedItems().isEmpty());
    Select(dialog, "plain");
    dialog->btnOK->click();
  });
  EXPECT_NE(program.SettingsText().find("Language=plain"), std::string::npos);
  EXPECT_EQ(window->btnClear->text(), "Wipe");
  EXPECT_EQ(window->lblEditLang->text(), "Pick one");
  // Texts the new file lacks keep the previous language's.
  EXPECT_EQ(window->lblEditExt->text(), "File patterns to delete (1)");
  EXPECT_EQ(window->State().language, "plain");
}

TEST_F(LanguageDialogTest, DoubleClickIsOk) {
  Choose([](TfrmLang* dialog) {
    Select(dialog, "plain");
    QListWidgetItem* item = dialog->listLang->currentItem();
    const QPoint at = dialog->listLang->visualItemRect(item).center();
    // The double click alone stands in for OK; no button is pressed in this step.
    QTest::mouseClick(dialog->listLang->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(dialog->listLang->viewport(), Qt::LeftButton, {}, at);
  });
  EXPECT_NE(program.SettingsText().find("Language=plain"), std::string::npos);
  EXPECT_EQ(window->btnClear->text(), "Wipe");
}

TEST_F(LanguageDialogTest, CancelCloseBoxAndEscChangeNothing) {
  for (int way = 0; way < 2; ++way) {
    Choose([way](TfrmLang* dialog) {
      Select(dialog, "plain");
      // Esc is sent first in both rounds and must not close the dialog. Round 0 then cancels, and
      // round 1 uses the close box.
      QTest::keyClick(dialog, Qt::Key_Escape);
      EXPECT_TRUE(dialog->isVisible());
      if (way == 0) {
        dialog->btnCancel->click();
      } else {
        dialog->close();
      }
    });
    EXPECT_EQ(program.SettingsText(), settings);
    EXPECT_EQ(window->btnClear->text(), "Clear");
  }
}

TEST_F(LanguageDialogTest, OkWithoutAChoiceReloadsTheLanguageInUse) {
  // Rewrites english.lang so that a reload is visible: the settings stay identical, yet the Clear
  // button picks up the file's new text.
  program.dir().File("english.lang", "[Interface]\nClear=Sweep\n");
  Choose([](TfrmLang* dialog) { dialog->btnOK->click(); });
  EXPECT_EQ(program.SettingsText(), settings);
  EXPECT_EQ(window->btnClear->text(), "Sweep");
}

TEST_F(LanguageDialogTest, AnEmptyFolderGivesAnEmptyList) {
  // With no .lang files left the list is empty, and OK then changes neither the settings nor the
  // texts.
  std::remove(program.Path("english.lang").c_str());
  std::remove(program.Path("plain.lang").c_str());
  Choose([](TfrmLang* dialog) {
    EXPECT_EQ(dialog->listLang->count(), 0);
    dialog->btnOK->click();
  });
  EXPECT_EQ(program.SettingsText(), settings);
  EXPECT_EQ(window->btnClear->text(), "Clear");  // the texts in memory stay
}

TEST_F(LanguageDialogTest, ARefusedWriteIsShownAndNothingIsReloaded) {
  // A read-only settings file makes the write fail. The message box that follows is answered by
  // the Press step queued after the dialog step.
  chmod(program.Path("Mopwise.ini").c_str(), 0444);
  ModalScript user;
  user.Then([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmLang*>(modal);
        ASSERT_NE(dialog, nullptr);
        Select(dialog, "plain");
        dialog->btnOK->click();
      })
      .Press(QMessageBox::Ok);
  QTest::mouseClick(window->lblEditLang, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(user.Done());
  ASSERT_EQ(user.boxTexts.size(), 1u);
  EXPECT_EQ(user.boxTexts[0], "Unable to write to " + program.Path("Mopwise.ini"));
  EXPECT_EQ(window->btnClear->text(), "Clear");
  EXPECT_EQ(program.SettingsText(), settings);
}

}  // namespace
}  // namespace mopwise::test

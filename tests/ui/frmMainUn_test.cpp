/*
 * Exercises the main window from start-up to closing: it shows settings and language texts, runs
 * cleaning passes with scripted answers, saves on close, and runs one batch pass when started with
 * the batch argument. Start writes the settings, creates work in a temporary tree and makes it the
 * current directory, since patterns are cleaned there, then returns what FormCreate reports.
 * AtNextEvents lets a test act while a pass runs, because the pass processes events before the
 * Clear click returns. TearDown closes any progress window a failed test leaves behind.
 */
#include "ui/frmMainUn.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QMovie>
#include <QPushButton>
#include <QTest>

#include "tests/support/engine_harness.h"
#include "tests/ui/ui_harness.h"
#include "ui/frmDelUn.h"

namespace mopwise::test {
namespace {

const std::string kEnglish = "[Options]\nLanguage=english\n";

class MainWindowTest : public testing::Test {
 protected:
  // Starts the program on `settings`, with the process in the folder
  // "work" of the tree (the folder a pass cleans by patterns).
  bool Start(const std::string& settings, const QStringList& arguments = {"mopwise"}) {
    program.Settings(settings);
    tree.Folder("work");
    inWork = std::make_unique<InFolder>(tree.Path("work"));
    window = std::make_unique<TfrmMain>(program.path());
    // Returns true only for a batch pass that ran to its end, and false for a normal start-up or a
    // failed batch pass, as the batch tests below show.
    return window->FormCreate(arguments);
  }
  void TearDown() override { CloseProgressWindow(); }

  ProgramFolder program;
  TempTree tree;
  std::unique_ptr<InFolder> inWork;
  std::unique_ptr<TfrmMain> window;
};

TEST_F(MainWindowTest, StartUpShowsTheSettingsAndTheLanguage) {
  // Settings keys map to switches: 'Clearing subfolders' and 'Skip Marked' check their boxes, and
  // each label shows its list's count.
  EXPECT_FALSE(Start(kEnglish +
                     "Clearing subfolders=1\nSkip Marked=1\n"
                     "[memExt]\nCount=2\nItem[0]=*.tmp\nItem[1]=*.bak\n"
                     "[memDir]\nCount=1\nItem[0]=/tmp/x\n"));
  EXPECT_EQ(window->windowTitle(), "Mopwise 2.2.2.5");
  EXPECT_EQ(window->lblEditExt->text(), "File patterns to delete (2)");
  EXPECT_EQ(window->lblEditFoldersForClean->text(), "Folders to empty (1)");
  EXPECT_EQ(window->lblDeleteFolders->text(), "Folders to delete (0)");
  EXPECT_EQ(window->lblEditMark->text(), "Marks of files to keep (0)");
  EXPECT_EQ(window->lblEditLang->text(), "Choose language");
  EXPECT_EQ(window->cbxSkipMarked->text(), "Skip marked files");
  EXPECT_EQ(window->btnExit->text(), "Exit");
  EXPECT_TRUE(window->cbxSubFolders->isChecked());
  EXPECT_TRUE(window->cbxSkipMarked->isChecked());
  EXPECT_FALSE(window->cbxDir->isChecked());
  EXPECT_EQ(window->State().memExt, (StringList{"*.tmp", "*.bak"}));
  EXPECT_EQ(window->State().language, "english");
}

TEST_F(MainWindowTest, WithoutSettingsTheRussianTextsShow) {
  // With no settings file the built-in Russian texts are used and the lists start empty.
  EXPECT_FALSE(Start(""));
  EXPECT_EQ(window->lblEditExt->text(), "Расширения удаляемых файлов (0)");
  EXPECT_EQ(window->btnClear->text(), "Очистить");
}

TEST_F(MainWindowTest, LineBreaksInTextsShowOnTheLabels) {
  // A '|' in a language text becomes a line break on the label.
  program.dir().File("two.lang", "[Interface]\nFileExtensionForDelete=Patterns|to delete\n");
  EXPECT_FALSE(Start("[Options]\nLanguage=two\n"));
  EXPECT_EQ(window->lblEditExt->text(), "Patterns\nto delete (0)");
}

TEST_F(MainWindowTest, TheSwitchesAreWhatThePassReads) {
  Start(kEnglish);
  // State().options follows the check box both for a click and for setChecked, so a pass reads the
  // current switch.
  QTest::mouseClick(window->cbxDeleteToRecycled, Qt::LeftButton);
  EXPECT_TRUE(window->State().options.cbxDeleteToRecycled);
  window->cbxDeleteToRecycled->setChecked(false);
  EXPECT_FALSE(window->State().options.cbxDeleteToRecycled);
}

TEST_F(MainWindowTest, TheAnimationRunsFromTheBuiltInPicture) {
  Start(kEnglish);
  QMovie* movie = window->imgAnimation->movie();
  ASSERT_NE(movie, nullptr);
  EXPECT_TRUE(movie->isValid());
  EXPECT_EQ(movie->frameCount(), 3);
  EXPECT_EQ(movie->state(), QMovie::Running);
}

TEST_F(MainWindowTest, ClearRunsAPassWithTheUserAnswering) {
  Start(kEnglish + "Clearing directoryes=1\n[memExt]\nCount=1\nItem[0]=*.tmp\n[memDir]\nCount=1\nItem[0]=" +
        tree.Path("wipe") + "\n");
  tree.File("work/a.tmp");
  // locked.tmp is read-only, so deleting it fails and produces the first box, answered Ok. The
  // question about the wipe folder comes second and is answered Yes. Only the wipe folder's
  // contents go; the folder itself and keep.txt remain.
  tree.File("work/locked.tmp", "x", 0444);
  tree.File("work/keep.txt");
  tree.File("wipe/inner/file");
  ModalScript user;
  user.Press(QMessageBox::Ok).Press(QMessageBox::Yes);
  QTest::mouseClick(window->btnClear, Qt::LeftButton);

  EXPECT_TRUE(user.Done());
  ASSERT_EQ(user.boxTexts.size(), 2u);
  EXPECT_NE(user.boxTexts[0].find("Could not delete"), std::string::npos);
  EXPECT_NE(user.boxTexts[0].find("locked.tmp"), std::string::npos);
  EXPECT_NE(user.boxTexts[1].find("Do you really want"), std::string::npos);
  EXPECT_EQ(tree.Entries(), (std::set<std::string>{"wipe", "work", "work/keep.txt", "work/locked.tmp"}));
  EXPECT_EQ(FindProgressWindow(), nullptr);
  EXPECT_FALSE(window->RunActive());
}

TEST_F(MainWindowTest, NoToTheQuestionLeavesTheFolders) {
  Start(kEnglish + "Clearing directoryes=1\n[memDir]\nCount=1\nItem[0]=" + tree.Path("wipe") + "\n");
  tree.File("wipe/file");
  ModalScript user;
  user.Press(QMessageBox::No);
  QTest::mouseClick(window->btnClear, Qt::LeftButton);
  EXPECT_TRUE(user.Done());
  EXPECT_TRUE(tree.Exists("wipe/file"));
}

TEST_F(MainWindowTest, CancelStopsThePassAndKeepsTheProgramUsable) {
  Start(kEnglish + "Clearing subfolders=1\n[memExt]\nCount=1\nItem[0]=*.tmp\n");
  // Five subfolders give the pass enough work for the queued cancel to land before sub4 is
  // reached.
  for (int i = 0; i < 5; ++i) tree.File("work/sub" + std::to_string(i) + "/f.tmp");
  const std::string settingsBefore = program.SettingsText();
  // This runs on the first event-loop turn after the pass starts, and presses the progress
  // window's button.
  AtNextEvents([] { FindProgressWindow()->Button1->click(); });
  QTest::mouseClick(window->btnClear, Qt::LeftButton);

  EXPECT_EQ(FindProgressWindow(), nullptr);
  EXPECT_FALSE(window->RunActive());
  EXPECT_TRUE(tree.Exists("work/sub4/f.tmp"));
  // Cancelling neither saves the settings nor changes the lists.
  EXPECT_EQ(program.SettingsText(), settingsBefore);
  EXPECT_EQ(window->State().memExt, StringList{"*.tmp"});

  // A new pass runs to its end.
  QTest::mouseClick(window->btnClear, Qt::LeftButton);
  EXPECT_FALSE(tree.Exists("work/sub4/f.tmp"));
}

TEST_F(MainWindowTest, AnErrorEndsThePassClosesTheProgressWindowAndClearWorksAgain) {
  Start(kEnglish + "Skip Marked=1\nShow warning=0\n[memExt]\nCount=1\nItem[0]=*.tmp\n");
  // The mark value is one the mark reader rejects. With Skip Marked on, reading it ends the pass
  // with a single error box, and Show warning=0 keeps the question from appearing.
  program.dir().File("mark.ini", "[Main]\n*.tmp=$ZZ\n");
  tree.File("work/a.tmp");
  ModalScript user;
  user.Press(QMessageBox::Ok);
  QTest::mouseClick(window->btnClear, Qt::LeftButton);
  ASSERT_EQ(user.boxTexts.size(), 1u);
  EXPECT_EQ(user.boxTexts[0], "'$ZZ' is not a valid integer value");
  EXPECT_EQ(FindProgressWindow(), nullptr);
  EXPECT_TRUE(tree.Exists("work/a.tmp"));

  // An empty [Main] section drops the bad mark, so the next Clear deletes the file.
  program.dir().File("mark.ini", "[Main]\n");
  QTest::mouseClick(window->btnClear, Qt::LeftButton);
  EXPECT_FALSE(tree.Exists("work/a.tmp"));
}

TEST_F(MainWindowTest, ClearDuringAPassOnlyRaisesTheProgressWindow) {
  Start(kEnglish + "[memExt]\nCount=1\nItem[0]=*.tmp\n");
  tree.File("work/a.tmp");
  TfrmDel* during = nullptr;
  TfrmDel* after = nullptr;
  AtNextEvents([&] {
    during = FindProgressWindow();
    // A Clear made during a pass must leave that pass's progress window in place.
    window->btnClearClick();
    after = FindProgressWindow();
  });
  QTest::mouseClick(window->btnClear, Qt::LeftButton);
  ASSERT_NE(during, nullptr);
  EXPECT_EQ(after, during);  // a second pass would have closed it
  EXPECT_FALSE(tree.Exists("work/a.tmp"));
}

TEST_F(MainWindowTest, ClosingDuringAPassSavesAndStopsIt) {
  Start(kEnglish + "Clearing subfolders=1\n[memExt]\nCount=1\nItem[0]=*.tmp\n");
  for (int i = 0; i < 5; ++i) tree.File("work/sub" + std::to_string(i) + "/f.tmp");
  window->show();
  AtNextEvents([&] {
    // The switch changed during the pass must reach the saved settings, so closing saves the
    // window's current state while also stopping the pass.
    window->cbxReadOnly->setChecked(true);
    window->close();
  });
  QTest::mouseClick(window->btnClear, Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->RunActive());
  EXPECT_EQ(FindProgressWindow(), nullptr);
  EXPECT_TRUE(tree.Exists("work/sub4/f.tmp"));
  EXPECT_NE(program.SettingsText().find("Delete read only=1"), std::string::npos);
}

TEST_F(MainWindowTest, ClosingSavesTheSwitchesAndLists) {
  Start(kEnglish);
  window->show();
  QTest::mouseClick(window->cbxEmptyRecycled, Qt::LeftButton);
  // Lists changed through State() are saved too, as a [memMark] section with Item[n] keys.
  window->State().memMark = {"*.doc=$D0"};
  window->btnExit->click();
  EXPECT_FALSE(window->isVisible());
  const std::string saved = program.SettingsText();
  EXPECT_NE(saved.find("Empty Recycled Bin=1"), std::string::npos);
  EXPECT_NE(saved.find("[memMark]"), std::string::npos);
  EXPECT_NE(saved.find("Item[0]=*.doc=$D0"), std::string::npos);
  EXPECT_NE(saved.find("Language=english"), std::string::npos);
}

TEST_F(MainWindowTest, EnterOnASwitchPressesExit) {
  Start(kEnglish);
  window->show();
  QApplication::setActiveWindow(window.get());
  window->cbxDir->setFocus();
  // The click checks cbxDir, so the save records 'Clearing directoryes=1'. Return on the focused
  // switch then presses Exit.
  QTest::mouseClick(window->cbxDir, Qt::LeftButton);
  QTest::keyClick(window->cbxDir, Qt::Key_Return);
  EXPECT_FALSE(window->isVisible());
  EXPECT_NE(program.SettingsText().find("Clearing directoryes=1"), std::string::npos);
}

TEST_F(MainWindowTest, ARefusedSaveKeepsTheWindowOpen) {
  Start(kEnglish);
  window->show();
  // A read-only settings file makes the close fail with one box, answered Ok. The window stays
  // open and the file is unchanged.
  chmod(program.Path("Mopwise.ini").c_str(), 0444);
  const std::string before = program.SettingsText();
  ModalScript user;
  user.Press(QMessageBox::Ok);
  window->close();
  ASSERT_EQ(user.boxTexts.size(), 1u);
  EXPECT_EQ(user.boxTexts[0], "Unable to write to " + program.Path("Mopwise.ini"));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(program.SettingsText(), before);

  // The next attempt saves again.
  chmod(program.Path("Mopwise.ini").c_str(), 0644);
  window->close();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, HoverColoursOnlyTheLinkLabels) {
  Start(kEnglish);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QColor windowText = window->palette().color(QPalette::WindowText);
  const QColor switchText = window->cbxDir->palette().color(QPalette::WindowText);
  // Link labels are dark blue at rest and bright blue under the pointer, and moving to the
  // window's bottom edge restores the rest colour. The window and switch palettes stay as they
  // were.
  EXPECT_EQ(window->lblEditExt->palette().color(QPalette::WindowText), QColor(0, 0, 128));
  QTest::mouseMove(window->lblEditExt, QPoint(5, 5));
  EXPECT_EQ(window->lblEditExt->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  QTest::mouseMove(window.get(), QPoint(window->width() / 2, window->height() - 3));
  EXPECT_EQ(window->lblEditExt->palette().color(QPalette::WindowText), QColor(0, 0, 128));
  EXPECT_EQ(window->palette().color(QPalette::WindowText), windowText);
  EXPECT_EQ(window->cbxDir->palette().color(QPalette::WindowText), switchText);
}

TEST_F(MainWindowTest, BatchPassRunsOnceAndLeavesTheSettingsAlone) {
  // A '>' as the first argument makes FormCreate run one pass and return true without showing the
  // window. The settings file stays byte-identical, so nothing is saved.
  const bool ends = Start(kEnglish + "Show warning=0\n[memExt]\nCount=1\nItem[0]=*.tmp\n", {"mopwise", ">", "more"});
  EXPECT_TRUE(ends);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(program.SettingsText(), kEnglish + "Show warning=0\n[memExt]\nCount=1\nItem[0]=*.tmp\n");
}

TEST_F(MainWindowTest, BatchPassDeletesWhatIsThereAtStart) {
  // The files are made before Start, since the batch pass runs inside FormCreate.
  tree.File("work/a.tmp");
  tree.File("work/b.txt");
  EXPECT_TRUE(Start(kEnglish + "Show warning=0\n[memExt]\nCount=1\nItem[0]=*.tmp\n", {"mopwise", ">"}));
  EXPECT_EQ(tree.Entries(), (std::set<std::string>{"work", "work/b.txt"}));
}

TEST_F(MainWindowTest, BatchPassThatFailsLeavesTheMainWindowToShow) {
  tree.File("work/a.tmp");
  program.dir().File("mark.ini", "[Main]\n*.tmp=$ZZ\n");
  ModalScript user;
  user.Press(QMessageBox::Ok);
  // A failed batch pass returns false so the window can be shown, after one error box and with the
  // progress window closed.
  EXPECT_FALSE(Start(kEnglish + "Skip Marked=1\n[memExt]\nCount=1\nItem[0]=*.tmp\n", {"mopwise", ">"}));
  EXPECT_EQ(user.boxTexts.size(), 1u);
  EXPECT_EQ(FindProgressWindow(), nullptr);
}

TEST(BatchArguments, OnlyAFirstArgumentOfExactlyOneGreaterThanSign) {
  // Only argument 1 counts, and it must be exactly '>'. So '>>', a leading blank, or '>' in a
  // later position all fail.
  EXPECT_TRUE(IsBatchMode({"mopwise", ">"}));
  EXPECT_TRUE(IsBatchMode({"mopwise", ">", "x"}));
  EXPECT_FALSE(IsBatchMode({"mopwise", ">>"}));
  EXPECT_FALSE(IsBatchMode({"mopwise", "x", ">"}));
  EXPECT_FALSE(IsBatchMode({"mopwise"}));
  EXPECT_FALSE(IsBatchMode({"mopwise", " >"}));
}

}  // namespace
}  // namespace mopwise::test

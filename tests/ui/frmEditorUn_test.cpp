/*
 * Drives the list editor dialog through its widgets. EditorTest opens it without a modal loop,
 * sets its mode through Tag and its items before showing it, then types, selects and clicks, and
 * reads the result through Items(). The Browse tests and EditListTest use ModalScript, which
 * answers each modal dialog in the order its steps were queued, while the click that opened it is
 * still being handled. EditListTest opens the editor from the main window's labels, so the list
 * being edited lives in the window's state.
 */
#include "ui/frmEditorUn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "engine/marks.h"
#include "tests/support/engine_harness.h"
#include "tests/ui/ui_harness.h"

namespace mopwise::test {
namespace {

// The dialog shown without a modal loop, so the test can work it directly.
class EditorTest : public testing::Test {
 protected:
  // Mode and items are set before show(). The 7 passed to the constructor is the same value the
  // marks test gives MakeMark, so a browsed mark line can be compared with MakeMark's result.
  void Open(int mode, const StringList& items) {
    texts.Set(TextId::Add, "Add|it");
    editor = std::make_unique<TfrmEditor>(texts, 7, nullptr);
    editor->Tag = mode;
    editor->SetItems(items);
    editor->show();
    // Key clicks reach the dialog's widgets only when it is the active window, so Type and the
    // Enter and Esc tests depend on this.
    QApplication::setActiveWindow(editor.get());
  }
  void Select(int row) { editor->lbxEditor->setCurrentRow(row); }
  void Type(const QString& text) {
    editor->edtEditor->setFocus();
    editor->edtEditor->clear();
    QTest::keyClicks(editor->edtEditor, text);
  }

  InterfaceTexts texts;
  std::unique_ptr<TfrmEditor> editor;
};

TEST_F(EditorTest, ShowsTheTextsAsTheyStand) {
  Open(TfrmEditor::kPatterns, {});
  // The '|' stays as typed on the button. Only Add was set in texts, so the other captions show
  // the built-in defaults.
  EXPECT_EQ(editor->btnAdd->text(), "Add|it");
  EXPECT_EQ(editor->btnCancel->text(), "Отмена");
  EXPECT_EQ(editor->btnOK->text(), "OK");
  EXPECT_EQ(editor->lblStringToEdit->text(), "Строка для редактирования");
  // In patterns mode Browse stays disabled; the next test shows the two modes that enable it.
  EXPECT_FALSE(editor->btnBrowse->isEnabled());
}

TEST_F(EditorTest, BrowseIsOfferedForFoldersAndMarks) {
  for (const int mode : {TfrmEditor::kFolders, TfrmEditor::kMarks}) {
    Open(mode, {});
    EXPECT_TRUE(editor->btnBrowse->isEnabled()) << mode;
  }
}

TEST_F(EditorTest, AddKeepsBlanksAndRefusesBlankOnlyText) {
  Open(TfrmEditor::kPatterns, {"*.tmp"});
  // Leading blanks are kept in the stored item. Text made only of blanks adds nothing, yet it
  // still empties the line.
  Type("  *.bak");
  editor->btnAdd->click();
  EXPECT_EQ(editor->edtEditor->text(), "");
  Type("   ");
  editor->btnAdd->click();
  EXPECT_EQ(editor->edtEditor->text(), "");
  EXPECT_EQ(editor->Items(), (StringList{"*.tmp", "  *.bak"}));
}

TEST_F(EditorTest, EnterInTheEditLineAddsAndKeepsTheDialogOpen) {
  Open(TfrmEditor::kPatterns, {"*.tmp"});
  Type("*.old");
  // Return and Enter both add, but neither accepts the dialog, so result() stays 0 and the window
  // stays shown.
  QTest::keyClick(editor->edtEditor, Qt::Key_Return);
  Type("*.log");
  QTest::keyClick(editor->edtEditor, Qt::Key_Enter);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->result(), 0);
  EXPECT_EQ(editor->Items(), (StringList{"*.tmp", "*.old", "*.log"}));
}

TEST_F(EditorTest, EscDoesNotCloseTheDialog) {
  Open(TfrmEditor::kPatterns, {});
  QTest::keyClick(editor.get(), Qt::Key_Escape);
  EXPECT_TRUE(editor->isVisible());
}

TEST_F(EditorTest, SelectingFillsTheEditLineAndEditReplacesTheItem) {
  Open(TfrmEditor::kPatterns, {"*.tmp", "*.bak"});
  Select(1);
  EXPECT_EQ(editor->edtEditor->text(), "*.bak");
  // The replacement keeps its surrounding blanks verbatim, as Add does.
  Type(" *.old ");
  editor->btnEdit->click();
  EXPECT_EQ(editor->edtEditor->text(), "");
  EXPECT_EQ(editor->Items(), (StringList{"*.tmp", " *.old "}));

  // Blank text empties the line but keeps the item.
  Select(0);
  Type("  ");
  editor->btnEdit->click();
  EXPECT_EQ(editor->Items(), (StringList{"*.tmp", " *.old "}));
}

TEST_F(EditorTest, EditWithoutASelectionDoesNothing) {
  Open(TfrmEditor::kPatterns, {"*.tmp"});
  // With no current row, Edit neither changes the list nor clears the typed text.
  editor->lbxEditor->clearSelection();
  Type("*.new");
  editor->btnEdit->click();
  EXPECT_EQ(editor->edtEditor->text(), "*.new");
  EXPECT_EQ(editor->Items(), StringList{"*.tmp"});
}

TEST_F(EditorTest, DeleteRemovesTheSelectedItemAndLeavesTheEditLine) {
  Open(TfrmEditor::kPatterns, {"a", "b", "c"});
  Select(1);
  Type("typed");
  editor->btnDelete->click();
  EXPECT_EQ(editor->Items(), (StringList{"a", "c"}));
  EXPECT_EQ(editor->edtEditor->text(), "typed");
  editor->btnDelete->click();  // nothing selected now
  EXPECT_EQ(editor->Items(), (StringList{"a", "c"}));
}

TEST_F(EditorTest, ItemsThatAreNotUtf8KeepTheirBytes) {
  // The last byte is not valid UTF-8. Selecting row 0 copies the item into the line, and Add
  // stores it back with the same bytes.
  const std::string folder = "/tmp/caf\xE9";
  Open(TfrmEditor::kFolders, {folder, "b"});
  Select(0);
  editor->btnAdd->click();
  EXPECT_EQ(editor->Items(), (StringList{folder, "b", folder}));
}

// Answers the next file dialog with `path`, or cancels it when empty.
ModalScript::Step Pick(const std::string& path) {
  // ASSERT_NE inside this lambda only returns from the step, so a modal that is not a file dialog
  // fails the test and is left unanswered.
  return [path](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    if (path.empty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(QString::fromStdString(path));
    QMetaObject::invokeMethod(dialog, "accept");
  };
}

TEST_F(EditorTest, BrowseForAFolderFollowsTheFolderField) {
  TempTree tree;
  const std::string picked = tree.Folder("picked");
  Open(TfrmEditor::kFolders, {});
  ModalScript user;
  // These are three answers, used in order by the three Browse clicks below: cancel, pick, cancel.
  // Done() confirms that all three were consumed.
  user.Then(Pick("")).Then(Pick(picked)).Then(Pick(""));

  Type("kept");
  editor->btnBrowse->click();  // cancelled before any pick: nothing changes
  EXPECT_EQ(editor->edtEditor->text(), "kept");
  editor->btnBrowse->click();
  EXPECT_EQ(editor->edtEditor->text().toStdString(), picked);
  Type("typed over");
  editor->btnBrowse->click();  // cancelled after a pick: the pick comes back
  EXPECT_EQ(editor->edtEditor->text().toStdString(), picked);
  EXPECT_TRUE(user.Done());
  // Add takes the restored pick, so the stored folder is exactly the picked path.
  editor->btnAdd->click();
  EXPECT_EQ(editor->Items(), StringList{picked});
}

TEST_F(EditorTest, BrowseForAFileBuildsItsMarkLine) {
  TempTree tree;
  // The file holds eight chosen bytes, and its mark line is built from its name and those bytes.
  const std::string sample = tree.File("sample.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  Open(TfrmEditor::kMarks, {});
  ModalScript user;
  user.Then(Pick(sample)).Then(Pick(""));
  editor->btnBrowse->click();
  const std::string line = editor->edtEditor->text().toStdString();
  EXPECT_EQ(line, MakeMark(sample, 7));
  // Besides matching MakeMark, the line starts with the file's extension pattern, then '=', then
  // its leading bytes as $-prefixed hex.
  EXPECT_EQ(line.rfind("*.doc=$D0$CF", 0), 0u);
  editor->btnBrowse->click();  // cancelled: nothing changes
  EXPECT_EQ(editor->edtEditor->text().toStdString(), line);
}

// EditList through the main window's labels, with the dialog modal.
class EditListTest : public testing::Test {
 protected:
  void SetUp() override {
    // English texts give the titles checked below, and one pattern gives the starting count of 1.
    program.Settings("[Options]\nLanguage=english\n[memExt]\nCount=1\nItem[0]=*.tmp\n");
    window = std::make_unique<TfrmMain>(program.path());
    window->FormCreate({"mopwise"});
    window->show();
  }
  ProgramFolder program;
  std::unique_ptr<TfrmMain> window;
};

TEST_F(EditListTest, OkPutsTheItemsInPlaceAndTheCountFollows) {
  ModalScript user;
  QString title;
  // This step runs inside the editor's modal loop. OK ends that loop, so the checks after the
  // label click see the saved list.
  user.Then([&](QWidget* modal) {
    auto* editor = qobject_cast<TfrmEditor*>(modal);
    ASSERT_NE(editor, nullptr);
    title = editor->windowTitle();
    EXPECT_FALSE(editor->btnBrowse->isEnabled());
    editor->edtEditor->setText("*.bak");
    editor->btnAdd->click();
    editor->btnOK->click();
  });
  QTest::mouseClick(window->lblEditExt, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(user.Done());
  // The title carries the count before editing; the label carries the count after.
  EXPECT_EQ(title, "File patterns to delete (1)");
  EXPECT_EQ(window->State().memExt, (StringList{"*.tmp", "*.bak"}));
  EXPECT_EQ(window->lblEditExt->text(), "File patterns to delete (2)");
}

TEST_F(EditListTest, CancelAndTheCloseBoxLeaveTheList) {
  // Both ways of dismissing run against the same window. memDir starts empty, so the added item
  // must not appear in it.
  for (const bool closeBox : {false, true}) {
    ModalScript user;
    user.Then([closeBox](QWidget* modal) {
      auto* editor = qobject_cast<TfrmEditor*>(modal);
      ASSERT_NE(editor, nullptr);
      editor->edtEditor->setText("*.bak");
      editor->btnAdd->click();
      if (closeBox) {
        editor->close();
      } else {
        editor->btnCancel->click();
      }
    });
    QTest::mouseClick(window->lblEditFoldersForClean, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(user.Done());
    EXPECT_TRUE(window->State().memDir.empty()) << closeBox;
    EXPECT_EQ(window->lblEditFoldersForClean->text(), "Folders to empty (0)");
  }
}

TEST_F(EditListTest, EachLabelOpensItsListInItsMode) {
  struct Row {
    LinkLabel* label;
    int mode;
    // Points into the window's live state, so the check after OK sees what the editor wrote.
    StringList* list;
  };
  ProgramState& state = window->State();
  for (const Row& row : {Row{window->lblEditExt, TfrmEditor::kPatterns, &state.memExt},
                         Row{window->lblEditFoldersForClean, TfrmEditor::kFolders, &state.memDir},
                         Row{window->lblDeleteFolders, TfrmEditor::kFolders, &state.memDeleteFolders},
                         Row{window->lblEditMark, TfrmEditor::kMarks, &state.memMark}}) {
    ModalScript user;
    int mode = -1;
    user.Then([&](QWidget* modal) {
      auto* editor = qobject_cast<TfrmEditor*>(modal);
      ASSERT_NE(editor, nullptr);
      // Tag is read while the editor is open, to learn the mode the label chose.
      mode = editor->Tag;
      editor->edtEditor->setText("new");
      editor->btnAdd->click();
      editor->btnOK->click();
    });
    QTest::mouseClick(row.label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(mode, row.mode);
    EXPECT_EQ(row.list->back(), "new");
  }
}

}  // namespace
}  // namespace mopwise::test

// The list editor: a modal dialog in which one of the four lists is edited
// as a copy; OK puts the copy in place of the list.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "settings/interface_texts.h"
#include "settings/program_state.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QFrame;

namespace mopwise {

class TfrmEditor : public QDialog {
  Q_OBJECT

 public:
  // What Browse does.
  enum Mode : int {
    kPatterns = 0,  // no Browse
    kFolders = 1,   // pick a folder for the edit line
    kMarks = 2,     // pick a file; its mark line goes to the edit line
  };

  // `markLength` is the number of bytes a mark line built by Browse covers.
  TfrmEditor(const InterfaceTexts& texts, std::uint8_t markLength, QWidget* parent);

  // The mode, set before the dialog is shown.
  int Tag = kPatterns;

  // Fills the list box with `items`, in order, keeping each item's bytes
  // exactly (names need not be valid UTF-8).
  void SetItems(const StringList& items);
  // The list box's items, in order.
  StringList Items() const;

  // The edit line's text as bytes: a path that Browse put there keeps its
  // exact bytes until the line is typed over.
  std::string EditLineText() const;

  QLabel* lblEditThisListBox = nullptr;
  QListWidget* lbxEditor = nullptr;
  QPushButton* btnAdd = nullptr;
  QPushButton* btnEdit = nullptr;
  QPushButton* btnDelete = nullptr;
  QLabel* lblStringToEdit = nullptr;
  QLineEdit* edtEditor = nullptr;
  QPushButton* btnBrowse = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  // The folder field behind Browse in mode 1; it starts as "dlgDirOpen".
  std::string dlgDirOpen = "dlgDirOpen";

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void lbxEditorClick();
  void btnAddClick();
  void btnEditClick();
  void btnDeleteClick();
  void btnBrowseClick();
  void SetEditLine(const std::string& bytes);

  const InterfaceTexts& m_texts;
  std::uint8_t m_markLength;
  QFrame* Bevel1 = nullptr;
  // What Browse last put into the edit line, as bytes and as shown.
  std::string m_browsedBytes;
  QString m_browsedText;
};

}  // namespace mopwise

/*
 * A modal editor for one list of byte strings. SetItems loads rows that keep each item's exact
 * bytes in the user role beside a UTF-8 rendering, Add, Edit and Delete change that copy, and the
 * caller reads Items back after Accepted. The edit line remembers what Browse last put there, as
 * bytes and as shown text, so EditLineText can return the original bytes while the shown text is
 * untouched. Tag, set before showing, decides what Browse does, and the captions are reset from
 * the texts at each show.
 */
#include "ui/frmEditorUn.h"

#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <exception>

#include "engine/marks.h"
#include "ui/forms.h"

namespace mopwise {
namespace {

// The shown text may lose bytes in the UTF-8 conversion, so the exact bytes travel in this role
// and are what Items returns.
constexpr int kBytesRole = Qt::UserRole;

QString BytesToText(const std::string& bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// True when trimming characters of code 32 or less leaves something.
bool HasContent(const QString& text) {
  for (const QChar c : text) {
    // "  \t" has no character above 32 and counts as empty; " a" has content.
    if (c.unicode() > 32) return true;
  }
  return false;
}

bool FolderExists(const std::string& path) {
  // The path is decoded with the file system's local encoding, which QFile::encodeName in Browse
  // reverses.
  return !path.empty() && QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).isDir();
}

}  // namespace

TfrmEditor::TfrmEditor(const InterfaceTexts& texts, std::uint8_t markLength, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_texts(texts),
      m_markLength(markLength) {
  setObjectName(QStringLiteral("frmEditor"));
  setWindowTitle(QStringLiteral("frmEditor"));
  setFont(DesignFont(13));
  setFixedSize(Scaled(470), Scaled(386));

  lblEditThisListBox = new QLabel(QStringLiteral("Edit this list box:"), this);
  lblEditThisListBox->move(Scaled(8), Scaled(8));

  lbxEditor = new QListWidget(this);
  lbxEditor->setGeometry(Scaled(8), Scaled(32), Scaled(353), Scaled(241));
  lbxEditor->setSelectionMode(QAbstractItemView::SingleSelection);
  lbxEditor->setUniformItemSizes(true);
  connect(lbxEditor, &QListWidget::itemSelectionChanged, this, &TfrmEditor::lbxEditorClick);

  const auto button = [this](const QString& text, int left, int top, int w, int h) {
    auto* b = new QPushButton(text, this);
    b->setGeometry(Scaled(left), Scaled(top), Scaled(w), Scaled(h));
    return b;
  };
  btnAdd = button(QStringLiteral("Add"), 370, 34, 93, 31);
  btnEdit = button(QStringLiteral("Edit"), 370, 74, 93, 31);
  btnDelete = button(QStringLiteral("Delete"), 370, 114, 93, 31);
  connect(btnAdd, &QPushButton::clicked, this, &TfrmEditor::btnAddClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfrmEditor::btnEditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmEditor::btnDeleteClick);

  lblStringToEdit = new QLabel(QStringLiteral("String for edit"), this);
  lblStringToEdit->move(Scaled(8), Scaled(280));

  edtEditor = new QLineEdit(this);
  edtEditor->setGeometry(Scaled(8), Scaled(304), Scaled(321), Scaled(24));
  edtEditor->installEventFilter(this);

  btnBrowse = button(QStringLiteral("..."), 336, 302, 25, 25);
  connect(btnBrowse, &QPushButton::clicked, this, &TfrmEditor::btnBrowseClick);

  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(Scaled(8), Scaled(337), Scaled(449), 2);

  btnOK = button(QStringLiteral("OK"), 274, 346, 93, 31);
  btnCancel = button(QStringLiteral("Cancel"), 371, 346, 92, 31);
  btnCancel->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Tab order: list, OK, Cancel, Add, Delete, Edit, edit line, Browse.
  setTabOrder(lbxEditor, btnOK);
  setTabOrder(btnOK, btnCancel);
  setTabOrder(btnCancel, btnAdd);
  setTabOrder(btnAdd, btnDelete);
  setTabOrder(btnDelete, btnEdit);
  setTabOrder(btnEdit, edtEditor);
  setTabOrder(edtEditor, btnBrowse);
}

void TfrmEditor::SetItems(const StringList& items) {
  lbxEditor->clear();
  for (const std::string& item : items) {
    auto* row = new QListWidgetItem(BytesToText(item), lbxEditor);
    // Raw bytes here mean an item that is not valid UTF-8 comes back unchanged from Items.
    row->setData(kBytesRole, QByteArray::fromStdString(item));
  }
}

StringList TfrmEditor::Items() const {
  StringList items;
  items.reserve(static_cast<std::size_t>(lbxEditor->count()));
  for (int i = 0; i < lbxEditor->count(); ++i) {
    items.push_back(lbxEditor->item(i)->data(kBytesRole).toByteArray().toStdString());
  }
  return items;
}

std::string TfrmEditor::EditLineText() const {
  const QString text = edtEditor->text();
  // The null check keeps a line never filled by Browse from matching; once a character is typed
  // the text differs and is returned as UTF-8.
  if (!m_browsedText.isNull() && text == m_browsedText) return m_browsedBytes;
  return text.toStdString();
}

void TfrmEditor::SetEditLine(const std::string& bytes) {
  // Both halves are stored before setText, so EditLineText compares against the pair that matches
  // the line.
  m_browsedBytes = bytes;
  m_browsedText = BytesToText(bytes);
  edtEditor->setText(m_browsedText);
}

void TfrmEditor::showEvent(QShowEvent* event) {
  // Captions are set before the base class shows the dialog, so the first paint already has them.
  FormShow();
  QDialog::showEvent(event);
}

void TfrmEditor::FormShow() {
  // Browse is off only in pattern mode; folders and marks both use it.
  btnBrowse->setEnabled(Tag != kPatterns);
  // A "|" stays as it is here.
  const auto text = [this](TextId id) { return QString::fromStdString(m_texts.Get(id)); };
  btnAdd->setText(text(TextId::Add));
  btnDelete->setText(text(TextId::Delete));
  btnEdit->setText(text(TextId::Edit));
  lblEditThisListBox->setText(text(TextId::EditThisListBox));
  lblEditThisListBox->adjustSize();
  lblStringToEdit->setText(text(TextId::lblStringToEdit));
  lblStringToEdit->adjustSize();
  btnCancel->setText(text(TextId::Cancel));
}

void TfrmEditor::lbxEditorClick() {
  QListWidgetItem* item = lbxEditor->currentItem();
  // Runs on every selection change; with no selected current item, as after clearSelection, the
  // edit line keeps its text.
  if (item && item->isSelected()) SetEditLine(item->data(kBytesRole).toByteArray().toStdString());
}

void TfrmEditor::btnAddClick() {
  // Blank input is not added, but the line is cleared either way.
  if (HasContent(edtEditor->text())) {
    const std::string bytes = EditLineText();
    auto* row = new QListWidgetItem(BytesToText(bytes), lbxEditor);
    row->setData(kBytesRole, QByteArray::fromStdString(bytes));
  }
  edtEditor->clear();
}

void TfrmEditor::btnEditClick() {
  QListWidgetItem* item = lbxEditor->currentItem();
  // Without a selected current item nothing changes, not even the edit line.
  if (!item || !item->isSelected()) return;
  if (HasContent(edtEditor->text())) {
    const std::string bytes = EditLineText();
    item->setText(BytesToText(bytes));
    item->setData(kBytesRole, QByteArray::fromStdString(bytes));
  }
  edtEditor->clear();
}

void TfrmEditor::btnDeleteClick() {
  QListWidgetItem* item = lbxEditor->currentItem();
  if (!item || !item->isSelected()) return;
  // The item that becomes current afterwards is not a choice of the user's:
  // the edit line keeps its text.
  const QSignalBlocker quiet(lbxEditor);
  // takeItem only detaches the row, so it is deleted here.
  delete lbxEditor->takeItem(lbxEditor->row(item));
  lbxEditor->clearSelection();
}

void TfrmEditor::btnBrowseClick() {
  if (Tag == kFolders) {
    // Starts at "/" while dlgDirOpen still holds its initial value or names a folder that does not
    // exist.
    const std::string start = FolderExists(dlgDirOpen) ? dlgDirOpen : std::string("/");
    const QString picked = QFileDialog::getExistingDirectory(this, QString(), QFile::decodeName(start.c_str()));
    // A cancelled dialog returns an empty string and keeps the last pick.
    if (!picked.isEmpty()) dlgDirOpen = QFile::encodeName(picked).toStdString();
    // Once a folder has been picked, every later browse, a cancelled one
    // too, puts it into the edit line.
    if (dlgDirOpen != "dlgDirOpen") SetEditLine(dlgDirOpen);
  } else if (Tag == kMarks) {
    const QString picked =
        QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.* (*)"));
    // Cancelling leaves the edit line as it was.
    if (picked.isEmpty()) return;
    try {
      // If MakeMark throws, the error shows in a box and the edit line keeps its text.
      SetEditLine(MakeMark(QFile::encodeName(picked).toStdString(), m_markLength));
    } catch (const std::exception& error) {
      ShowErrorBox(QString::fromUtf8(error.what()), this);
    }
  }
}

void TfrmEditor::keyPressEvent(QKeyEvent* event) {
  // Neither button answers Esc.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TfrmEditor::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the edit line adds the typed text, like Add, and never
  // closes the dialog.
  if (watched == edtEditor && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      btnAddClick();
      // Returning true swallows the key, so the default button, Cancel, never receives it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace mopwise

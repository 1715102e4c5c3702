/*
 * Builds the language choice: ListLanguageNames scans the program folder for language files,
 * SetNames fills the list keeping each name's bytes, and after exec the caller asks SelectedName
 * for the pick. Double-clicking a row acts as OK.
 */
#include "ui/frmLangUn.h"

#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "settings/paths.h"
#include "ui/forms.h"

namespace mopwise {
namespace {
constexpr int kNameRole = Qt::UserRole;
}

std::vector<std::string> ListLanguageNames(FileSystem& fs, const std::string& programFolder) {
  std::vector<std::string> names;
  for (const std::string& entry : fs.ListFolder(programFolder, "*.lang", kListAll)) {
    // The dot entries and anything that is not a file are skipped.
    if (entry == "." || entry == "..") continue;
    if (!fs.IsFile(JoinPath(programFolder, entry))) continue;
    // Cut at the last dot: "English.lang" gives "English", "a.b.lang" gives "a.b".
    names.push_back(entry.substr(0, entry.rfind('.')));
  }
  return names;
}

TfrmLang::TfrmLang(const InterfaceTexts& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmLang"));
  setFont(DesignFont(13));
  setFixedSize(Scaled(457), Scaled(372));
  setWindowTitle(QString::fromStdString(texts.Get(TextId::ChoiceLang)));

  listLang = new QListWidget(this);
  listLang->setGeometry(Scaled(8), Scaled(8), Scaled(433), Scaled(305));
  listLang->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(listLang, &QListWidget::itemDoubleClicked, this, &TfrmLang::listLangDblClick);

  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(Scaled(8), Scaled(321), Scaled(441), 2);

  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setGeometry(Scaled(258), Scaled(333), Scaled(93), Scaled(31));
  btnCancel = new QPushButton(QString::fromStdString(texts.Get(TextId::Cancel)), this);
  btnCancel->setGeometry(Scaled(357), Scaled(333), Scaled(92), Scaled(31));
  btnCancel->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  setTabOrder(btnOK, btnCancel);
  setTabOrder(btnCancel, listLang);
}

void TfrmLang::SetNames(const std::vector<std::string>& names) {
  listLang->clear();
  for (const std::string& name : names) {
    auto* row = new QListWidgetItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), listLang);
    // The bytes stay beside the shown text, so SelectedName returns the name exactly as listed,
    // even when not valid UTF-8.
    row->setData(kNameRole, QByteArray::fromStdString(name));
  }
  // Nothing is current or selected, so OK pressed without a click leaves SelectedName returning
  // false.
  listLang->setCurrentRow(-1);
  listLang->clearSelection();
}

bool TfrmLang::SelectedName(std::string& name) const {
  const QList<QListWidgetItem*> selected = listLang->selectedItems();
  if (selected.isEmpty()) return false;
  // With single selection at most one item is selected, so front() is the pick.
  name = selected.front()->data(kNameRole).toByteArray().toStdString();
  return true;
}

// Going through the button accepts the dialog exactly as an OK click would.
void TfrmLang::listLangDblClick() { btnOK->click(); }

void TfrmLang::keyPressEvent(QKeyEvent* event) {
  // Neither button answers Esc.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace mopwise

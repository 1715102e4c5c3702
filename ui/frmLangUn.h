// The language choice: a modal list of the language files beside the
// program.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "engine/boundary.h"
#include "settings/interface_texts.h"

class QFrame;
class QListWidget;
class QPushButton;

namespace mopwise {

// The language names found in `programFolder`: every entry matching
// "*.lang" that is not a folder, in the listing's order, each with its
// extension (from its last ".") cut off. Empty when there are none or the
// folder cannot be listed.
std::vector<std::string> ListLanguageNames(FileSystem& fs, const std::string& programFolder);

class TfrmLang : public QDialog {
  Q_OBJECT

 public:
  // Title and Cancel from the current texts, as they stand.
  TfrmLang(const InterfaceTexts& texts, QWidget* parent);

  // Fills the list with `names`, none selected.
  void SetNames(const std::vector<std::string>& names);
  // The selected name, or nothing.
  bool SelectedName(std::string& name) const;

  QListWidget* listLang = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void listLangDblClick();

  QFrame* Bevel1 = nullptr;
};

}  // namespace mopwise

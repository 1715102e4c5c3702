// The main window: the four lists as link labels with their counts, the
// language link, the six switches, the animation, two contact links, Clear
// and Exit. Its start-up reads the settings and texts and runs a batch
// pass when asked; closing it saves the settings.
#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <string>

#include "engine/linux_file_system.h"
#include "settings/interface_texts.h"
#include "settings/paths.h"
#include "settings/program_state.h"

class QCheckBox;
class QFrame;
class QMovie;
class QPushButton;

namespace mopwise {

// A label that acts as a link: hand cursor, underlined navy text that turns
// blue while the pointer is over it.
class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(QWidget* parent);

  // Shows `text` at its natural width, or wrapped when it is wider than
  // `maxWidth` pixels.
  void SetCaption(const QString& text, int maxWidth);

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void lblEditExtMouseMove();
  void lblEditExtMouseLeave();
  void SetColour(const QColor& colour);
};

// How a pass ended.
enum class PassEnd { kFinished, kCancelled, kFailed };

class TfrmMain : public QWidget {
  Q_OBJECT

 public:
  // `programFolder` holds the settings file, the language files and the
  // mark store. With `consoleOnly`, a batch pass shows no window: notices
  // and errors go to standard error.
  explicit TfrmMain(std::string programFolder = ProgramFolder(), bool consoleOnly = false);
  ~TfrmMain() override;

  // The start-up: title, settings, language, captions, then a batch pass
  // when the first argument after the program is exactly ">". Returns true
  // when the program is to end now (a batch pass is over) and false when
  // the main window is to be shown. An error is shown and ends the
  // start-up early; the main window then comes up as usual.
  bool FormCreate(const QStringList& arguments);

  // What the window works on.
  ProgramState& State() { return m_state; }
  const InterfaceTexts& Texts() const { return m_texts; }
  bool RunActive() const { return m_runActive; }

  // The commands behind the controls, for the controls and for tests.
  void btnClearClick();
  void btnExitClick();
  void btnEditExtClick();
  void btnEditFoldersForCleanClick();
  void lblDeleteFoldersClick();
  void btnEditMarkClick();
  void lblEditLangClick();
  void Label2Click();
  void Label3Click();

  // Shows the dialog of list editing in `mode` (see TfrmEditor) over
  // `list`; OK replaces the list with the dialog's items. The counts are
  // brought up to date however it closes.
  void EditList(int mode, const QString& title, StringList& list);

  // Puts the current texts and list counts on the controls.
  void ApplyInterfaceTexts();

  LinkLabel* lblEditExt = nullptr;
  LinkLabel* lblEditFoldersForClean = nullptr;
  LinkLabel* lblDeleteFolders = nullptr;
  LinkLabel* lblEditMark = nullptr;
  LinkLabel* lblEditLang = nullptr;
  QCheckBox* cbxSubFolders = nullptr;
  QCheckBox* cbxDir = nullptr;
  QCheckBox* cbxReadOnly = nullptr;
  QCheckBox* cbxEmptyRecycled = nullptr;
  QCheckBox* cbxSkipMarked = nullptr;
  QCheckBox* cbxDeleteToRecycled = nullptr;
  QLabel* imgAnimation = nullptr;
  LinkLabel* Label2 = nullptr;
  LinkLabel* Label3 = nullptr;
  QPushButton* btnClear = nullptr;
  QPushButton* btnExit = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Saves the settings; a refused save is shown and keeps the window open.
  bool FormClose();
  // One pass; its error is shown and the progress window closed, whatever
  // the end.
  PassEnd RunPass(bool batch);
  // The check boxes from the loaded switches.
  void ShowSwitches();
  QCheckBox* Switch(bool ClearingOptions::*option, int top, int height, int tabOrder);
  void PlaceSwitch(QCheckBox* box, const QString& text);

  std::string m_programFolder;
  LinuxFileSystem m_fs;
  ProgramState m_state;
  InterfaceTexts m_texts;
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  QMovie* m_animation = nullptr;
  bool m_runActive = false;
  bool m_stopRequested = false;
};

// True when the arguments (the program first) ask for a batch pass.
bool IsBatchMode(const QStringList& arguments);

// Before the application object exists: a batch pass asked for where no
// screen is known (no DISPLAY, no WAYLAND_DISPLAY) and no platform was
// chosen runs on Qt's offscreen platform with the console for notices.
// Returns true when it chose so.
bool ChooseConsoleBatch(int argc, char** argv);

}  // namespace mopwise

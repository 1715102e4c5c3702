// Window-test fixtures: a program folder with real settings and language
// files, and a script that answers the modal boxes and dialogs the program
// opens, as a user would.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_tree.h"
#include "ui/frmMainUn.h"

namespace mopwise::test {

// Answers modal windows in the order they open: each step gets the newest
// modal window once. Every message box seen is recorded (its text), also
// those answered by a step that presses a button.
class ModalScript : public QObject {
  Q_OBJECT

 public:
  using Step = std::function<void(QWidget* modal)>;

  ModalScript();
  ~ModalScript() override;

  ModalScript& Then(Step step);
  // Presses `button` of the next message box.
  ModalScript& Press(QMessageBox::StandardButton button);

  std::vector<std::string> boxTexts;  // every message box answered, in order
  bool Done() const { return m_steps.empty(); }

 private:
  void Tick();
  std::deque<Step> m_steps;
  QTimer m_timer;
};

// The text of a message box (lines parted by "\n").
std::string BoxText(QWidget* modal);

// A program folder beside which the program's files lie: the shipped
// English language file and a settings file written by the test.
class ProgramFolder {
 public:
  ProgramFolder();
  const std::string& path() const { return m_dir.root(); }
  std::string Path(const std::string& name) const { return m_dir.Path(name); }
  // Writes Mopwise.ini with `text` (INI lines).
  void Settings(const std::string& text) const;
  std::string SettingsText() const;
  TempTree& dir() { return m_dir; }

 private:
  TempTree m_dir;
};

// Runs `action` at the program's next chance to handle events (inside a
// pass: the next status update).
void AtNextEvents(std::function<void()> action);

}  // namespace mopwise::test

/*
 * Supplies the UI test helpers. ModalScript checks every 5 ms for the active modal widget, hands
 * each new one to its next queued step, and records message box texts. ProgramFolder seeds a
 * temporary folder with the source tree's english.lang, then reads and writes its Mopwise.ini.
 */
#include "tests/ui/ui_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <fstream>
#include <sstream>

namespace mopwise::test {

ModalScript::ModalScript() {
  connect(&m_timer, &QTimer::timeout, this, &ModalScript::Tick);
  m_timer.start(5);
}

ModalScript::~ModalScript() { m_timer.stop(); }

ModalScript& ModalScript::Then(Step step) {
  m_steps.push_back(std::move(step));
  return *this;
}

ModalScript& ModalScript::Press(QMessageBox::StandardButton button) {
  return Then([button](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // A modal that is not a message box uses up this step without being answered.
    if (box) box->button(button)->click();
  });
}

void ModalScript::Tick() {
  QWidget* modal = QApplication::activeModalWidget();
  // A box made later at the same address is a new box: mark what was seen.
  if (!modal || modal->property("answered").toBool() || m_steps.empty()) return;
  modal->setProperty("answered", true);
  if (auto* box = qobject_cast<QMessageBox*>(modal)) boxTexts.push_back(BoxText(box));
  Step step = std::move(m_steps.front());
  m_steps.pop_front();
  step(modal);
}

std::string BoxText(QWidget* modal) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  return box ? box->text().toStdString() : std::string();
}

ProgramFolder::ProgramFolder() {
  std::ifstream in(MOPWISE_SOURCE_DIR "/lang/english.lang", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  m_dir.File("english.lang", text.str());
}

void ProgramFolder::Settings(const std::string& text) const { m_dir.File("Mopwise.ini", text); }

// A missing settings file reads as an empty string.
std::string ProgramFolder::SettingsText() const { return m_dir.Exists("Mopwise.ini") ? m_dir.Read("Mopwise.ini") : ""; }

// A zero-delay timer runs action once control returns to the event loop.
void AtNextEvents(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

}  // namespace mopwise::test

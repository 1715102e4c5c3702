// The user's side of a clearing pass: the windows, or the console when a
// batch pass runs with no screen.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "engine/boundary.h"
#include "settings/interface_texts.h"

namespace mopwise {

// Progress in the progress window, notices and the question in message
// boxes titled with the application title.
class WindowInteraction : public Interaction {
 public:
  // `mainWindow` is what the progress window is centred over (null: the
  // screen) and what a notice belongs to when no progress window is open.
  // `stopRequested` is asked after every status update: true ends the pass
  // as Cancel does (the main window was closed meanwhile). `minimised`
  // shows the progress window minimised (a batch pass).
  WindowInteraction(const InterfaceTexts& texts, QWidget* mainWindow, std::function<bool()> stopRequested,
                    bool minimised = false);

  void OpenProgressWindow(const std::string& caption) override;
  // Throws RunCancelled after the update when Cancel was pressed or the
  // main window asked to stop.
  void ShowStatus(const std::string& text) override;
  void CloseProgressWindow() override;
  void ShowNotice(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;

 private:
  const InterfaceTexts& m_texts;
  QPointer<QWidget> m_mainWindow;
  std::function<bool()> m_stopRequested;
  bool m_minimised;
};

// No windows at all: each notice is one line on standard error, and the
// question is answered No, so nothing is wiped unattended while warnings
// are on.
class ConsoleInteraction : public Interaction {
 public:
  void OpenProgressWindow(const std::string&) override {}
  void ShowStatus(const std::string&) override {}
  void CloseProgressWindow() override {}
  void ShowNotice(const std::string& text) override;
  bool AskYesNo(const std::string& text, const std::string& caption) override;
};

}  // namespace mopwise

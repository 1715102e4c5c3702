/*
 * Puts a clearing pass's contact with the user either on windows or on standard error.
 * WindowInteraction sends status to the progress window, and notices and questions to message
 * boxes. ConsoleInteraction writes each notice as one line and declines every question.
 * Cancellation is raised only from WindowInteraction::ShowStatus, and only while a progress window
 * is open, so a pass must open one before its updates can stop it.
 */
#include "ui/interaction.h"

#include <QMessageBox>

#include "ui/forms.h"
#include "ui/frmDelUn.h"

namespace mopwise {

WindowInteraction::WindowInteraction(const InterfaceTexts& texts, QWidget* mainWindow,
                                     std::function<bool()> stopRequested, bool minimised)
    : m_texts(texts), m_mainWindow(mainWindow), m_stopRequested(std::move(stopRequested)), m_minimised(minimised) {}

void WindowInteraction::OpenProgressWindow(const std::string& caption) {
  // A minimised window gets no owner, so it is centred on the screen instead of over the main
  // window.
  mopwise::OpenProgressWindow(caption, m_texts, m_minimised ? nullptr : m_mainWindow.data(), m_minimised);
}

void WindowInteraction::ShowStatus(const std::string& text) {
  TfrmDel* window = FindProgressWindow();
  if (!window) return;
  window->ShowStatus(text);
  // The window may have gone while the events were handled.
  window = FindProgressWindow();
  if ((window && window->Cancelled()) || (m_stopRequested && m_stopRequested())) throw RunCancelled{};
}

void WindowInteraction::CloseProgressWindow() { mopwise::CloseProgressWindow(); }

void WindowInteraction::ShowNotice(const std::string& text) {
  TfrmDel* progress = FindProgressWindow();
  if (progress) progress->FlushStatus();
  QWidget* owner = progress ? static_cast<QWidget*>(progress) : m_mainWindow.data();
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), ToDisplay(text), QMessageBox::Ok, owner);
  box.exec();
}

bool WindowInteraction::AskYesNo(const std::string& text, const std::string& caption) {
  if (TfrmDel* progress = FindProgressWindow()) progress->FlushStatus();
  QMessageBox box(QMessageBox::NoIcon, ToTitle(caption), ToDisplay(text), QMessageBox::Yes | QMessageBox::No,
                  FindProgressWindow());
  box.setDefaultButton(QMessageBox::Yes);
  box.setWindowModality(Qt::WindowModal);
  return box.exec() == QMessageBox::Yes;
}

void ConsoleInteraction::ShowNotice(const std::string& text) { WriteConsoleLine(text); }

bool ConsoleInteraction::AskYesNo(const std::string& text, const std::string&) {
  // The fixed answer is logged with the question, so the output shows what was declined.
  WriteConsoleLine(text + " -> No");
  return false;
}

}  // namespace mopwise

// The progress window shown while a clearing pass runs: an icon, a
// heading, the status line and Cancel. A pass runs on the interface
// thread, so the status update is where the windows get to respond.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "settings/interface_texts.h"

class QLabel;
class QPushButton;
class QFrame;

namespace mopwise {

// The status text as the line shows it. `textWidth` is the text's width in
// pixels, `lineWidth` the status line's. A text no wider than the line is
// kept; a wider one keeps `side` characters at each end around "...", where
// average = textWidth / characters, fit = lineWidth / average and side =
// (fit - 3 * average) / 2, all truncated; side 0 or less leaves "..." alone.
QString ShortenStatus(const QString& text, int textWidth, int lineWidth);

class TfrmDel : public QWidget {
  Q_OBJECT

 public:
  // Sets the heading and the Cancel text from `texts` (once: a later
  // language change does not reach an open window).
  explicit TfrmDel(const InterfaceTexts& texts);

  // Shows `text` in the status line (shortened in the middle when too wide)
  // and lets every window handle what is waiting for it. A pass reports
  // thousands of texts a second; the line is painted at most once a frame
  // and the windows get their turn at most every few milliseconds, so the
  // texts in between, which nobody could see, cost next to nothing.
  void ShowStatus(const std::string& text);

  // Paints a text that ShowStatus held back, so that the line is up to date
  // before the pass stops for a notice or a question.
  void FlushStatus();

  // True once the user has pressed Cancel.
  bool Cancelled() const { return m_cancelled; }

  // Closes and destroys the window (it has no close box of its own).
  void Dismiss();

  QPushButton* Button1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* imgDel = nullptr;
  QLabel* pnlDirectory = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Button1Click();
  // Lets the windows handle their waiting events; Tab pressed meanwhile, in
  // any window, moves the focus to Cancel (after the key is delivered).
  void PumpMessages();

  // Paints the latest text if it differs from what the line shows.
  void PaintStatus();

  QFrame* Panel1 = nullptr;
  QString m_shown;
  std::string m_latest;      // the latest text, painted or not
  bool m_latestPainted = true;
  QElapsedTimer m_sincePaint;
  QElapsedTimer m_sincePump;
  bool m_cancelled = false;
  bool m_dismissing = false;
  bool m_tabSeen = false;
  int m_pumpLevel = -1;
};

// The one progress window, or null when none exists.
TfrmDel* FindProgressWindow();

// Creates and shows the progress window titled `caption`, not modal,
// centred over `over` (on the screen when null, as in a batch pass) and
// painted at once; minimised when `minimised`.
TfrmDel* OpenProgressWindow(const std::string& caption, const InterfaceTexts& texts, QWidget* over,
                            bool minimised = false);

// Destroys the progress window, if there is one.
void CloseProgressWindow();

}  // namespace mopwise

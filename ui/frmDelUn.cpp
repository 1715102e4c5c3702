#include "ui/frmDelUn.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include "ui/forms.h"

namespace mopwise {
namespace {

// The one progress window; QPointer forgets it when it is destroyed.
QPointer<TfrmDel> frmDel;

constexpr int kClientWidth = 652;
constexpr int kClientHeight = 90;

}  // namespace

QString ShortenStatus(const QString& text, int textWidth, int lineWidth) {
  if (textWidth <= lineWidth) return text;
  // Characters are counted as code points, so a pair of UTF-16 halves is
  // never cut apart.
  const QList<uint> chars = text.toUcs4();
  const int count = static_cast<int>(chars.size());
  if (count == 0) return text;
  // Characters narrower than a pixel on average would divide by zero below.
  const int average = std::max(1, textWidth / count);
  const int fit = lineWidth / average;
  const int side = (fit - 3 * average) / 2;
  if (side <= 0) return QStringLiteral("...");
  const auto piece = [&](int from, int length) {
    const QList<uint> part = chars.mid(from, length);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size());
  };
  return piece(0, side) + QStringLiteral("...") + piece(count - side, side);
}

TfrmDel::TfrmDel(const InterfaceTexts& texts)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmDel"));
  LoadPictures();
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(DesignFont(14));
  setFixedSize(Scaled(kClientWidth), Scaled(kClientHeight));

  Panel1 = new QFrame(this);
  Panel1->setFrameShape(QFrame::NoFrame);
  Panel1->setGeometry(0, 0, width(), height());

  imgDel = new QLabel(Panel1);
  imgDel->setPixmap(QPixmap(QStringLiteral(":/mopwise/broom32.png")));
  imgDel->setGeometry(Scaled(15), Scaled(10), 32, 32);

  Label2 = new QLabel(ToDisplay(texts.Get(TextId::FoldersIsClearingNow)), Panel1);
  Label2->move(Scaled(69), Scaled(24));
  Label2->adjustSize();

  Button1 = new QPushButton(ToDisplay(texts.Get(TextId::Cancel)), Panel1);
  Button1->setGeometry(Scaled(556), Scaled(15), Scaled(93), Scaled(31));
  connect(Button1, &QPushButton::clicked, this, &TfrmDel::Button1Click);

  const int lineHeight = Scaled(31);
  pnlDirectory = new QLabel(QStringLiteral("C:\\Temp"), Panel1);
  pnlDirectory->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnlDirectory->setAlignment(Qt::AlignCenter);
  pnlDirectory->setTextFormat(Qt::PlainText);
  pnlDirectory->setGeometry(0, height() - lineHeight, width(), lineHeight);
}

namespace {
constexpr qint64 kFrameMs = 16;  // one frame at 60 Hz
constexpr qint64 kPumpMs = 5;    // the windows' turn, well inside what a user notices
}  // namespace

void TfrmDel::ShowStatus(const std::string& text) {
  if (text != m_latest) {
    m_latest = text;
    m_latestPainted = false;
  }
  if (!m_latestPainted && (!m_sincePaint.isValid() || m_sincePaint.elapsed() >= kFrameMs)) PaintStatus();
  if (!m_sincePump.isValid() || m_sincePump.elapsed() >= kPumpMs) {
    PumpMessages();
    // A text held back meanwhile shows now, before the pass goes on.
    if (!m_latestPainted && m_sincePaint.elapsed() >= kFrameMs) PaintStatus();
  }
}

void TfrmDel::FlushStatus() {
  if (!m_latestPainted) PaintStatus();
}

void TfrmDel::PaintStatus() {
  const QString full = QString::fromUtf8(m_latest.data(), static_cast<qsizetype>(m_latest.size()));
  const QString shown = ShortenStatus(full, fontMetrics().horizontalAdvance(full), pnlDirectory->width());
  m_latestPainted = true;
  m_sincePaint.start();
  if (shown == m_shown) return;
  m_shown = shown;
  pnlDirectory->setText(shown);
  pnlDirectory->repaint();
}

void TfrmDel::PumpMessages() {
  m_sincePump.start();
  // Only events of this loop level count for Tab: a dialog opened during
  // the pass runs a loop of its own, where Tab works as usual.
  m_pumpLevel = QThread::currentThread()->loopLevel();
  qApp->installEventFilter(this);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  qApp->removeEventFilter(this);
  m_pumpLevel = -1;
  if (m_tabSeen) {
    m_tabSeen = false;
    activateWindow();
    Button1->setFocus(Qt::TabFocusReason);
  }
}

bool TfrmDel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && QThread::currentThread()->loopLevel() == m_pumpLevel) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) m_tabSeen = true;
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmDel::Button1Click() { m_cancelled = true; }

void TfrmDel::Dismiss() {
  m_dismissing = true;
  close();
  delete this;
}

void TfrmDel::closeEvent(QCloseEvent* event) {
  // No close box: only the end of the pass closes the window.
  if (m_dismissing) {
    event->accept();
  } else {
    event->ignore();
  }
}

TfrmDel* FindProgressWindow() { return frmDel.data(); }

TfrmDel* OpenProgressWindow(const std::string& caption, const InterfaceTexts& texts, QWidget* over,
                            bool minimised) {
  frmDel = new TfrmDel(texts);
  frmDel->setWindowTitle(ToTitle(caption));
  const QRect area = over ? over->frameGeometry()
                          : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                              : QRect());
  if (area.isValid()) frmDel->move(area.center() - frmDel->rect().center());
  if (minimised) {
    frmDel->showMinimized();
  } else {
    frmDel->show();
    frmDel->raise();
    frmDel->activateWindow();
  }
  frmDel->repaint();
  return frmDel;
}

void CloseProgressWindow() {
  if (frmDel) frmDel->Dismiss();
}

}  // namespace mopwise

/*
 * The main window owns the program state, texts and file system and drives everything else.
 * FormCreate loads settings and language and, for batch mode, runs a pass at once; each switch
 * writes straight into m_state.options; the links open the list editor or the language dialog.
 * RunPass builds a console or window interaction, runs the clearing with it and closes the
 * progress window afterwards. Closing saves the settings and, during a pass, sets a stop flag that
 * the window interaction reads; the application quits when the pass returns.
 */
#include "ui/frmMainUn.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QMovie>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/boundary.h"
#include "engine/clearing_run.h"
#include "settings/settings_file.h"
#include "settings/uVersion.h"
#include "ui/forms.h"
#include "ui/frmDelUn.h"
#include "ui/frmEditorUn.h"
#include "ui/frmLangUn.h"
#include "ui/interaction.h"

#ifndef MOPWISE_CONTACT_MAIL
#define MOPWISE_CONTACT_MAIL "mopwise@example.org"
#endif
#ifndef MOPWISE_CONTACT_WEB
#define MOPWISE_CONTACT_WEB "https://example.org/mopwise"
#endif

namespace mopwise {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

constexpr std::string_view kBatchArgument = ">";

// The left column ends where the switches begin.
constexpr int kLeftColumnWidth = 266 - 10 - 8;
// The switches end where the picture's frame begins.
constexpr int kSwitchMaxWidth = 464 - 266 - 4;

}  // namespace

// A link-styled label: underlined, navy, blue under the mouse, and emitting clicked on a
// left-button release inside it.
LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  QFont font = DesignFont(16);
  font.setUnderline(true);
  setFont(font);
  setCursor(Qt::PointingHandCursor);
  setTextFormat(Qt::PlainText);
  setMouseTracking(true);
  SetColour(kNavy);
}

// One line is tried first; only a caption wider than maxWidth wraps, taking the height the wrapped
// text needs at that width.
void LinkLabel::SetCaption(const QString& text, int maxWidth) {
  setText(text);
  setWordWrap(false);
  adjustSize();
  if (width() > maxWidth) {
    setWordWrap(true);
    resize(maxWidth, heightForWidth(maxWidth));
  }
}

void LinkLabel::SetColour(const QColor& colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, colour);
  setPalette(palette);
}

void LinkLabel::lblEditExtMouseMove() { SetColour(kBlue); }
void LinkLabel::lblEditExtMouseLeave() { SetColour(kNavy); }

void LinkLabel::enterEvent(QEnterEvent* event) {
  lblEditExtMouseMove();
  QLabel::enterEvent(event);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
  lblEditExtMouseMove();
  QLabel::mouseMoveEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
  lblEditExtMouseLeave();
  QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The release must fall inside the label, so pressing and dragging off it gives no click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(event);
}

TfrmMain::TfrmMain(std::string programFolder, bool consoleOnly)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      m_programFolder(std::move(programFolder)) {
  // Error boxes anywhere in the program go to the console too, then.
  SetConsoleOnly(consoleOnly);
  setObjectName(QStringLiteral("frmMain"));
  LoadPictures();
  setFont(DesignFont(14));
  setFixedSize(Scaled(633), Scaled(256));
  setWindowTitle(QStringLiteral("Mopwise"));

  // Each link starts with an English caption that ApplyInterfaceTexts later replaces; its click
  // goes to the given member.
  const auto link = [this](int top, const char* placeholder, void (TfrmMain::*click)()) {
    auto* label = new LinkLabel(this);
    label->move(Scaled(10), Scaled(top));
    label->SetCaption(QString::fromLatin1(placeholder), Scaled(kLeftColumnWidth));
    connect(label, &LinkLabel::clicked, this, click);
    return label;
  };
  lblEditExt = link(14, "Extentions to delete", &TfrmMain::btnEditExtClick);
  lblEditFoldersForClean = link(54, "Folders to cleaning", &TfrmMain::btnEditFoldersForCleanClick);
  lblDeleteFolders = link(94, "Delete folders", &TfrmMain::lblDeleteFoldersClick);
  lblEditMark = link(134, "Marks to stay off", &TfrmMain::btnEditMarkClick);
  lblEditLang = link(174, "Choice Languages(ENG)", &TfrmMain::lblEditLangClick);

  // The last argument only names the box, "switch0" to "switch5"; the tab order is set further
  // down.
  cbxSubFolders = Switch(&ClearingOptions::cbxSubFolders, 14, 20, 0);
  cbxDir = Switch(&ClearingOptions::cbxDir, 46, 21, 1);
  cbxReadOnly = Switch(&ClearingOptions::cbxReadOnly, 79, 21, 2);
  cbxEmptyRecycled = Switch(&ClearingOptions::cbxEmptyRecycled, 111, 21, 3);
  cbxSkipMarked = Switch(&ClearingOptions::cbxSkipMarked, 144, 21, 4);
  cbxDeleteToRecycled = Switch(&ClearingOptions::cbxDeleteToRecycled, 177, 21, 5);
  PlaceSwitch(cbxSubFolders, QStringLiteral("clearing subfolders"));
  PlaceSwitch(cbxDir, QStringLiteral("clearing folders"));
  PlaceSwitch(cbxReadOnly, QStringLiteral("delete read only"));
  PlaceSwitch(cbxEmptyRecycled, QStringLiteral("empty recycled bin"));
  PlaceSwitch(cbxSkipMarked, QStringLiteral("skip marked"));
  PlaceSwitch(cbxDeleteToRecycled, QStringLiteral("delete to recycled"));

  Bevel2 = new QFrame(this);
  Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel2->setGeometry(Scaled(464), Scaled(10), Scaled(159), Scaled(188));

  imgAnimation = new QLabel(this);
  imgAnimation->setObjectName(QStringLiteral("imgAnimation"));
  imgAnimation->setGeometry(Scaled(473), Scaled(16), Scaled(144), Scaled(177));
  imgAnimation->setScaledContents(true);
  m_animation = new QMovie(QStringLiteral(":/mopwise/sweep.gif"), QByteArray(), this);
  imgAnimation->setMovie(m_animation);
  m_animation->start();

  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(Scaled(10), Scaled(209), Scaled(615), 2);

  Label2 = link(214, MOPWISE_CONTACT_MAIL, &TfrmMain::Label2Click);
  Label3 = link(233, MOPWISE_CONTACT_WEB, &TfrmMain::Label3Click);

  btnClear = new QPushButton(QStringLiteral("Clear"), this);
  btnClear->setGeometry(Scaled(434), Scaled(218), Scaled(93), Scaled(31));
  connect(btnClear, &QPushButton::clicked, this, &TfrmMain::btnClearClick);
  btnExit = new QPushButton(QStringLiteral("Exit"), this);
  btnExit->setGeometry(Scaled(533), Scaled(218), Scaled(92), Scaled(31));
  btnExit->setDefault(true);
  connect(btnExit, &QPushButton::clicked, this, &TfrmMain::btnExitClick);

  setTabOrder(cbxSubFolders, cbxDir);
  setTabOrder(cbxDir, cbxReadOnly);
  setTabOrder(cbxReadOnly, cbxEmptyRecycled);
  setTabOrder(cbxEmptyRecycled, cbxSkipMarked);
  setTabOrder(cbxSkipMarked, cbxDeleteToRecycled);
  setTabOrder(cbxDeleteToRecycled, btnClear);
  setTabOrder(btnClear, btnExit);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centred on the available area; without a screen the window keeps its default position.
    move(screen->availableGeometry().center() - rect().center());
  }
}

// The progress window is a top-level window of its own, not a child, so it is destroyed here
// explicitly.
TfrmMain::~TfrmMain() { CloseProgressWindow(); }

QCheckBox* TfrmMain::Switch(bool ClearingOptions::*option, int top, int height, int tabOrder) {
  auto* box = new QCheckBox(this);
  box->setObjectName(QStringLiteral("switch%1").arg(tabOrder));
  box->setGeometry(Scaled(266), Scaled(top), Scaled(189), Scaled(height));
  // The engine reads the switches at each decision, so a change made during
  // a pass counts for the rest of it.
  connect(box, &QCheckBox::toggled, this, [this, option](bool on) { m_state.options.*option = on; });
  return box;
}

void TfrmMain::PlaceSwitch(QCheckBox* box, const QString& text) {
  box->setText(text);
  // The width follows the text but stays between 189 design pixels and 194 (464 - 266 - 4), where
  // the picture's frame begins.
  const int width = std::clamp(box->sizeHint().width(), Scaled(189), Scaled(kSwitchMaxWidth));
  box->resize(width, std::max(box->height(), box->sizeHint().height()));
}

void TfrmMain::ShowSwitches() {
  const ClearingOptions& o = m_state.options;
  // setChecked emits toggled when the state changes, which writes the same value back into
  // m_state.options.
  cbxSubFolders->setChecked(o.cbxSubFolders);
  cbxDir->setChecked(o.cbxDir);
  cbxReadOnly->setChecked(o.cbxReadOnly);
  cbxEmptyRecycled->setChecked(o.cbxEmptyRecycled);
  cbxSkipMarked->setChecked(o.cbxSkipMarked);
  cbxDeleteToRecycled->setChecked(o.cbxDeleteToRecycled);
}

bool TfrmMain::FormCreate(const QStringList& arguments) {
  try {
    // Set first, so any error box raised while loading already carries the versioned caption.
    SetApplicationTitle(QStringLiteral("Mopwise ") + QString::fromStdString(VersionText(true)));
    setWindowTitle(ApplicationTitle());
    LoadSettings(m_state, SettingsPath(m_programFolder));
    ShowSwitches();
    m_state.language = LoadLanguage(m_texts, m_programFolder);
    ApplyInterfaceTexts();
    if (IsBatchMode(arguments)) {
      const PassEnd end = RunPass(true);
      // An error leaves a usable main window, unless nobody can see one.
      return end != PassEnd::kFailed || ConsoleOnly();
    }
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromUtf8(error.what()), this);
  }
  // Reached after an interactive start or any exception; only the batch branch returns true.
  return false;
}

void TfrmMain::ApplyInterfaceTexts() {
  // The namespace-qualified helper builds every caption from the texts and state; each label and
  // switch is then re-fitted.
  const MainWindowCaptions c = mopwise::ApplyInterfaceTexts(m_texts, m_state);
  const int column = Scaled(kLeftColumnWidth);
  lblEditExt->SetCaption(ToDisplay(c.lblEditExt), column);
  lblEditFoldersForClean->SetCaption(ToDisplay(c.lblEditFoldersForClean), column);
  lblEditMark->SetCaption(ToDisplay(c.lblEditMark), column);
  lblDeleteFolders->SetCaption(ToDisplay(c.lblDeleteFolders), column);
  lblEditLang->SetCaption(ToDisplay(c.lblEditLang), column);
  PlaceSwitch(cbxSubFolders, ToDisplay(c.cbxSubFolders));
  PlaceSwitch(cbxDir, ToDisplay(c.cbxDir));
  PlaceSwitch(cbxReadOnly, ToDisplay(c.cbxReadOnly));
  PlaceSwitch(cbxEmptyRecycled, ToDisplay(c.cbxEmptyRecycled));
  PlaceSwitch(cbxSkipMarked, ToDisplay(c.cbxSkipMarked));
  PlaceSwitch(cbxDeleteToRecycled, ToDisplay(c.cbxDeleteToRecycled));
  btnClear->setText(ToDisplay(c.btnClear));
  btnExit->setText(ToDisplay(c.btnExit));
}

PassEnd TfrmMain::RunPass(bool batch) {
  std::unique_ptr<Interaction> user;
  if (ConsoleOnly()) {
    user = std::make_unique<ConsoleInteraction>();
  } else {
    // A batch pass gets no owner window; the stop lambda reads m_stopRequested each time it is
    // asked, so a close during the pass is noticed.
    user = std::make_unique<WindowInteraction>(m_texts, batch ? nullptr : this, [this] { return m_stopRequested; },
                                               batch);
  }
  const ClearingContext context{m_fs, *user, m_state, m_texts, JoinPath(m_programFolder, "mark.ini")};
  PassEnd end = PassEnd::kFinished;
  m_runActive = true;
  try {
    RunClearing(context, windowTitle().toStdString());
  } catch (const RunCancelled&) {
    // Caught before std::exception, so Cancel is not reported as an error.
    end = PassEnd::kCancelled;
  } catch (const std::exception& error) {
    end = PassEnd::kFailed;
    QWidget* owner = FindProgressWindow();
    // The error box sits over the progress window if one is open, else over the main window.
    ShowErrorBox(QString::fromUtf8(error.what()), owner ? owner : this);
  }
  m_runActive = false;
  // After an error or Cancel the progress window is still there; closing it
  // lets Clear start a new pass.
  user->CloseProgressWindow();
  if (m_stopRequested) {
    // The main window was closed during the pass (its settings are saved).
    m_stopRequested = false;
    // Quits the event loop, since the window already accepted its close.
    QCoreApplication::quit();
  }
  return end;
}

void TfrmMain::btnClearClick() {
  // One pass at a time: Clear during a pass only brings its progress window forward.
  if (TfrmDel* progress = FindProgressWindow()) {
    progress->raise();
    progress->activateWindow();
    return;
  }
  RunPass(false);
}

void TfrmMain::btnExitClick() { close(); }

void TfrmMain::closeEvent(QCloseEvent* event) {
  // When saving fails the error is shown and the window stays open.
  if (!FormClose()) {
    event->ignore();
    return;
  }
  event->accept();
  // A pass under way stops at its next status update.
  if (m_runActive) m_stopRequested = true;
}

bool TfrmMain::FormClose() {
  try {
    SaveSettings(m_state, SettingsPath(m_programFolder));
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromUtf8(error.what()), this);
    return false;
  }
  return true;
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
  // Enter presses Exit, the default button, unless a button has the focus.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Only a focused push button takes Enter; with the focus on a switch, Exit is pressed.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    (focused ? focused : btnExit)->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfrmMain::EditList(int mode, const QString& title, StringList& list) {
  {
    // Scoped so the dialog is gone before the captions are reapplied.
    TfrmEditor frmEditor(m_texts, m_state.options.MarkLength, this);
    frmEditor.Tag = mode;
    frmEditor.setWindowTitle(title);
    frmEditor.SetItems(list);
    // Rejecting leaves the list untouched, since the dialog edited a copy.
    if (frmEditor.exec() == QDialog::Accepted) list = frmEditor.Items();
  }
  // Reapplied whether the edit was accepted or not.
  ApplyInterfaceTexts();
}

// Each link's current caption becomes the editor's title.
void TfrmMain::btnEditExtClick() { EditList(TfrmEditor::kPatterns, lblEditExt->text(), m_state.memExt); }
void TfrmMain::btnEditFoldersForCleanClick() {
  EditList(TfrmEditor::kFolders, lblEditFoldersForClean->text(), m_state.memDir);
}
void TfrmMain::lblDeleteFoldersClick() {
  EditList(TfrmEditor::kFolders, lblDeleteFolders->text(), m_state.memDeleteFolders);
}
void TfrmMain::btnEditMarkClick() { EditList(TfrmEditor::kMarks, lblEditMark->text(), m_state.memMark); }

void TfrmMain::lblEditLangClick() {
  {
    TfrmLang frmLang(m_texts, this);
    frmLang.SetNames(ListLanguageNames(m_fs, m_programFolder));
    if (frmLang.exec() == QDialog::Accepted) {
      std::string name;
      if (frmLang.SelectedName(name)) {
        try {
          SaveLanguageName(name, SettingsPath(m_programFolder));
        } catch (const std::exception& error) {
          ShowErrorBox(QString::fromUtf8(error.what()), this);
          return;
        }
      }
      // Accepting without a selection still reloads the language from the settings file.
      m_state.language = LoadLanguage(m_texts, m_programFolder);
    }
  }
  ApplyInterfaceTexts();
}

void TfrmMain::Label2Click() {
  // What the desktop does with the link is its own affair; a failure shows
  // nothing.
  (void)QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:" MOPWISE_CONTACT_MAIL)));
}

void TfrmMain::Label3Click() { (void)QDesktopServices::openUrl(QUrl(QStringLiteral(MOPWISE_CONTACT_WEB))); }

bool IsBatchMode(const QStringList& arguments) {
  // Argument 0 is the program; only an exact ">" as argument 1 selects batch mode.
  return arguments.size() > 1 && arguments.at(1) == QLatin1String(kBatchArgument.data(), kBatchArgument.size());
}

bool ChooseConsoleBatch(int argc, char** argv) {
  // Besides ">" as the first argument, console batch needs no sign of a display: any of the three
  // variables set and non-empty, or a platform option anywhere, keeps the normal platform.
  if (argc < 2 || std::string_view(argv[1]) != kBatchArgument) return false;
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM")) return false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "-platform" || arg == "--platform") return false;
  }
  // The offscreen platform lets the Qt application start with no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return true;
}

}  // namespace mopwise

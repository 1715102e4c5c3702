/*
 * Holds what every window shares: the application title and the console-only switch live in
 * file-scope globals that the console writer and error box read, and design sizes are scaled from
 * 120 pixels per inch to the primary screen's logical resolution. ShowErrorBox writes to the
 * console instead once SetConsoleOnly(true) has been called.
 */
#include "ui/forms.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstdio>

// Outside any namespace, as Qt asks for the resource initialiser.
static void InitPictures() { Q_INIT_RESOURCE(mopwise); }

namespace mopwise {
namespace {

QString g_title = QStringLiteral("Mopwise");
bool g_consoleOnly = false;

constexpr double kDesignDpi = 120.0;

double ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, 96 is assumed, so Scaled(120) gives 96.
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

// Rounded to nearest: at 96 dpi 25 gives 25 * 96 / 120 = 20, and 13 gives 10.4, so 10.
int Scaled(int designPixels) { return static_cast<int>(std::lround(designPixels * ScreenDpi() / kDesignDpi)); }

QFont DesignFont(int designPixels) {
  // Families with the design font's widths first, then any sans serif that
  // has Cyrillic.
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
                    QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(Scaled(designPixels));
  return font;
}

QString ToDisplay(std::string_view text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // LF then CR goes first; doing the lone-CR pass first would turn "\n\r" into two line breaks.
  shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QString ToTitle(std::string_view text) {
  QString title = ToDisplay(text);
  title.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return title;
}

void LoadPictures() {
  // A static initialiser runs once, so each window's constructor may call this.
  static const bool loaded = (InitPictures(), true);
  (void)loaded;
}

QString ApplicationTitle() { return g_title; }
void SetApplicationTitle(const QString& title) { g_title = title; }

bool ConsoleOnly() { return g_consoleOnly; }
void SetConsoleOnly(bool consoleOnly) { g_consoleOnly = consoleOnly; }

void WriteConsoleLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::fprintf(stderr, "%s: %s\n", g_title.toUtf8().constData(), line.c_str());
  std::fflush(stderr);
}

void ShowErrorBox(const QString& text, QWidget* parent) {
  if (g_consoleOnly) {
    WriteConsoleLine(text.toStdString());
    return;
  }
  QMessageBox box(QMessageBox::Critical, g_title, text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace mopwise

// What every window of the program shares: design sizes scaled to the
// screen, the design fonts, the application title, and the error box.
#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <string_view>

class QWidget;

namespace mopwise {

// A design size in pixels at 120 pixels per inch, scaled to the screen's
// logical resolution (96 on most desktops, so 100 becomes 80).
int Scaled(int designPixels);

// The windows' font: the design's "MS Sans Serif" (a metric-compatible
// sans serif with Cyrillic stands in on Linux) with a character height of
// `designPixels` at 120 pixels per inch.
QFont DesignFont(int designPixels);

// A text of the program (UTF-8) for a widget. Line breaks written as LF
// then CR, or as a lone CR, show as one line break.
QString ToDisplay(std::string_view text);

// The same text on one line, for a window title: line breaks become blanks.
QString ToTitle(std::string_view text);

// Makes the pictures built into the program available (":/mopwise/...").
void LoadPictures();

// The application title: the caption of message boxes and of the main
// window ("Mopwise" until the start-up sets the version).
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Where errors and notices go when no screen is there (a batch pass run
// from cron): standard error, one line each.
bool ConsoleOnly();
void SetConsoleOnly(bool consoleOnly);
void WriteConsoleLine(std::string_view text);

// The framework's standard error box: `text` with the application title as
// caption and one OK button, modal; on the console, one line.
void ShowErrorBox(const QString& text, QWidget* parent = nullptr);

}  // namespace mopwise

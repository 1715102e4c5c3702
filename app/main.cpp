// Creates the application and the main window and runs the loop. The
// process ends with exit code 0, whatever happened.
#include <QApplication>

#include "ui/frmMainUn.h"

int main(int argc, char** argv) {
  const bool consoleOnly = mopwise::ChooseConsoleBatch(argc, argv);
  QApplication app(argc, argv);
  mopwise::TfrmMain frmMain(mopwise::ProgramFolder(), consoleOnly);
  if (frmMain.FormCreate(QApplication::arguments())) return 0;
  frmMain.show();
  QApplication::exec();
  return 0;
}

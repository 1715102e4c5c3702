// Presses Cancel in the real progress window at set moments of a pass over
// the tree in the current folder, and writes to cancel.txt (beside the
// program) how long each press took to stop the pass: from the moment the
// press was due to the moment the pass had ended.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <vector>

#include "settings/settings_file.h"
#include "ui/frmDelUn.h"
#include "ui/frmMainUn.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string program = mopwise::ProgramFolder();
  {
    std::ofstream(mopwise::SettingsPath(program))
        << "[Options]\nShow warning=0\nClearing subfolders=1\n[memExt]\nCount=1\nItem[0]=*.none\n";
  }
  mopwise::TfrmMain window(program);
  window.FormCreate({"cancel_probe"});
  window.show();

  QElapsedTimer clock;
  clock.start();
  window.btnClearClick();  // a whole pass, for its length
  const qint64 whole = clock.elapsed();

  std::vector<qint64> delays;
  for (int i = 1; i <= 9; ++i) {
    const qint64 due = whole * i / 10;
    clock.restart();
    QTimer::singleShot(static_cast<int>(due), &app, [] {
      if (mopwise::TfrmDel* progress = mopwise::FindProgressWindow()) progress->Button1->click();
    });
    window.btnClearClick();
    delays.push_back(std::max<qint64>(0, clock.elapsed() - due));
  }
  std::sort(delays.begin(), delays.end());
  std::ofstream(program + "/cancel.txt") << "worst " << delays.back() << " ms, median " << delays[delays.size() / 2]
                                         << " ms over " << delays.size() << " presses (a whole pass: " << whole
                                         << " ms)\n";
  return 0;
}

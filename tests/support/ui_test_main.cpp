// The main of the window tests: the real widgets on Qt's offscreen
// platform, inside the test base.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/test_base.h"

int main(int argc, char** argv) {
  if (!mopwise::test::SetUpTestBase()) return 2;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  mopwise::test::TearDownTestBase();
  return result;
}

// Runs the tests with HOME and the user data folder inside a temporary
// folder of their own, set before anything asks GIO, so that no test ever
// touches the real trash or the real home.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_tree.h"

namespace mopwise::test {

namespace {
std::string g_base;
}

const std::string& TestBase() { return g_base; }

}  // namespace mopwise::test

int main(int argc, char** argv) {
  std::string templ = (std::filesystem::temp_directory_path() / "mopwise-tests.XXXXXX").string();
  if (!mkdtemp(templ.data())) return 2;
  // Ordinary users (the tests drop to one) must reach their trees.
  chmod(templ.c_str(), 0755);
  mopwise::test::g_base = templ;
  const std::string home = templ + "/home";
  mkdir(home.c_str(), 0755);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  setenv("GIO_USE_VFS", "local", 1);

  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  mopwise::test::RemoveTree(templ);
  return result;
}

/*
 * Makes the run's base folder with mkdtemp and widens it to 0755. It then sets HOME, XDG_DATA_HOME
 * and GIO_USE_VFS in the process environment before any test runs. TestBase() returns that folder,
 * and TearDownTestBase deletes it.
 */
#include "tests/support/test_base.h"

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

bool SetUpTestBase() {
  std::string templ = (std::filesystem::temp_directory_path() / "mopwise-tests.XXXXXX").string();
  if (!mkdtemp(templ.data())) return false;
  // Ordinary users (the tests drop to one) must reach their trees.
  chmod(templ.c_str(), 0755);
  g_base = templ;
  const std::string home = templ + "/home";
  mkdir(home.c_str(), 0755);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  setenv("GIO_USE_VFS", "local", 1);
  return true;
}

void TearDownTestBase() { RemoveTree(g_base); }

}  // namespace mopwise::test

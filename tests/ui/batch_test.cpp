// The real program, copied beside its own settings and run as a scheduled
// batch pass would be: no display, started in the folder to clean.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_tree.h"

namespace mopwise::test {
namespace {

// Holds the exit status of the child, or -1 when it did not exit normally, and everything it wrote
// to standard error.
struct Outcome {
  int exitCode = -1;
  std::string errors;
};

// Runs `program` with `arguments` in `folder`, without any display, and
// collects what it writes to standard error.
Outcome RunWithoutDisplay(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& folder) {
  // Standard error goes to a file beside the copied program, so it lies in that TempTree and is
  // removed with it.
  const std::string errorsFile = program + ".stderr";
  const pid_t child = fork();
  if (child == 0) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    // In the child, the exit codes 101, 102 and 103 tell which step failed before the program
    // could start. _exit skips the handlers the forked copy inherited from the test process.
    if (chdir(folder.c_str()) != 0) _exit(101);
    if (!freopen(errorsFile.c_str(), "w", stderr)) _exit(102);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(103);
  }
  int status = 0;
  waitpid(child, &status, 0);
  Outcome outcome;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* f = std::fopen(errorsFile.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) outcome.errors.append(buffer, n);
    std::fclose(f);
  }
  return outcome;
}

class BatchProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    // The program and english.lang are copied into the program tree, where each test then writes
    // its Mopwise.ini.
    std::filesystem::copy_file(MOPWISE_BINARY, program.Path("mopwise"));
    chmod(program.Path("mopwise").c_str(), 0755);
    std::filesystem::copy_file(MOPWISE_SOURCE_DIR "/lang/english.lang", program.Path("english.lang"));
  }
  TempTree program;
  TempTree tree;
};

TEST_F(BatchProgramTest, CleansUnattendedWritesNoticesToStandardErrorAndExitsZero) {
  // Subfolder clearing is on and *.tmp is listed, so a.tmp and deep/b.tmp go. Delete read only
  // stays at its default, and the read-only locked.tmp is the file expected to be reported.
  const std::string settings =
      "[Options]\nLanguage=english\nClearing subfolders=1\nClearing directoryes=1\n"
      "[memExt]\nCount=1\nItem[0]=*.tmp\n[memDir]\nCount=1\nItem[0]=" +
      tree.Path("wipe") + "\n";
  program.File("Mopwise.ini", settings);
  tree.File("work/a.tmp");
  tree.File("work/deep/b.tmp");
  tree.File("work/locked.tmp", "x", 0444);
  tree.File("work/keep.txt");
  tree.File("wipe/file");

  const Outcome outcome = RunWithoutDisplay(program.Path("mopwise"), {">"}, tree.Path("work"));
  EXPECT_EQ(outcome.exitCode, 0);
  // Warnings are on: the folder phase was declined, so "wipe" stays.
  EXPECT_EQ(tree.Entries(), (std::set<std::string>{"wipe", "wipe/file", "work", "work/deep", "work/keep.txt",
                                                   "work/locked.tmp"}));
  EXPECT_NE(outcome.errors.find("Could not delete"), std::string::npos) << outcome.errors;
  EXPECT_NE(outcome.errors.find("locked.tmp"), std::string::npos);
  EXPECT_NE(outcome.errors.find("Do you really want"), std::string::npos);
  // The run leaves the settings text exactly as written.
  EXPECT_EQ(program.Read("Mopwise.ini"), settings);
}

// With Show warning=0 nothing is asked, so the folder phase runs: the contents of wipe go, while
// the folder itself remains.
TEST_F(BatchProgramTest, WithWarningsOffTheListedFoldersAreWiped) {
  program.File("Mopwise.ini", "[Options]\nShow warning=0\nClearing directoryes=1\n[memDir]\nCount=1\nItem[0]=" +
                                  tree.Path("wipe") + "\n");
  tree.File("wipe/file");
  tree.Folder("work");
  const Outcome outcome = RunWithoutDisplay(program.Path("mopwise"), {">"}, tree.Path("work"));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(tree.Exists("wipe/file"));
  EXPECT_TRUE(tree.Exists("wipe"));
}

TEST_F(BatchProgramTest, AnErrorIsReportedAndTheProgramStillEnds) {
  // Skip Marked makes the run read mark.ini, whose value $ZZ is no integer. The error goes to
  // standard error, the run still exits 0, and a.tmp is left in place.
  program.File("Mopwise.ini", "[Options]\nSkip Marked=1\n[memExt]\nCount=1\nItem[0]=*.tmp\n");
  program.File("mark.ini", "[Main]\n*.tmp=$ZZ\n");
  tree.File("work/a.tmp");
  const Outcome outcome = RunWithoutDisplay(program.Path("mopwise"), {">"}, tree.Path("work"));
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_NE(outcome.errors.find("'$ZZ' is not a valid integer value"), std::string::npos) << outcome.errors;
  EXPECT_TRUE(tree.Exists("work/a.tmp"));
}

}  // namespace
}  // namespace mopwise::test

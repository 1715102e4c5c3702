// Times a clearing pass on a generated tree against standard tools doing
// the same deletions on an identical tree, in the same run, and prints the
// ratios (ours / reference; lower is better).
//
//   clearing_bench [folders] [files-per-folder]
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/folder_tree.h"
#include "engine/linux_file_system.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Answers nothing and shows nothing: the pass runs as in batch mode with
// warnings off.
struct Silent : mopwise::Interaction {
  void OpenProgressWindow(const std::string&) override {}
  void ShowStatus(const std::string&) override {}
  void CloseProgressWindow() override {}
  void ShowNotice(const std::string&) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
};

// `folders` folders spread over three levels, each with `files` files of
// which half end in ".tmp".
void MakeTree(const fs::path& root, int folders, int files) {
  for (int f = 0; f < folders; ++f) {
    const fs::path dir = root / ("d" + std::to_string(f % 10)) / ("e" + std::to_string(f % 7)) / ("f" + std::to_string(f));
    fs::create_directories(dir);
    for (int i = 0; i < files; ++i) {
      std::ofstream(dir / ("file" + std::to_string(i) + (i % 2 ? ".tmp" : ".dat"))) << "content";
    }
  }
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double RunShell(const std::string& command) {
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int folders = argc > 1 ? std::atoi(argv[1]) : 300;
  const int files = argc > 2 ? std::atoi(argv[2]) : 100;
  char templ[] = "/tmp/mopwise-bench.XXXXXX";
  if (!mkdtemp(templ)) return 1;
  const fs::path base = templ;
  const fs::path program = base / "program";  // an empty program folder: no mark store
  fs::create_directories(program);

  mopwise::LinuxFileSystem fileSystem;
  Silent user;
  mopwise::ProgramState state;
  state.options.ShowWarnings = false;
  mopwise::InterfaceTexts texts;
  const mopwise::ClearingContext ctx{fileSystem, user, state, texts, (program / "mark.ini").string()};

  std::printf("tree: %d folders x %d files (half *.tmp)\n", folders, files);

  // Pattern cleaning of a whole tree versus find -delete.
  MakeTree(base / "ours", folders, files);
  MakeTree(base / "ref", folders, files);
  auto start = Clock::now();
  mopwise::CleanFolderTree(ctx, (base / "ours").string(), {"*.tmp"});
  const double ours = Seconds(start);
  const double ref = RunShell("find '" + (base / "ref").string() + "' -type f -name '*.tmp' -delete");
  std::printf("%-34s %8.3f s   find -delete %8.3f s   ratio %.2f\n", "clean *.tmp over the tree", ours, ref, ours / ref);

  // Wiping a folder versus rm -rf of its contents.
  fs::remove_all(base / "ours");
  fs::remove_all(base / "ref");
  MakeTree(base / "ours", folders, files);
  MakeTree(base / "ref", folders, files);
  start = Clock::now();
  mopwise::WipeFolders(ctx, {(base / "ours").string()});
  const double wipe = Seconds(start);
  const double rm = RunShell("rm -rf '" + (base / "ref").string() + "'/*");
  std::printf("%-34s %8.3f s   rm -rf       %8.3f s   ratio %.2f\n", "wipe a folder", wipe, rm, wipe / rm);

  fs::remove_all(base);
  return 0;
}

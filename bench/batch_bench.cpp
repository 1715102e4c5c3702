// Times the real program's batch pass (`mopwise '>'`, warnings off, Qt's
// offscreen platform) against the tools a user would otherwise run, on
// identical generated trees in the same run, alternating which side goes
// first, and prints the median ratio (mopwise / reference) with its range.
// Each pair's two trees must end identical. Then peak memory at 100,000 and
// 1,000,000 files, and how soon Cancel takes effect.
//
//   batch_bench <mopwise> <cancel-probe> [pairs]
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  double seconds = 0;
  long maxRssKb = 0;
};

// Runs argv in `folder` with `env` added, waits, and returns the wall time
// and the child's peak resident set.
Run Spawn(const std::vector<std::string>& argv, const std::string& folder,
          const std::vector<std::string>& env = {}) {
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(101);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    if (!freopen("/dev/null", "w", stderr)) _exit(102);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(103);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.maxRssKb = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "failed: %s\n", argv[0].c_str());
  return run;
}

// `folders` leaf folders three levels deep (10 x 10 x folders/100), each
// with `files` files; one in five ends in ".tmp", the rest carry other
// names, some of them close to the pattern.
void MakeTree(const fs::path& root, int folders, int files) {
  static const char* kOthers[] = {".txt", ".o", ".tmp.bak", ".log", "tmp", ".c", ".dat", ".tm"};
  const int perMid = std::max(1, folders / 100);
  for (int f = 0; f < folders; ++f) {
    const fs::path dir =
        root / ("top" + std::to_string(f / (10 * perMid) % 10)) / ("mid" + std::to_string(f / perMid % 10)) /
        ("leaf" + std::to_string(f));
    fs::create_directories(dir);
    for (int i = 0; i < files; ++i) {
      const std::string name = "file" + std::to_string(i) + (i % 5 == 0 ? ".tmp" : kOthers[i % 8]);
      std::ofstream(dir / name) << "content of " << name;
    }
  }
}

std::set<std::string> Listing(const fs::path& root) {
  std::set<std::string> names;
  if (!fs::exists(root)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    names.insert(fs::relative(entry.path(), root).string());
  }
  return names;
}

// A program folder: the binary beside its settings (and mark store).
fs::path MakeProgram(const fs::path& base, const std::string& binary, const std::string& settings,
                     const std::string& marks) {
  const fs::path program = base / "program";
  fs::remove_all(program);
  fs::create_directories(program);
  fs::copy_file(binary, program / "mopwise");
  std::ofstream(program / "Mopwise.ini") << settings;
  if (!marks.empty()) std::ofstream(program / "mark.ini") << marks;
  return program;
}

const std::vector<std::string> kOffscreen{"QT_QPA_PLATFORM=offscreen"};

struct Measure {
  const char* name;
  const char* reference;
  std::string settings;  // "%TREE%" stands for our tree
  std::string marks;
  bool wipe;  // the whole tree is the subject, not its *.tmp files
};

void Report(const char* name, const char* reference, std::vector<double> ratios, std::size_t files,
            bool identical) {
  std::sort(ratios.begin(), ratios.end());
  std::printf("%-28s ratio %.2f (min %.2f, max %.2f, %zu pairs) vs %-14s files %zu  trees %s\n", name,
              ratios[ratios.size() / 2], ratios.front(), ratios.back(), ratios.size(), reference, files,
              identical ? "identical" : "DIFFER");
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <mopwise> <cancel-probe> [pairs]\n", argv[0]);
    return 2;
  }
  const std::string binary = fs::absolute(argv[1]).string();
  const std::string probe = fs::absolute(argv[2]).string();
  const int pairs = argc > 3 ? std::atoi(argv[3]) : 5;
  // Beside the build, on the same file system as the reference tools use.
  const fs::path base = fs::absolute("bench-trees");
  fs::remove_all(base);
  fs::create_directories(base);
  const fs::path empty = base / "empty";
  fs::create_directories(empty);

  std::string marks = "[Main]\n";
  for (int k = 0; k < 19; ++k) marks += "*.x" + std::to_string(k) + "=$4D$5A$90$00\n";
  marks += "*.tmp=$7F$45$4C$46$02$01$01\n";  // matches none of the generated files

  const std::vector<Measure> measures{
      {"pattern pass (*.tmp)", "find -delete",
       "[Options]\nShow warning=0\nClearing subfolders=1\n[memExt]\nCount=1\nItem[0]=*.tmp\n", "", false},
      {"wipe and remove", "rm -rf",
       "[Options]\nShow warning=0\nClearing directoryes=1\n[memDeleteFolders]\nCount=1\nItem[0]=%TREE%\n", "",
       true},
      {"pattern pass, Skip Marked", "find -delete",
       "[Options]\nShow warning=0\nClearing subfolders=1\nSkip Marked=1\n[memExt]\nCount=1\nItem[0]=*.tmp\n",
       marks, false},
  };

  std::printf("tree: 100,000 files in 1,000 folders, 3 levels, 20%% *.tmp; %d pairs each\n", pairs);
  for (const Measure& m : measures) {
    std::vector<double> ratios;
    bool identical = true;
    for (int p = 0; p < pairs; ++p) {
      const fs::path ours = base / "ours";
      const fs::path ref = base / "ref";
      MakeTree(ours, 1000, 100);
      MakeTree(ref, 1000, 100);
      const fs::path program = MakeProgram(base, binary, Replace(m.settings, "%TREE%", ours.string()), m.marks);
      const auto runOurs = [&] {
        return Spawn({(program / "mopwise").string(), ">"}, m.wipe ? empty.string() : ours.string(), kOffscreen);
      };
      const auto runRef = [&] {
        return m.wipe ? Spawn({"rm", "-rf", ref.string()}, base.string())
                      : Spawn({"find", ".", "-name", "*.tmp", "-delete"}, ref.string());
      };
      Run a, b;
      if (p % 2 == 0) {
        a = runOurs();
        b = runRef();
      } else {
        b = runRef();
        a = runOurs();
      }
      ratios.push_back(a.seconds / b.seconds);
      identical = identical && Listing(ours) == Listing(ref);
      fs::remove_all(ours);
      fs::remove_all(ref);
    }
    Report(m.name, m.reference, ratios, 100000, identical);
  }

  // Peak memory of a pattern pass that finds nothing to delete: the walk
  // alone, at two sizes.
  long rss[2] = {0, 0};
  const int sizes[2][2] = {{1000, 100}, {10000, 100}};
  for (int s = 0; s < 2; ++s) {
    const fs::path tree = base / "memory";
    MakeTree(tree, sizes[s][0], sizes[s][1]);
    const fs::path program = MakeProgram(
        base, binary, "[Options]\nShow warning=0\nClearing subfolders=1\n[memExt]\nCount=1\nItem[0]=*.none\n", "");
    rss[s] = Spawn({(program / "mopwise").string(), ">"}, tree.string(), kOffscreen).maxRssKb;
    fs::remove_all(tree);
  }
  std::printf("peak memory: %.1f MB at 100,000 files (1,000 folders), %.1f MB at 1,000,000 files "
              "(10,000 folders), growth %.1f MB\n",
              rss[0] / 1024.0, rss[1] / 1024.0, (rss[1] - rss[0]) / 1024.0);

  // Cancel: the probe runs a pass in the real windows and presses Cancel.
  {
    const fs::path tree = base / "cancel";
    MakeTree(tree, 1000, 100);
    const fs::path program = MakeProgram(base, binary, "", "");
    fs::copy_file(probe, program / "cancel_probe");
    std::fflush(stdout);
    Spawn({(program / "cancel_probe").string(), tree.string()}, tree.string(), kOffscreen);
    std::ifstream result(program / "cancel.txt");
    std::string line;
    std::getline(result, line);
    std::printf("cancel: %s\n", line.c_str());
  }
  fs::remove_all(base);
  return 0;
}

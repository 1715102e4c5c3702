// A clearing context over a real temporary tree, with the scripted user.
#pragma once

#include <unistd.h>

#include <string>

#include "engine/context.h"
#include "tests/support/temp_tree.h"

namespace mopwise::test {

struct EngineHarness {
  TempTree tree;     // what gets cleaned
  TempTree program;  // the program folder, holding mark.ini
  TestFileSystem fs;
  ScriptedUser user;
  ProgramState state;
  InterfaceTexts texts;
  ClearingContext ctx{fs, user, state, texts, program.Path("mark.ini")};

  EngineHarness() { user.progressOpen = true; }
  ClearingOptions& options() { return state.options; }
  std::string Text(TextId id) const { return texts.Get(id); }
  void StoreMarks(const std::string& mainSection) { program.File("mark.ini", "[Main]\n" + mainSection); }
};

// Makes `folder` the process's current folder for its lifetime.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : m_before(get_current_dir_name()) {
    if (chdir(folder.c_str()) != 0) throw std::runtime_error("chdir " + folder);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  ~InFolder() {
    (void)chdir(m_before);
    free(m_before);
  }

 private:
  char* m_before;
};

}  // namespace mopwise::test

// What every clearing operation works with.
#pragma once

#include <string>

#include "engine/boundary.h"
#include "settings/interface_texts.h"
#include "settings/program_state.h"

namespace mopwise {

// All references: the front end owns the state and the texts and may change
// them while a run waits in ShowStatus or a dialog; the engine reads each
// switch, list entry and text at the moment it uses it.
struct ClearingContext {
  FileSystem& fs;
  Interaction& ui;
  const ProgramState& state;
  const InterfaceTexts& texts;
  std::string markStorePath;  // mark.ini beside the program

  const ClearingOptions& options() const { return state.options; }
  const std::string& Text(TextId id) const { return texts.Get(id); }
};

}  // namespace mopwise

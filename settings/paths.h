// Paths are byte strings, used as the system gives them: never normalised,
// never converted, so names that are not UTF-8 still work exactly.
#pragma once

#include <string>
#include <string_view>

namespace mopwise {

// folder + "/" + name, as they stand (the root "/" gives "//name").
inline std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path.append(folder).append("/").append(name);
  return path;
}

// The folder that holds the running program (from /proc/self/exe), without
// a trailing "/". Empty when the system cannot tell, so that the files
// looked up beside the program are then simply not found.
std::string ProgramFolder();

}  // namespace mopwise

// The program's errors. Each carries the exact text the user sees in the
// error box; nothing inside the engine or the settings catches them.
#pragma once

#include <stdexcept>
#include <string>

namespace mopwise {

// Base of every error the program raises on purpose.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A profile (INI) file could not be written; the file is left as it was.
class WriteError : public Error {
 public:
  explicit WriteError(const std::string& path) : Error("Unable to write to " + path) {}
};

// A version string with more than three dots.
class VersionFormatError : public Error {
 public:
  VersionFormatError() : Error("Неверный формат версии файла") {}
};

}  // namespace mopwise

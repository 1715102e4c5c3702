// The errors that end a clearing run. The engine raises them and never
// catches them; the front end shows their text.
#pragma once

#include <string>

#include "settings/errors.h"

namespace mopwise {

// The trash refused an item: "System Error.  Code: <code>." and, on the
// next line, the system's text.
class SystemError : public Error {
 public:
  SystemError(int code, const std::string& message)
      : Error("System Error.  Code: " + std::to_string(code) + ".\n" + message) {}
};

// A stored mark holds something that is not a hexadecimal byte; `text` is
// the offending group with its "$".
class ConversionError : public Error {
 public:
  explicit ConversionError(const std::string& text)
      : Error("'" + text + "' is not a valid integer value") {}
};

// Reading a file's first bytes failed.
class InOutError : public Error {
 public:
  InOutError(const std::string& path, const std::string& reason)
      : Error("Read error on " + path + ": " + reason) {}
};

// A list became shorter while a run walked it.
class ListIndexError : public Error {
 public:
  explicit ListIndexError(std::size_t index)
      : Error("List index out of bounds (" + std::to_string(index) + ")") {}
};

}  // namespace mopwise

// File marks: a file's first bytes written as "$XX" groups. MakeMark turns a
// sample file into a mark line; MatchMark tells whether a candidate file's
// first bytes equal the mark stored for its pattern in the mark store.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/boundary.h"

namespace mopwise {

// Reads the first bytes of a file the user picked (a link means the file
// behind it) through a 128-byte read-ahead. Once the end of
// the file or a byte 0x1A has been met, every further byte reads as 0x1A.
// The file is opened for reading only and released by Close or the
// destructor.
class MarkByteReader {
 public:
  MarkByteReader() = default;
  MarkByteReader(const MarkByteReader&) = delete;
  MarkByteReader& operator=(const MarkByteReader&) = delete;
  ~MarkByteReader() { Close(); }

  // False when the file is missing, cannot be read (access denied), or is
  // not a regular file. Never blocks.
  bool Open(const std::string& path);

  // The next byte; 0x1A from the end or the first 0x1A on. Throws
  // InOutError when a read fails.
  std::uint8_t NextByte();

  void Close();

 private:
  int m_fd = -1;
  std::string m_path;
  std::array<std::uint8_t, 128> m_buffer{};
  std::size_t m_pos = 0;
  std::size_t m_size = 0;
  bool m_ended = false;
};

// "*" + the path's extension + "=" + `markLength` byte groups ("$4D" ...)
// of the file's first bytes; bytes past its end give "$1A". The extension
// runs from the last "." after the last "/" (and ":") to the end. A file
// that cannot be opened gives the line without groups. Throws InOutError
// when a read fails.
std::string MakeMark(const std::string& path, std::uint8_t markLength);

// Result of MatchMark.
enum MarkMatch : std::uint8_t {
  kMarkDiffers = 0,     // no mark stored for the pattern, or the bytes differ
  kMarkMatches = 1,     // the file's first bytes equal every stored group
  kMarkUnreadable = 2,  // the file could not be opened; the store was not read
};

// Compares the candidate `path`, found through `pattern`, with the value
// stored under the key `pattern` in section "Main" of the mark store at
// `markStorePath` (read again whenever the file has changed on disk;
// "empty", the value when anything is missing, means no mark). The value is sliced at fixed
// positions: the two digits of group k stand at 3k-1 and 3k (counted from
// 1); the character before them is never examined. Throws ConversionError
// for a group that is not hexadecimal (unless an earlier group already
// differed) and InOutError when a read fails; the file is always released.
// The file's first bytes are read through `fs` (ReadEntryStart): a link,
// pipe, device or folder reads as empty. `listedRegular`: the folder
// listing saw a regular file there.
MarkMatch MatchMark(FileSystem& fs, const std::string& path, const std::string& pattern,
                    const std::string& markStorePath, bool listedRegular = false);

// The comparison MatchMark makes, on a stored `value` and the candidate's
// bytes as `nextByte` gives them (0x1A past the end): kMarkMatches when
// every group equals its byte, else kMarkDiffers ("empty" or a value of one
// character or less: no mark). Throws ConversionError for a group that is
// not hexadecimal, unless an earlier group already differed.
MarkMatch CompareMarkValue(const std::string& value, const std::function<std::uint8_t()>& nextByte);

}  // namespace mopwise

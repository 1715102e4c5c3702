// The program's version text, as the title shows it ("2.2.2.5").
//
// Linux program files carry no version resource, so the program carries a
// version block of its own, built from the CMake project version: one
// translation (language 0x0419, code page 1251) and the string table
// "041904E3" with "FileVersion". Lookups in it follow the resource rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mopwise {

struct TVersionInfo {
  std::int32_t Major = 0;
  std::int32_t Minor = 0;
  std::int32_t Release = 0;
  std::int32_t Build = 0;            // always the last number of the string
  std::string FileVersionText;       // as read; empty when there is none
};

// A version information block: the "\VarFileInfo\Translation" bytes and
// the string values, keyed by their full path such as
// "\StringFileInfo\041904E3\FileVersion".
struct VersionBlock {
  std::vector<std::uint8_t> translation;
  std::map<std::string, std::string> strings;
};

// The block of a program file: "" is the program's own; other files carry
// none.
std::optional<VersionBlock> GetFileVersionInfo(const std::string& fileName);

// The value at `path` without its terminating NUL; empty when the path is
// not found or the value is empty.
std::string QueryVersionValue(const VersionBlock& block, const std::string& path);

// Fills `info` from `block`: the table key from the first translation pair
// (empty when the translation is missing or shorter than 4 bytes), then
// "FileVersion" of that table, then the four numbers. Throws
// VersionFormatError from ParseVersion.
void ReadVersionBlock(const VersionBlock& block, TVersionInfo& info);

// Reads the version of `fileName` ("" for the program itself) into `info`;
// a file without version information leaves `info` as it was.
void ReadVersionInfo(const std::string& fileName, TVersionInfo& info);

// Sets the four numbers from FileVersionText: dots part the numbers, the
// last number always lands in Build, digits build each number in wrapping
// 32-bit arithmetic (any other character counts as its code minus 48).
// Throws VersionFormatError ("Неверный формат версии файла") at a fourth
// dot.
void ParseVersion(TVersionInfo& info);

// The program's version: "Major.Minor", or all four numbers when `full`.
std::string VersionText(bool full);

}  // namespace mopwise

/*
 * Supplies the program's version from a block held in the program itself, not read from any file,
 * and turns its FileVersion string into four numbers. VersionText calls ReadVersionInfo with an
 * empty name to get that block. ReadVersionBlock builds the string-table key from the translation
 * bytes, looks up FileVersion through QueryVersionValue and hands the text to ParseVersion, which
 * may throw.
 */
#include "settings/uVersion.h"

#include <cstdio>

#include "settings/errors.h"
#include "settings/version_block.h"

namespace mopwise {

std::optional<VersionBlock> GetFileVersionInfo(const std::string& fileName) {
  // Any non-empty name gives no block, so ReadVersionInfo leaves its info untouched.
  if (!fileName.empty()) return std::nullopt;
  // Language 0x0419, code page 0x04E3, as two little-endian words.
  return VersionBlock{{0x19, 0x04, 0xE3, 0x04},
                      {{"\\StringFileInfo\\041904E3\\FileVersion", MOPWISE_FILE_VERSION}}};
}

std::string QueryVersionValue(const VersionBlock& block, const std::string& path) {
  // An empty path component ("\\") names nothing.
  if (path.find("\\\\") != std::string::npos) return {};
  const auto found = block.strings.find(path);
  // Stored without the terminating NUL, so an empty value reads as empty.
  return found == block.strings.end() ? std::string() : found->second;
}

void ReadVersionBlock(const VersionBlock& block, TVersionInfo& info) {
  std::string key;
  if (block.translation.size() >= 4) {
    // The bytes are read as little-endian words: 19 04 E3 04 give 0x0419 and 0x04E3, which print
    // as "041904E3".
    const unsigned language = block.translation[0] | (block.translation[1] << 8);
    const unsigned codePage = block.translation[2] | (block.translation[3] << 8);
    char text[9];
    std::snprintf(text, sizeof text, "%04X%04X", language, codePage);
    key = text;
  }
  // With a short translation the key is empty, the path then holds two backslashes in a row, and
  // QueryVersionValue returns empty text, so ParseVersion changes no number.
  info.FileVersionText = QueryVersionValue(block, "\\StringFileInfo\\" + key + "\\FileVersion");
  ParseVersion(info);
}

void ReadVersionInfo(const std::string& fileName, TVersionInfo& info) {
  const std::optional<VersionBlock> block = GetFileVersionInfo(fileName);
  if (block) ReadVersionBlock(*block, info);
}

void ParseVersion(TVersionInfo& info) {
  const std::string& text = info.FileVersionText;
  std::uint32_t number = 0;
  int dots = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '.') {
      std::int32_t* const fields[] = {&info.Major, &info.Minor, &info.Release};
      // Major, Minor and Release are already set by the time the fourth dot throws.
      if (dots >= 3) throw VersionFormatError();
      *fields[dots++] = static_cast<std::int32_t>(number);
      number = 0;
    } else {
      number = number * 10u + (static_cast<std::uint32_t>(c) - 48u);  // wraps like 32-bit arithmetic
    }
    if (i + 1 == text.size()) info.Build = static_cast<std::int32_t>(number);
  }
}

std::string VersionText(bool full) {
  TVersionInfo info;
  // A fresh TVersionInfo makes any number the text lacks print as 0; VersionFormatError from
  // ParseVersion passes through to the caller.
  ReadVersionInfo("", info);
  std::string text = std::to_string(info.Major) + "." + std::to_string(info.Minor);
  if (full) text += "." + std::to_string(info.Release) + "." + std::to_string(info.Build);
  return text;
}

}  // namespace mopwise

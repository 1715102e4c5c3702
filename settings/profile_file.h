// Profile (INI) file access, used for every INI file of the program: the
// settings file, the language files and the mark store.
//
// Reading: "[name]" opens a section; "key=value" inside it is an entry (the
// first "=" splits); blanks around key and value do not count; sections
// and keys are found regardless of letter case (any script); the first
// section of a name and the first entry of a key win; lines starting with
// ";" are comments. A value enclosed in one pair of matching quotes (' or ")
// is read without them and cut to 2047 characters. Whatever is missing
// reads as the caller's default; reading never fails.
//
// Writing changes the text in memory; Save() replaces the file atomically
// (temporary file beside it, flushed, renamed over it), keeping every line
// it did not change byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mopwise {

// Longest value a read delivers, in characters.
inline constexpr std::size_t kMaxProfileValue = 2047;

class ProfileFile {
 public:
  // Reads the file at `path`. A missing or unreadable file reads as empty;
  // a leading UTF-8 byte-order mark is skipped.
  explicit ProfileFile(std::string path);

  // A profile held in memory only; Save() writes it to `path`.
  static ProfileFile FromText(std::string path, std::string_view text);

  // Reads the file like the constructor, but text that is not valid UTF-8
  // is taken as code page 1251 (older language files) and decoded.
  static ProfileFile LoadUtf8OrCp1251(std::string path);

  const std::string& Path() const { return m_path; }

  // The value of `key` in `section`, or `fallback` when either is missing.
  std::string Read(std::string_view section, std::string_view key,
                   std::string_view fallback) const;

  // Sets `key` in `section`: replaced where the key stands, else added at
  // the end of its section, else a new section is added at the end.
  // Throws WriteError when the key or value holds a line break, which the
  // file could not hold without changing other entries.
  void Write(std::string_view section, std::string_view key, std::string_view value);

  // Replaces the file on disk with the text in memory, in one step.
  // Throws WriteError ("Unable to write to <path>") when the file is
  // write-protected (owner write bit clear) or the system refuses; the
  // file on disk is then unchanged.
  void Save() const;

  // The whole text as it would be saved.
  std::string Text() const;

 private:
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\n", "\r\n" or "" for a last line without one
  };
  struct Section {
    std::string name;  // empty for the lines before the first section
    std::optional<Line> header;
    std::vector<Line> body;
    std::unordered_map<std::u32string, std::size_t> keys;  // first entry of each key
  };

  ProfileFile() = default;
  void Parse(std::string_view text);
  void IndexEntry(Section& section, std::size_t line);
  const std::string& LineEnd() const;

  std::string m_path;
  std::string m_bom;                // a UTF-8 byte-order mark the file began with
  std::string m_lineEnd = "\n";  // the file's own style, for lines we add
  std::vector<Section> m_sections;  // [0] holds the lines before any section
  std::unordered_map<std::u32string, std::size_t> m_sectionIndex;
};

// One read of one value from the file at `path`.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback);

// One write of one value to the file at `path` (read, change, replace).
void WriteProfileString(const std::string& path, std::string_view section,
                        std::string_view key, std::string_view value);

// An integer as the profile files hold it: leading blanks, an optional
// sign, then decimal digits within 32 bits, or hexadecimal digits after
// "$", "x", "X", "0x" or "0X" standing for a 32-bit pattern ($FFFFFFFF is
// -1). Anything else, empty text included, gives `fallback`.
std::int32_t ParseProfileInteger(std::string_view text, std::int32_t fallback);

// Reads `key` as an integer (see ParseProfileInteger).
std::int32_t ReadProfileInteger(const ProfileFile& file, std::string_view section,
                                std::string_view key, std::int32_t fallback);

// Reads `key` as a switch: any integer other than 0 is on.
bool ReadProfileBool(const ProfileFile& file, std::string_view section,
                     std::string_view key, bool fallback);

}  // namespace mopwise

/*
 * Maps the user's settings between ProgramState and the settings file, using ProfileFile for every
 * read and write. Two tables pair each file key or section with a member pointer, so LoadSettings
 * and SaveSettings walk the same names in the same order. Saving opens the current file first,
 * changes only the entries it writes, and then replaces the file once. The language name is
 * written separately through SaveLanguageName.
 */
#include "settings/settings_file.h"

#include <algorithm>
#include <utility>

namespace mopwise {
namespace {

constexpr std::string_view kOptions = "Options";
constexpr std::string_view kLanguage = "Language";

// The six switches in the order they are read and written.
constexpr std::pair<std::string_view, bool ClearingOptions::*> kSwitches[] = {
    {"Clearing subfolders", &ClearingOptions::cbxSubFolders},
    {"Clearing directoryes", &ClearingOptions::cbxDir},
    {"Delete read only", &ClearingOptions::cbxReadOnly},
    {"Empty Recycled Bin", &ClearingOptions::cbxEmptyRecycled},
    {"Skip Marked", &ClearingOptions::cbxSkipMarked},
    {"Delete To Recycled", &ClearingOptions::cbxDeleteToRecycled},
};

// Each list has a section of its own, named after the member. These names, like the switch keys
// above, are what existing files hold, so a changed name makes older files read as empty lists or
// default switches.
constexpr std::pair<std::string_view, StringList ProgramState::*> kLists[] = {
    {"memExt", &ProgramState::memExt},
    {"memDir", &ProgramState::memDir},
    {"memDeleteFolders", &ProgramState::memDeleteFolders},
    {"memMark", &ProgramState::memMark},
};

std::string ItemKey(std::int32_t i) { return "Item[" + std::to_string(i) + "]"; }

}  // namespace

std::string SettingsPath(const std::string& programFolder) { return JoinPath(programFolder, "Mopwise.ini"); }

void LoadList(const ProfileFile& file, std::string_view section, StringList& list) {
  list.clear();
  // A malformed Count reads as 0 and a negative one leaves the loop unrun, so both give the empty
  // list; a Count of 250000 is cut to kMaxListItems. Item i is read as "Item[i]", and a missing
  // item reads as empty.
  const std::int32_t count = std::min(ReadProfileInteger(file, section, "Count", 0), kMaxListItems);
  for (std::int32_t i = 0; i < count; ++i) list.push_back(file.Read(section, ItemKey(i), ""));
}

void SaveList(ProfileFile& file, std::string_view section, const StringList& list) {
  file.Write(section, "Count", std::to_string(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    file.Write(section, ItemKey(static_cast<std::int32_t>(i)), list[i]);
  }
}

void LoadSettings(ProgramState& state, const std::string& path) {
  const ProfileFile file(path);
  for (const auto& [key, member] : kSwitches) state.options.*member = ReadProfileBool(file, kOptions, key, false);
  // ShowWarnings and MarkLength are only read here; SaveSettings writes neither, so their lines
  // stay as the user left them.
  state.options.ShowWarnings = ReadProfileBool(file, kOptions, "Show warning", true);
  state.language = ReadLanguageName(file);
  // Only the low byte is kept: 263 gives 7, and -1 gives 255.
  state.options.MarkLength = static_cast<std::uint8_t>(ReadProfileInteger(file, kOptions, "Length mark", 7) & 0xFF);
  for (const auto& [section, member] : kLists) LoadList(file, section, state.*member);
}

void SaveSettings(const ProgramState& state, const std::string& path) {
  // The existing file is read first, so the language, "Show warning", "Length mark" and any other
  // lines survive, because Write touches only the named entries.
  ProfileFile file(path);
  for (const auto& [key, member] : kSwitches) file.Write(kOptions, key, state.options.*member ? "1" : "0");
  for (const auto& [section, member] : kLists) SaveList(file, section, state.*member);
  file.Save();
}

std::string ReadLanguageName(const ProfileFile& settings) { return settings.Read(kOptions, kLanguage, "russian"); }

void SaveLanguageName(const std::string& name, const std::string& path) {
  WriteProfileString(path, kOptions, kLanguage, name);
}

}  // namespace mopwise

// The settings file Mopwise.ini beside the program: the six switches, the
// four lists, the language name, and two values only a person editing the
// file changes ("Show warning", "Length mark").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/paths.h"
#include "settings/profile_file.h"
#include "settings/program_state.h"

namespace mopwise {

// The most items a list section is read with, whatever its "Count" says, so
// that reading always ends.
inline constexpr std::int32_t kMaxListItems = 100000;

// `programFolder` + "/Mopwise.ini".
std::string SettingsPath(const std::string& programFolder = ProgramFolder());

// Fills the switches, ShowWarnings, the language name, MarkLength (the low
// eight bits of "Length mark") and the four lists from the file at `path`.
// Whatever is missing or malformed takes its default; never fails.
void LoadSettings(ProgramState& state, const std::string& path = SettingsPath());

// Writes the six switches ("1"/"0") and the four lists, then replaces the
// file once. Item entries past a list that became shorter stay in the file,
// unread. Throws WriteError, leaving the file as it was.
void SaveSettings(const ProgramState& state, const std::string& path = SettingsPath());

// The list of section `section`: "Count" items "Item[0]" ... (missing ones
// empty); a zero, negative or malformed count gives the empty list.
void LoadList(const ProfileFile& file, std::string_view section, StringList& list);

// Writes "Count" and every "Item[i]" of `list` into `section`.
void SaveList(ProfileFile& file, std::string_view section, const StringList& list);

// The language name stored in the settings file (default "russian").
std::string ReadLanguageName(const ProfileFile& settings);

// Writes the language name at once ("Language" in "Options").
void SaveLanguageName(const std::string& name, const std::string& path = SettingsPath());

}  // namespace mopwise

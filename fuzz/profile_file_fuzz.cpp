// The INI reader and writer on any text: no crash, and a plain value
// written under a plain key reads back unchanged, also after the text is
// parsed again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/errors.h"
#include "settings/profile_file.h"

namespace {

bool Plain(std::string_view s) {
  if (s.empty() || s.size() > 100) return false;
  for (const char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The input: text, then after a NUL the section, key and value to write.
  const std::size_t cut = input.find('\0');
  const std::string_view text = input.substr(0, cut);
  std::string_view rest = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
  const auto next = [&rest] {
    const std::size_t at = rest.find('\0');
    const std::string_view part = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return part;
  };
  const std::string_view section = next();
  const std::string_view key = next();
  const std::string_view value = next();

  mopwise::ProfileFile file = mopwise::ProfileFile::FromText("/nonexistent/fuzz.ini", text);
  (void)file.Read(section, key, "fallback");
  (void)file.Read("Options", "Language", "russian");
  try {
    file.Write(section, key, value);
  } catch (const mopwise::WriteError&) {
    return 0;  // a line break in the key or value is refused
  }
  const mopwise::ProfileFile again = mopwise::ProfileFile::FromText("/nonexistent/fuzz.ini", file.Text());
  if (Plain(section) && Plain(key) && Plain(value)) {
    if (file.Read(section, key, "") != value || again.Read(section, key, "") != value) std::abort();
  }
  return 0;
}

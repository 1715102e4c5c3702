// The wildcard matcher on any pattern and name: no crash, no hang (the
// matcher must stay polynomial), and the rules that hold for every name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/wildcard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  const std::string_view pattern = input.substr(0, cut);
  const std::string_view name = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
  const mopwise::WildcardPattern wildcard(pattern);
  const bool matches = wildcard.Matches(name);
  // A pattern holding "/" matches nothing; "*" matches everything else.
  if (matches && pattern.find('/') != std::string_view::npos) std::abort();
  if (!mopwise::WildcardPattern("*").Matches(name)) std::abort();
  // A name always matches itself when it holds no wildcard or "/".
  if (name.find_first_of("*?/") == std::string_view::npos && !mopwise::WildcardPattern(name).Matches(name)) {
    std::abort();
  }
  return 0;
}

// File-name wildcards.
#pragma once

#include <string_view>
#include <vector>

namespace mopwise {

// A pattern prepared once for matching many names. A whole `name` matches
// when: "*" stands for any run of characters (also none), "?" for exactly
// one character; letter case does not count in any script, and bytes that
// are not UTF-8 match only themselves. A pattern ending in ".*" also
// matches a name without a dot, so "*.*" matches every name. A pattern
// holding "/" matches nothing: it names no entry of the folder listed.
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);
  bool Matches(std::string_view name) const;

 private:
  bool m_never = false;     // the pattern holds "/"
  bool m_always = false;    // "*", "*.*" and the like take every name
  bool m_dotStar = false;   // ends in ".*"
  std::vector<char32_t> m_units;
};

inline bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  return WildcardPattern(pattern).Matches(name);
}

}  // namespace mopwise

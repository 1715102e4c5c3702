/*
 * Matches file names against a wildcard pattern that is case-folded into units once, at
 * construction. Patterns that can match nothing or everything are flagged then, so Matches skips
 * the unit walk for them.
 */
#include "engine/wildcard.h"

#include <algorithm>

#include "settings/text.h"

namespace mopwise {
namespace {

// Walks the name against the first patternEnd pattern units; on a mismatch it retries from the
// last star, letting that star absorb one more name unit. Example: name abc, pattern a*c: the star
// first takes nothing, c fails against b, the retry lets the star take b, then c matches.
bool MatchUnits(const std::vector<char32_t>& name, const std::vector<char32_t>& pattern,
                std::size_t patternEnd) {
  // Greedy match that backtracks only to the last "*" seen: never worse
  // than name length × pattern length.
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < patternEnd && pattern[p] == U'*') {
      starP = p++;
      starN = n;
    } else if (p < patternEnd && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < patternEnd && pattern[p] == U'*') ++p;
  return p == patternEnd;
}

}  // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) {
  m_never = pattern.find('/') != std::string_view::npos;
  m_units = FoldedUnits(pattern);
  const std::size_t n = m_units.size();
  m_dotStar = n >= 2 && m_units[n - 2] == U'.' && m_units[n - 1] == U'*';
  const auto stars = [&](std::size_t end) {
    return end > 0 && std::all_of(m_units.begin(), m_units.begin() + static_cast<std::ptrdiff_t>(end),
                                  [](char32_t u) { return u == U'*'; });
  };
  m_always = !m_never && (stars(n) || (m_dotStar && stars(n - 2)));
}

bool WildcardPattern::Matches(std::string_view name) const {
  if (m_never) return false;
  if (m_always) return true;
  const std::vector<char32_t> n = FoldedUnits(name);
  if (MatchUnits(n, m_units, m_units.size())) return true;
  // "name.*" also takes "name": the dot and what follows may be absent.
  return m_dotStar && name.find('.') == std::string_view::npos && MatchUnits(n, m_units, m_units.size() - 2);
}

}  // namespace mopwise

/*
 * Checks MatchesWildcard, which takes the name first and the pattern second, against a table of
 * pattern and name pairs and against one long name built to make backtracking costly.
 */
#include "engine/wildcard.h"

#include <gtest/gtest.h>

namespace mopwise {
namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// Lets gtest print a failing row as its pattern and name instead of the struct's raw bytes.
void PrintTo(const WildcardCase& c, std::ostream* os) { *os << '"' << c.pattern << "\" vs \"" << c.name << '"'; }

class Wildcard : public testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcard, MatchesTheWholeName) {
  const WildcardCase& c = GetParam();
  EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.pattern << " vs " << c.name;
}

// The rows expect case to be ignored, Cyrillic included; "?" to take one whole character; "*.*"
// and a trailing ".*" to also match names without a dot; bytes that are not valid UTF-8 to match
// only themselves; an empty pattern to match nothing; and a "/" in a pattern never to match a
// plain name.
INSTANTIATE_TEST_SUITE_P(
    Table, Wildcard,
    testing::Values(
        WildcardCase{"*.tmp", "a.tmp", true}, WildcardCase{"*.tmp", ".tmp", true},
        WildcardCase{"*.tmp", "a.tmp.bak", false}, WildcardCase{"*.tmp", "a.TMP", true},
        WildcardCase{"*.TMP", "a.tmp", true}, WildcardCase{"*.tmp", "atmp", false},
        WildcardCase{"?.txt", "a.txt", true}, WildcardCase{"?.txt", "ab.txt", false},
        WildcardCase{"?.txt", ".txt", false}, WildcardCase{"??", "ж1", true},  // one character, two bytes
        WildcardCase{"*.*", "noextension", true}, WildcardCase{"*.*", "a.b", true},
        WildcardCase{"*.*", ".", true}, WildcardCase{"*.*", "..", true}, WildcardCase{"*", "anything", true},
        WildcardCase{"report.*", "report", true}, WildcardCase{"report.*", "report.doc", true},
        WildcardCase{"report.*", "reports", false}, WildcardCase{"a*.*", "abc", true},
        WildcardCase{"~*.*", "~draft.doc", true}, WildcardCase{"~*.*", "draft.doc", false},
        WildcardCase{"*.ДОК", "отчёт.док", true}, WildcardCase{"*.tmp", "bad\xFF.tmp", true},
        WildcardCase{"bad\xFF*", "bad\xFF.tmp", true}, WildcardCase{"bad\xFE*", "bad\xFF.tmp", false},
        WildcardCase{"a*b*c", "a-b-b-c", true}, WildcardCase{"a*b*c", "a-b-b-", false},
        WildcardCase{"*a", "aaaa", true}, WildcardCase{"", "a", false},
        WildcardCase{"sub/*.tmp", "x.tmp", false}, WildcardCase{"*/*", "x", false},
        WildcardCase{"* *", "has blank", true}, WildcardCase{"-*", "-rf", true}));

// Eight stars against 4000 letters with no "b": retrying every split of the name for each star
// would take far too long, so this finishing quickly bounds the matcher's work.
TEST(WildcardLong, BacktrackingStaysCheap) {
  const std::string name(4000, 'a');
  EXPECT_FALSE(MatchesWildcard(name, "*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchesWildcard(name + "b", "*a*a*a*a*a*a*a*b"));
}

}  // namespace
}  // namespace mopwise

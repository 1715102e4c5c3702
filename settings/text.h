// Text helpers shared by the INI reader, the wildcard matcher and the
// language loader. Text is UTF-8; bytes that are not valid UTF-8 are kept
// and compared exactly, never rejected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mopwise {

// True when the whole text is well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Decodes text in code page 1251 (older language files) to UTF-8. The one
// byte the code page leaves undefined (0x98) becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view text);

// The text as a sequence of comparison units: each well-formed UTF-8 code
// point lower-cased with the C library's Unicode mapping, each byte that is
// not part of one as a unit of its own that equals only that same byte.
std::vector<char32_t> FoldedUnits(std::string_view text);

// The first `count` characters (code points; a stray byte counts as one).
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// Number of characters (code points; a stray byte counts as one).
std::size_t CharacterCount(std::string_view text);

}  // namespace mopwise

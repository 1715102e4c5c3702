#include "settings/text.h"

#include <cerrno>
#include <clocale>
#include <cwctype>
#include <iconv.h>
#include <locale.h>

namespace mopwise {
namespace {

// Bytes that are not valid UTF-8 become units above the Unicode range, so
// they never equal a real character.
constexpr char32_t kStrayByte = 0x80000000u;

// Length of the well-formed UTF-8 sequence at `pos`, 0 when there is none;
// `cp` receives the code point.
std::size_t DecodeAt(std::string_view s, std::size_t pos, char32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (pos + len > s.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

locale_t Utf8Locale() {
  // Made once and kept for the life of the process.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

char32_t Fold(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  const locale_t locale = Utf8Locale();
  if (locale == static_cast<locale_t>(0)) return cp;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), locale));
}

// Calls `unit(cp, length)` for each character of `s`; a stray byte comes
// as kStrayByte | byte with length 1.
template <typename F>
void ForEachCharacter(std::string_view s, F&& unit) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    char32_t cp = 0;
    std::size_t len = DecodeAt(s, pos, cp);
    if (len == 0) {
      cp = kStrayByte | static_cast<unsigned char>(s[pos]);
      len = 1;
    }
    if (!unit(cp, pos, len)) return;
    pos += len;
  }
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  bool valid = true;
  ForEachCharacter(text, [&](char32_t cp, std::size_t, std::size_t) {
    valid = (cp & kStrayByte) == 0;
    return valid;
  });
  return valid;
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // No converter on this system: keep the bytes as they are.
    return std::string(text);
  }
  std::string in(text);
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // The undefined byte of the code page: replace it and go on.
      out.append("\xEF\xBF\xBD");
      ++inPtr;
      --inLeft;
    }
  }
  iconv_close(cd);
  return out;
}

std::vector<char32_t> FoldedUnits(std::string_view text) {
  std::vector<char32_t> units;
  units.reserve(text.size());
  ForEachCharacter(text, [&](char32_t cp, std::size_t, std::size_t) {
    units.push_back((cp & kStrayByte) ? cp : Fold(cp));
    return true;
  });
  return units;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  std::size_t seen = 0;
  ForEachCharacter(text, [&](char32_t, std::size_t pos, std::size_t len) {
    if (seen == count) return false;
    ++seen;
    end = pos + len;
    return true;
  });
  return text.substr(0, end);
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  ForEachCharacter(text, [&](char32_t, std::size_t, std::size_t) {
    ++count;
    return true;
  });
  return count;
}

}  // namespace mopwise

/*
 * Keeps an INI file in memory as its original lines, each with its own line ending, grouped into
 * sections, plus case-folded indexes from section names to sections and from keys to body lines.
 * Parse fills both; Read looks values up through the indexes; Write rewrites or inserts one line
 * and keeps the indexes valid; Text joins the lines back, and Save writes that text to a temporary
 * file beside the target and renames it over the target.
 */
#include "settings/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "settings/errors.h"
#include "settings/text.h"

namespace mopwise {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Both indexes are keyed by this, so section and key lookups ignore letter case.
std::u32string FoldKey(std::string_view s) {
  const std::vector<char32_t> units = FoldedUnits(s);
  return std::u32string(units.begin(), units.end());
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

enum class LineKind { kOther, kSection, kEntry };

// Classifies a line; `name` gets the section name or the key, `value` the
// raw text after the first "=".
LineKind Classify(std::string_view line, std::string_view& name, std::string_view& value) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return LineKind::kOther;
  // A "[" line without "]" falls through and becomes an entry when it holds "=".
  if (t.front() == '[') {
    const auto close = t.find(']');
    if (close != std::string_view::npos) {
      name = Trim(t.substr(1, close - 1));
      return LineKind::kSection;
    }
  }
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return LineKind::kOther;
  name = Trim(t.substr(0, eq));
  value = t.substr(eq + 1);
  return LineKind::kEntry;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
  // O_NONBLOCK keeps open from waiting on a FIFO with no writer; the S_ISREG check then rejects it
  // like any other file that is not regular.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st{};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char buffer[65536];
  while (ok) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    // Zero is end of file; after a failure `out` may hold a partial read, which every caller
    // clears.
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return ok;
}

// Closes the descriptor and removes the temporary file unless released.
class TempFile {
 public:
  TempFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  // Runs when Save throws after the temporary file exists, so no temporary is left behind.
  ~TempFile() {
    if (m_fd >= 0) close(m_fd);
    if (!m_path.empty()) (void)unlink(m_path.c_str());
  }
  int fd() const { return m_fd; }
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return close(fd) == 0;
  }
  // After the rename the path names the real file, which must not be unlinked.
  void Release() { m_path.clear(); }

 private:
  int m_fd;
  std::string m_path;
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

ProfileFile::ProfileFile(std::string path) : m_path(std::move(path)) {
  std::string text;
  // A missing or unreadable file parses as empty: Read then gives fallbacks and Save creates the
  // file.
  if (!ReadWholeFile(m_path, text)) text.clear();
  Parse(text);
}

ProfileFile ProfileFile::FromText(std::string path, std::string_view text) {
  ProfileFile file;
  file.m_path = std::move(path);
  file.Parse(text);
  return file;
}

ProfileFile ProfileFile::LoadUtf8OrCp1251(std::string path) {
  std::string text;
  if (!ReadWholeFile(path, text)) text.clear();
  // The whole text is converted at once: one invalid sequence, such as a lone byte 0xC0, makes
  // every byte count as code page 1251, while pure ASCII is valid UTF-8 and stays as is.
  if (!IsValidUtf8(text)) text = Cp1251ToUtf8(text);
  return FromText(std::move(path), text);
}

void ProfileFile::Parse(std::string_view text) {
  m_sections.clear();
  m_sectionIndex.clear();
  // Section 0 has no header and holds the lines before the first header; its entries are never
  // indexed, so Read never finds them.
  m_sections.emplace_back();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    m_bom = "\xEF\xBB\xBF";  // written back unchanged by a save
    text.remove_prefix(3);
  }
  bool endKnown = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto nl = text.find('\n', pos);
    Line line;
    // A last line without a newline keeps an empty end, so Text reproduces the missing final
    // break.
    if (nl == std::string_view::npos) {
      line.text = std::string(text.substr(pos));
      pos = text.size();
    } else {
      line.text = std::string(text.substr(pos, nl - pos));
      line.end = "\n";
      pos = nl + 1;
      if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        line.end = "\r\n";
      }
      if (!endKnown) {
        // The first line's ending becomes the one Write uses for new lines.
        m_lineEnd = line.end;
        endKnown = true;
      }
    }
    std::string_view name, value;
    if (Classify(line.text, name, value) == LineKind::kSection) {
      Section section;
      section.name = std::string(name);
      section.header = std::move(line);
      // try_emplace keeps the first of two sections with the same folded name; later ones stay in
      // the text, but no lookup reaches them.
      m_sectionIndex.try_emplace(FoldKey(section.name), m_sections.size());
      m_sections.push_back(std::move(section));
    } else {
      Section& section = m_sections.back();
      section.body.push_back(std::move(line));
      if (section.header) IndexEntry(section, section.body.size() - 1);
    }
  }
}

void ProfileFile::IndexEntry(Section& section, std::size_t line) {
  std::string_view name, value;
  if (Classify(section.body[line].text, name, value) == LineKind::kEntry) {
    section.keys.try_emplace(FoldKey(name), line);
  }
}

const std::string& ProfileFile::LineEnd() const { return m_lineEnd; }

std::string ProfileFile::Read(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
  const auto s = m_sectionIndex.find(FoldKey(section));
  if (s == m_sectionIndex.end()) return std::string(fallback);
  const Section& sec = m_sections[s->second];
  const auto k = sec.keys.find(FoldKey(key));
  if (k == sec.keys.end()) return std::string(fallback);
  std::string_view name, value;
  Classify(sec.body[k->second].text, name, value);
  value = Trim(value);
  // Example: the line "Key = 'abc' " gives 'abc' after trimming and abc once the matching quotes
  // are dropped; a value that is a single quote character is kept.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(FirstCharacters(value, kMaxProfileValue));
}

void ProfileFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  // Checked before anything changes, so a refused write leaves the object as it was; a line break
  // would split the entry over two lines.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) throw WriteError(m_path);
  std::string entry;
  // Written as key=value with no spaces; an existing line is replaced whole, losing its former
  // spacing and its key's former letter case.
  entry.append(key).append("=").append(value);

  const auto s = m_sectionIndex.find(FoldKey(section));
  if (s != m_sectionIndex.end()) {
    Section& sec = m_sections[s->second];
    const auto k = sec.keys.find(FoldKey(key));
    if (k != sec.keys.end()) {
      sec.body[k->second].text = std::move(entry);
      return;
    }
    // After the section's last line that is not blank, so that blank lines
    // before the next section stay where they are. Only blank lines follow
    // the insertion point, so no indexed entry moves.
    std::size_t at = sec.body.size();
    while (at > 0 && Trim(sec.body[at - 1].text).empty()) --at;
    Line* before = at > 0 ? &sec.body[at - 1] : &*sec.header;
    // A line that ended the file without a newline gets one, so the new entry does not run onto
    // it.
    if (before->end.empty()) before->end = LineEnd();
    sec.body.insert(sec.body.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(entry), LineEnd()});
    sec.keys.try_emplace(FoldKey(key), at);
    return;
  }

  // A new section at the end of the file.
  Line* last = nullptr;
  // Finds the file's last line by walking back past sections that have no lines; the headerless
  // section 0 may have neither header nor body.
  for (auto it = m_sections.rbegin(); it != m_sections.rend() && !last; ++it) {
    if (!it->body.empty()) {
      last = &it->body.back();
    } else if (it->header) {
      last = &*it->header;
    }
  }
  if (last && last->end.empty()) last->end = LineEnd();
  Section sec;
  sec.name = std::string(section);
  sec.header = Line{"[" + std::string(section) + "]", LineEnd()};
  sec.body.push_back({std::move(entry), LineEnd()});
  sec.keys.try_emplace(FoldKey(key), 0);
  m_sectionIndex.try_emplace(FoldKey(section), m_sections.size());
  m_sections.push_back(std::move(sec));
}

std::string ProfileFile::Text() const {
  std::string text = m_bom;
  for (const Section& sec : m_sections) {
    // Text of a file that was parsed and not written since equals the text it was parsed from.
    if (sec.header) text.append(sec.header->text).append(sec.header->end);
    for (const Line& line : sec.body) text.append(line.text).append(line.end);
  }
  return text;
}

void ProfileFile::Save() const {
  // A write-protected file is refused, as the user who protected it means,
  // even where the rename below would be allowed (for root, or because the
  // folder is writable).
  struct stat st{};
  const bool exists = stat(m_path.c_str(), &st) == 0;
  if (exists && (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR) || access(m_path.c_str(), W_OK) != 0)) {
    throw WriteError(m_path);
  }

  const auto slash = m_path.rfind('/');
  // The temporary file goes into the target's folder, so the rename stays within one file system.
  // Example: "settings.ini" gives "./.settings.ini.XXXXXX" and "/a.ini" gives "//.a.ini.XXXXXX".
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : m_path.substr(0, slash));
  const std::string base = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
  std::string tempPath = folder + "/." + base + ".XXXXXX";
  // mkostemp replaces the six X with a unique suffix and creates the file for its owner only,
  // hence the fchmod below.
  const int fd = mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd < 0) throw WriteError(m_path);
  TempFile temp(fd, tempPath);

  // An existing file's permission bits are kept; a new file gets 0666 less the umask, as an
  // ordinary create would.
  const mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
  if (exists) (void)fchown(fd, st.st_uid, st.st_gid);  // best effort: keep the owner when root saves
  // fsync comes before the rename, so the name never points at unwritten data; close is checked
  // because it can report a failed write.
  if (fchmod(fd, mode) != 0 || !WriteAll(fd, Text()) || fsync(fd) != 0 || !temp.Close()) {
    throw WriteError(m_path);
  }
  if (rename(tempPath.c_str(), m_path.c_str()) != 0) throw WriteError(m_path);
  temp.Release();

  // Make the rename itself durable; a failure here leaves a correct file.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)fsync(dir);
    close(dir);
  }
}

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view fallback) {
  return ProfileFile(path).Read(section, key, fallback);
}

void WriteProfileString(const std::string& path, std::string_view section,
                        std::string_view key, std::string_view value) {
  // Reads, changes and saves the whole file; a failing Write, or a Save failing before its rename,
  // throws WriteError and leaves the file on disk as it was.
  ProfileFile file(path);
  file.Write(section, key, value);
  file.Save();
}

std::int32_t ParseProfileInteger(std::string_view text, std::int32_t fallback) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  // Leading blanks and one sign are allowed; trailing blanks are not, since a blank is no digit.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  int base = 10;
  // "$", "x" or "0x" after the sign selects hexadecimal: "$FF", "x10" and "0x10" give 255, 16 and
  // 16.
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Nothing after the sign or prefix, as in "" or "-", gives the fallback.
  if (i == text.size()) return fallback;

  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return fallback;
    }
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so value never exceeds 0xFFFFFFFF × 16 + 15 and cannot wrap.
    if (value > 0xFFFFFFFFull) return fallback;
  }

  if (base == 16) {
    // A 32-bit pattern; a sign negates it with wrap-around.
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    // Example: "-$1" gives the bits 0xFFFFFFFF, read as -1, and "$FFFFFFFF" is -1 as well.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  // "-2147483648" is accepted, while "2147483648" gives the fallback.
  if (signedValue < std::numeric_limits<std::int32_t>::min() ||
      signedValue > std::numeric_limits<std::int32_t>::max()) {
    return fallback;
  }
  return static_cast<std::int32_t>(signedValue);
}

std::int32_t ReadProfileInteger(const ProfileFile& file, std::string_view section,
                                std::string_view key, std::int32_t fallback) {
  return ParseProfileInteger(file.Read(section, key, ""), fallback);
}

bool ReadProfileBool(const ProfileFile& file, std::string_view section, std::string_view key,
                     bool fallback) {
  // Any nonzero number is true; text that is no number gives the fallback.
  return ReadProfileInteger(file, section, key, fallback ? 1 : 0) != 0;
}

}  // namespace mopwise

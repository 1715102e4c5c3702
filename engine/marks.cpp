#include "engine/marks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/errors.h"
#include "settings/profile_file.h"

namespace mopwise {
namespace {

constexpr std::uint8_t kEndByte = 0x1A;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The extension of a path: from the last "." that stands after the last
// "/" and the last ":", to the end; empty when there is none.
std::string Extension(const std::string& path) {
  const auto last = path.find_last_of(".:/");
  if (last == std::string::npos || path[last] != '.') return {};
  return path.substr(last);
}

// The value stored for `pattern` in the mark store at `path`, or "empty".
// The store is read again only when the file on disk has changed (device,
// inode, size or modification time), not for every candidate file.
std::string StoredMark(const std::string& path, const std::string& pattern) {
  struct Cache {
    std::string path;
    bool present = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    ProfileFile file = ProfileFile::FromText("", "");
  };
  static Cache cache;
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) return "empty";
  const bool same = cache.present && cache.path == path && cache.dev == st.st_dev && cache.ino == st.st_ino &&
                    cache.size == st.st_size && cache.mtime.tv_sec == st.st_mtim.tv_sec &&
                    cache.mtime.tv_nsec == st.st_mtim.tv_nsec;
  if (!same) {
    cache.file = ProfileFile(path);
    cache.path = path;
    cache.present = true;
    cache.dev = st.st_dev;
    cache.ino = st.st_ino;
    cache.size = st.st_size;
    cache.mtime = st.st_mtim;
  }
  return cache.file.Read("Main", pattern, "empty");
}

}  // namespace

bool MarkByteReader::Open(const std::string& path) {
  Close();
  m_path = path;
  m_pos = m_size = 0;
  m_ended = false;

  // Examined first, so that a pipe or a device is never opened.
  struct stat st{};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (m_fd < 0) return false;
  // Whatever replaced the file since it was examined is not read from.
  if (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Close();
    return false;
  }
  return true;
}

std::uint8_t MarkByteReader::NextByte() {
  if (m_ended) return kEndByte;
  if (m_pos == m_size) {
    ssize_t n;
    do {
      n = read(m_fd, m_buffer.data(), m_buffer.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw InOutError(m_path, std::strerror(errno));
    if (n == 0) {
      m_ended = true;
      return kEndByte;
    }
    m_pos = 0;
    m_size = static_cast<std::size_t>(n);
  }
  const std::uint8_t b = m_buffer[m_pos++];
  if (b == kEndByte) m_ended = true;
  return b;
}

void MarkByteReader::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
}

std::string MakeMark(const std::string& path, std::uint8_t markLength) {
  std::string line = "*" + Extension(path) + "=";
  MarkByteReader reader;
  if (!reader.Open(path)) return line;
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned i = 0; i < markLength; ++i) {
    const std::uint8_t b = reader.NextByte();
    line += '$';
    line += kHex[b >> 4];
    line += kHex[b & 0x0F];
  }
  return line;
}

MarkMatch MatchMark(FileSystem& fs, const std::string& path, const std::string& pattern,
                    const std::string& markStorePath, bool listedRegular) {
  // The store first: it tells how many bytes the comparison can need (none
  // without a mark), so that no more is read than is compared. The file is
  // opened in any case, since one that cannot be read is spared.
  const std::string value = StoredMark(markStorePath, pattern);
  const std::size_t needed = value == "empty" || value.size() <= 1 ? 0 : value.size() / 3 + 2;
  std::string bytes;
  if (!fs.ReadEntryStart(path, listedRegular, needed, bytes)) return kMarkUnreadable;

  std::size_t at = 0;
  bool ended = false;
  return CompareMarkValue(value, [&]() -> std::uint8_t {
    // From the end or the first 0x1A on, every byte reads as 0x1A.
    if (ended || at >= bytes.size()) {
      ended = true;
      return kEndByte;
    }
    const auto b = static_cast<std::uint8_t>(bytes[at++]);
    if (b == kEndByte) ended = true;
    return b;
  });
}

MarkMatch CompareMarkValue(const std::string& value, const std::function<std::uint8_t()>& nextByte) {
  if (value == "empty" || value.size() <= 1) return kMarkDiffers;
  MarkMatch result = kMarkDiffers;
  const std::size_t n = value.size() - 1;
  for (std::size_t i = 1; i <= n; ++i) {
    // Group i's digits stand at 3i-1 and 3i, counted from 1.
    const std::size_t at = 3 * i - 2;
    const std::string slice = at < value.size() ? value.substr(at, 2) : std::string();
    // The byte is read before the slice is tested, so a walk that ends at
    // the end of the value reads one byte more than it compares.
    const std::uint8_t b = nextByte();
    if (slice.empty()) break;
    int v = 0;
    for (const char c : slice) {
      const int d = HexDigit(c);
      if (d < 0) throw ConversionError("$" + slice);
      v = v * 16 + d;
    }
    if (v != b) {
      result = kMarkDiffers;
      break;
    }
    result = kMarkMatches;
  }
  return result;
}

}  // namespace mopwise

// The comparison of a stored mark value with a file's first bytes, on any
// value and any bytes: no crash; only ConversionError may be raised.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/errors.h"
#include "engine/marks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte tells how long the value is; the rest after it is the file.
  if (size == 0) return 0;
  const std::size_t valueSize = std::min<std::size_t>(data[0], size - 1);
  const std::string value(reinterpret_cast<const char*>(data + 1), valueSize);
  const std::uint8_t* file = data + 1 + valueSize;
  const std::size_t fileSize = size - 1 - valueSize;
  std::size_t at = 0;
  bool ended = false;
  const auto nextByte = [&]() -> std::uint8_t {
    if (ended || at >= fileSize) {
      ended = true;
      return 0x1A;
    }
    const std::uint8_t b = file[at++];
    if (b == 0x1A) ended = true;
    return b;
  };
  try {
    (void)mopwise::CompareMarkValue(value, nextByte);
  } catch (const mopwise::ConversionError&) {
  }
  return 0;
}

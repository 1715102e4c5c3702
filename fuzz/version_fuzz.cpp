// Version parsing on any text: no crash; only VersionFormatError may be
// raised.
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/errors.h"
#include "settings/uVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mopwise::TVersionInfo info;
  info.FileVersionText.assign(reinterpret_cast<const char*>(data), size);
  try {
    mopwise::ParseVersion(info);
  } catch (const mopwise::VersionFormatError&) {
  }
  return 0;
}

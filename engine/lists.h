// Walking the user's lists while they may change underneath.
#pragma once

#include <cstddef>
#include <string>

#include "engine/errors.h"
#include "settings/program_state.h"

namespace mopwise {

// Entry `index` of `list` as it stands now. A walk takes the count once
// when it begins and reads each entry afresh at each use, so an entry
// changed in place is used in its new form; a list that became shorter
// raises ListIndexError.
inline std::string ListEntry(const StringList& list, std::size_t index) {
  if (index >= list.size()) throw ListIndexError(index);
  return list[index];
}

}  // namespace mopwise

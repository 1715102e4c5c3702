// The temporary folder every test works under; HOME and the user data
// folder point into it before anything asks GIO, so that no test ever
// touches the real trash or the real home.
#pragma once

namespace mopwise::test {

// Creates the folder and points HOME, XDG_DATA_HOME into it; false when it
// cannot be made.
bool SetUpTestBase();
// Removes it with everything in it.
void TearDownTestBase();

}  // namespace mopwise::test

// The main of the engine and settings tests.
#include <gtest/gtest.h>

#include "tests/support/test_base.h"

int main(int argc, char** argv) {
  if (!mopwise::test::SetUpTestBase()) return 2;
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  mopwise::test::TearDownTestBase();
  return result;
}

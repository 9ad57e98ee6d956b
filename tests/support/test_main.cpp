#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/resources/paths.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Nothing a test does may reach the user's own data folder.
  testing_support::TempDir persistent;
  engine::Paths::SetPersistentDataPath(persistent.path());
  return RUN_ALL_TESTS();
}

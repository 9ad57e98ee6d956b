#include <gtest/gtest.h>

#include "platform/resources/paths.h"
#include "support/process_settings.h"
#include "support/temp_dir.h"

namespace {

// Puts the process-wide settings back before and after every test.
class ResetSettings : public ::testing::EmptyTestEventListener {
 public:
  explicit ResetSettings(testing_support::ProcessSettings settings) : settings_(std::move(settings)) {}
  void OnTestStart(const ::testing::TestInfo&) override { settings_.Restore(); }
  void OnTestEnd(const ::testing::TestInfo&) override { settings_.Restore(); }

 private:
  testing_support::ProcessSettings settings_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Nothing a test does may reach the user's own data folder.
  testing_support::TempDir persistent;
  engine::Paths::SetPersistentDataPath(persistent.path());
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetSettings(testing_support::ProcessSettings::Take()));
  return RUN_ALL_TESTS();
}

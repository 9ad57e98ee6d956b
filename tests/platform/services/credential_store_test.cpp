// The file of protected credentials: readable by its owner alone, replaced
// whole, and a damaged or too open file handled without losing the secret.

#include "platform/services/credentials/credential_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The tests share one path inside a temporary folder and build several stores on it in turn. A
// value read through a store built later must have come from the file, not from the earlier
// store's memory.
class CredentialStoreTest : public testing_support::EngineTest {
 protected:
  // Gives the permission bits alone, without the file type. A file that cannot be examined gives
  // 0, which can never equal the expected 0600.
  static unsigned Mode(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
  }
  testing_support::TempDir dir;
  fs::path file = dir.path() / "credentials.json";
};

TEST_F(CredentialStoreTest, ValuesLiveInAnOwnerOnlyFileAndSurviveANewStore) {
  const mode_t previous = ::umask(0);  // the widest umask: the file is still the owner's alone
  {
    services::FileCredentialStore store(file);
    EXPECT_EQ(store.Get("FaceBookToken"), std::nullopt);
    ASSERT_TRUE(store.Set("FaceBookToken", "secret-1"));
    ASSERT_TRUE(store.Set("Other", "x"));
    // The key is set twice, so the new store below must find the later value, not the first or
    // both.
    ASSERT_TRUE(store.Set("FaceBookToken", "secret-2"));
  }
  ::umask(previous);
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_FALSE(fs::exists(dir.path() / "credentials.json.tmp"));
  services::FileCredentialStore again(file);
  EXPECT_EQ(again.Get("FaceBookToken"), "secret-2");
  ASSERT_TRUE(again.Remove("Other"));
  // Yet another store reads the file, so the removal is checked on disk as well as in memory.
  EXPECT_EQ(services::FileCredentialStore(file).Get("Other"), std::nullopt);
  EXPECT_FALSE(log().Contains("secret"));
}

TEST_F(CredentialStoreTest, AFileOthersCouldReadIsNarrowedAndADamagedOneKeptAside) {
  { std::ofstream(file) << R"({"FaceBookToken":"secret-3"})"; }
  // Mode 0644 is set explicitly, whatever umask the test runs under.
  fs::permissions(file,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  services::FileCredentialStore open(file);
  EXPECT_EQ(open.Get("FaceBookToken"), "secret-3");
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_TRUE(log().Contains("narrowed"));

  { std::ofstream(file) << "{not json"; }
  // Writing through the stream truncates the existing file and keeps its mode, so this store meets
  // damaged text but no open permissions.
  services::FileCredentialStore damaged(file);
  EXPECT_EQ(damaged.Get("FaceBookToken"), std::nullopt);
  EXPECT_TRUE(fs::exists(dir.path() / "credentials.json.damaged"));
  ASSERT_TRUE(damaged.Set("FaceBookToken", "secret-4"));
  EXPECT_EQ(services::FileCredentialStore(file).Get("FaceBookToken"), "secret-4");
  EXPECT_FALSE(log().Contains("secret-"));
}

TEST_F(CredentialStoreTest, AStoreThatCannotWriteSaysSoAndKeepsItsValues) {
  services::FileCredentialStore store(file);
  ASSERT_TRUE(store.Set("FaceBookToken", "secret-5"));
  // A folder that bears the temporary file's name cannot be opened for writing, so the next Set
  // fails before the real file is replaced.
  fs::create_directories(dir.path() / "credentials.json.tmp");  // the temporary file cannot be made
  EXPECT_FALSE(store.Set("FaceBookToken", "secret-6"));
  // The refused value must show neither in the store's memory nor in the file, so both are read.
  EXPECT_EQ(store.Get("FaceBookToken"), "secret-5");
  EXPECT_EQ(services::FileCredentialStore(file).Get("FaceBookToken"), "secret-5");
  EXPECT_TRUE(log().Contains("cannot be written"));
  EXPECT_FALSE(log().Contains("secret-"));
}

}  // namespace

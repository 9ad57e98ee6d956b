/*
 * Checks which addresses may be handed to the desktop's opener and what the log may tell about
 * them. The first test goes through the filter and the shortened log text by table. The second
 * puts a small shell script in the opener's place, so the exact argument the program receives can
 * be read back from a file.
 */
#include "platform/services/url_opener/url_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace url_opener_test {

TEST(UrlOpenerTest, OnlyHttpsAndMailLinksAreOpenedAndMailsAreLoggedWithoutTheirText) {
  struct Case {
    std::string url;
    bool openable;
    std::string logged;
  };
  // The scheme is compared without regard to case, but the log keeps the address as written. A
  // mail link is logged up to its "?", which drops the subject and body. A line break anywhere
  // refuses the address, even after a valid https start.
  const Case cases[] = {
      {"https://store.invalid/apps/details?id=game", true, "https://store.invalid/apps/details?id=game"},
      {"HTTPS://store.invalid/", true, "HTTPS://store.invalid/"},
      {"mailto:help@x.invalid?subject=Hi&body=DeviceID%20abc", true, "mailto:help@x.invalid"},
      {"http://store.invalid/", false, ""},
      {"file:///etc/passwd", false, ""},
      {"--help", false, ""},
      {"", false, ""},
      {"https://a.invalid/\nmailto:x", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(services::IsOpenableUrl(c.url), c.openable);
    if (c.openable) {
      EXPECT_EQ(services::UrlForLog(c.url), c.logged);
    }
  }
}

TEST(UrlOpenerTest, DesktopOpenerRunsTheProgramWithTheAddressOrLogsIt) {
  testing_support::TempDir dir;
  const std::filesystem::path out = dir.path() / "opened.txt";
  // The script writes to a ".part" file and then renames it, so the awaited file never appears
  // half written. printf adds no newline, which lets the text be compared exactly.
  const std::filesystem::path script =
      dir.Write("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + out.string() + ".part' && mv '" + out.string() +
                                ".part' '" + out.string() + "'\n");
  // The script needs its execute bit before it can be run as a program.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string link = "mailto:help@x.invalid?subject=Feedback%20Game&body=%5BDeviceID%5D%3A%20dev-1";

  engine::LogCapture log;
  services::DesktopUrlOpener(script).OpenURL(link);
  // The program runs on its own, so its result is polled for at most 200 times 25 ms, or 5
  // seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::ifstream in(out);
  std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(opened, link);

  services::DesktopUrlOpener(dir.path() / "absent").OpenURL(link);
  // The scheme is checked even when a working opener is present.
  services::DesktopUrlOpener(script).OpenURL("file:///etc/passwd");
  EXPECT_TRUE(log.Contains("no desktop opener; the address is mailto:help@x.invalid"));
  EXPECT_TRUE(log.Contains("refused"));
  // "dev-1" stands in the mail's body, so finding it in the log would mean the body had leaked.
  EXPECT_FALSE(log.Contains("dev-1"));
}

}  // namespace url_opener_test

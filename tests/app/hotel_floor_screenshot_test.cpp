// Hotel 2's floor in play, as the window draws it: installed from its
// download, played a while by the scripted player, drawn by the software
// renderer and kept as an artefact for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "platform/resources/paths.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/sdl_fixture.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/ui/draw_list.h"
#include "support/engine_fixture.h"
#include "support/hotel_download.h"
#include "support/level_bot.h"
#include "support/level_driver.h"
#include "support/temp_dir.h"

namespace hotel_floor_screenshot_test {

// One picture to take: the level to enter and the file name to save it under.
struct Shot {
  int level;
  const char* file;
};

class HotelFloorScreenshot : public testing_support::EngineTest, public testing::WithParamInterface<Shot> {
 protected:
  // The members are built before this body runs, so the temporary folder exists by now. The path
  // has to be set before the test installs the hotel, or the game would look for it elsewhere.
  HotelFloorScreenshot() { engine::Paths::SetPersistentDataPath(data_.path()); }

  testing_support::TempDir data_;
  engine::sdl::SdlRuntime runtime_{engine::sdl::SdlRuntime::Options{false, ""}};
  engine::sdl::OffscreenFrame frame_{540, 960};
};

TEST_P(HotelFloorScreenshot, ShowsTheFloorWithItsGuestsAndStaffAtWork) {
  // An empty text stands for success; any other text appears in the failure message.
  ASSERT_EQ(testing_support::InstallHotelDownload(2, data_.path()), "");
  testing_support::LevelDriver play(driver(), 2);
  ASSERT_TRUE(play.Enter(GetParam().level));
  testing_support::LevelBot bot(play);
  // Play has to come before the draw list is built, because the list holds what is on screen at
  // that moment.
  bot.PlayFor(25);
  const std::vector<engine::DrawItem> items = engine::DrawList::Build();
  // One item with exactly this name is enough, and case matters. This proves that the item is
  // drawn, not that it looks right.
  for (const char* name : {"counter", "tea", "taxi", "Water"})
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const engine::DrawItem& i) { return i.name == name; }))
        << name;
  frame_.Render(items, eng().screenWidth(), eng().screenHeight());
  // The picture is not compared with a reference, so its path is printed for whoever wants to open
  // it.
  const std::filesystem::path png = sdl_test::ArtefactPath(GetParam().file);
  frame_.SavePng(png);
  std::cout << "screenshot: " << png.string() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Hotel2, HotelFloorScreenshot,
                         testing::Values(Shot{1, "level_hotel2.png"}, Shot{3, "level_hotel2_cake_shop.png"}),
                         [](const testing::TestParamInfo<Shot>& info) {
                           // The level gives the case its name, such as Level3. Names must be
                           // unique within the suite, so a second shot of the same level would
                           // need a different suffix.
                           return "Level" + std::to_string(info.param.level);
                         });

}  // namespace hotel_floor_screenshot_test

/*
 * Writes atlas descriptions and a picture into a temporary resources folder and checks what a
 * lookup by name gives. The fixture points the process-wide resources path at that folder before a
 * test body runs and puts the old path back afterwards. One test follows a sprite to its texture
 * and border; the other feeds unusable atlases to LoadResourceAtlas and counts the logged errors.
 */
#include "platform/graphics/resource_atlas.h"

#include <gtest/gtest.h>

#include "platform/graphics/image_encoder.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/json/json.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

class ResourceAtlasTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    saved_ = engine::Paths::ResourcesPath();
    engine::Paths::SetResourcesPath(dir_.path());
    engine::Texture sheet;
    sheet.width = 4;
    sheet.height = 2;
    // 4 x 2 pixels of four bytes, 32 in all, share one value, so reading back any single byte is
    // enough to recognise the picture.
    sheet.pixels.assign(4 * 2 * 4, 200);
    const std::vector<uint8_t> png = engine::EncodePng(sheet);
    dir_.Write("Atlases/start.png", std::string(png.begin(), png.end()));
    dir_.Write("Atlases/start.json", R"({"texture": "start.png", "sprites": [
      {"name": "bg", "rect": [0, 0, 4, 2], "border": [1, 0, 1, 0]}]})");
  }
  void TearDown() override {
    // The base class finishes while the path still names the test folder; the saved path comes
    // back last, before dir_ is destroyed as a member.
    EngineTest::TearDown();
    engine::Paths::SetResourcesPath(saved_);
  }
  testing_support::TempDir dir_;
  std::filesystem::path saved_;
};

// Templates read before the archive table find the atlases of the
// resources by name, with their pictures.
TEST_F(ResourceAtlasTest, AnAtlasOfTheResourcesIsFoundByName) {
  auto sprite = engine::SpriteAtlases::FindSprite("start", "bg");
  ASSERT_TRUE(sprite);
  ASSERT_TRUE(sprite->texture);
  EXPECT_EQ(sprite->texture->width, 4);
  EXPECT_EQ(sprite->texture->pixels[0], 200);
  EXPECT_EQ(sprite->border, (engine::Vector4{1, 0, 1, 0}));
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(ResourceAtlasTest, MissingOrBrokenAtlasesGiveNothing) {
  const struct {
    const char* name;
    const char* atlas;
    const char* description;  // written as the atlas's file; nothing: none written
    // A name that leads to no atlas is quiet, while a description that exists but cannot be used
    // logs one error. In the last row the borders 2 and 1 add up to 3, more than the sprite's
    // width of 2.
    bool logged;
  } cases[] = {
      {"no such atlas", "none", nullptr, false},
      {"a name with a path", "../start", nullptr, false},
      {"a texture that is missing", "lost", R"({"texture": "lost.png", "sprites": []})", true},
      {"a texture path going up", "up", R"({"texture": "../up.png", "sprites": []})", true},
      {"a description that is no JSON", "bad", "{", true},
      {"a border outside its sprite", "wide",
       R"({"sprites": [{"name": "a", "rect": [0, 0, 2, 2], "border": [2, 0, 1, 0]}]})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row, so the count below belongs to this row alone.
    log().Clear();
    if (c.description) dir_.Write(std::string("Atlases/") + c.atlas + ".json", c.description);
    EXPECT_FALSE(engine::LoadResourceAtlas(c.atlas));
    EXPECT_EQ(log().Errors().size(), c.logged ? 1u : 0u);
  }
}

}  // namespace

/*
 * Checks that the renderer's two caches give back what they already hold and let go of what is no
 * longer used. Both belong to an offscreen frame's renderer and age by `EndFrame`, which the tests
 * call themselves in place of drawing. Labels go after a number of unused frames, textures once
 * their source is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/sdl_runtime.h"

namespace {

class CachesTest : public ::testing::Test {
 protected:
  // Declared before the frame, so SDL is started before the frame needs it and shut down after the
  // frame is destroyed.
  engine::sdl::SdlRuntime runtime_{engine::sdl::SdlRuntime::Options{false, ""}};
  engine::sdl::OffscreenFrame frame_{64, 64};
};

TEST_F(CachesTest, LabelsAreKeptWhileDrawnAndFontsOfAGrowingLabelDoNotPileUp) {
  engine::sdl::TextCache& texts = frame_.renderer().texts();
  const auto* first = texts.Get("Coins", 20, 0, engine::sdl::TextAlign::Left);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(texts.Get("Coins", 20, 0, engine::sdl::TextAlign::Left), first) << "the same label is rendered once";
  EXPECT_NE(texts.Get("Coins", 20, 0, engine::sdl::TextAlign::Center), first) << "alignment is part of the label";
  EXPECT_EQ(texts.Get("", 20, 0, engine::sdl::TextAlign::Left), nullptr);

  // A label scaled up over 40 frames: one size a frame.
  for (int size = 10; size < 50; ++size) {
    ASSERT_NE(texts.Get("Coins", size, 0, engine::sdl::TextAlign::Left), nullptr) << size;
    texts.EndFrame(5);
  }
  EXPECT_LE(texts.openFontCount(), 16u);
  EXPECT_LE(texts.size(), 7u) << "labels unused for 5 frames are gone";
  for (int i = 0; i < 10; ++i) texts.EndFrame(5);
  EXPECT_EQ(texts.size(), 0u);
}

TEST_F(CachesTest, ATextureIsUploadedOnceAndDroppedWithItsSource) {
  engine::sdl::TextureCache& textures = frame_.renderer().textures();
  auto texture = std::make_shared<engine::Texture>();
  texture->name = "t";
  texture->width = texture->height = 2;
  texture->pixels.assign(16, 255);
  auto first = textures.Get(texture);
  ASSERT_NE(first.texture, nullptr);
  EXPECT_TRUE(first.opaque);
  EXPECT_EQ(textures.Get(texture).texture, first.texture);
  textures.EndFrame();
  EXPECT_EQ(textures.size(), 1u);
  // This was the last owner outside the cache, so the entry can only go if the cache does not keep
  // the texture alive itself.
  texture.reset();
  textures.EndFrame();
  EXPECT_EQ(textures.size(), 0u) << "gone with the engine's texture";

  auto translucent = std::make_shared<engine::Texture>(engine::Texture{"u", 1, 1, {255, 255, 255, 128}});
  EXPECT_FALSE(textures.Get(translucent).opaque);
}

}  // namespace

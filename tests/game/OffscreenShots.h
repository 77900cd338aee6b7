// What the off-screen render tests share: the 540 x 960 window opened through the OpenGL backend,
// and the pictures read from it, kept as PNGs to look at.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ImageCodec.h"
#include "engine/render/gl/GlWindow.h"

namespace game::testing {

// The window opened off-screen (SDL_VIDEODRIVER=offscreen unless set otherwise).
inline ::testing::AssertionResult OpenOffscreen(engine::GlWindow& window, int width = 540, int height = 960) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  if (window.Open(options)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no OpenGL 3.3 off-screen (EGL) context";
}

inline void KeepPng(const engine::Texture2D& shot, const std::filesystem::path& file) {
  auto png = engine::EncodePng(shot);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
}

// The picture of the current frame, kept as <name>.png under DESSERT_SCREENS_DIR when that is set.
inline engine::Texture2D ReadShot(engine::GlWindow& window, const std::string& name) {
  engine::Texture2D shot(1, 1);
  EXPECT_TRUE(window.ReadScreen(shot));
  if (const char* dir = std::getenv("DESSERT_SCREENS_DIR")) KeepPng(shot, std::filesystem::path(dir) / (name + ".png"));
  return shot;
}

}  // namespace game::testing

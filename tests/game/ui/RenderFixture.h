// Off-screen renders of the real "Level" scene through the OpenGL backend: a window of 540 x 960
// pixels, the frames it draws, its pictures (kept under DESSERT_SCREENS_DIR as PNGs when that is
// set) and the ink a text leaves where it stands.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/services/Services.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Prefs.h"
#include "engine/store/Random.h"
#include "engine/ui/UI.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SNPCore.h"
#include "game/ui/UIController.h"
#include "tests/game/OffscreenShots.h"
#include "tests/game/StoredProgress.h"

namespace game::testing {

constexpr int kW = 540, kH = 960;

// Share of the pixels in the rect whose colour differs from the rect's most common background:
// how much ink a text put down.
inline float Ink(const engine::Texture2D& img, const engine::Rect& r, const engine::Color& ink,
                 float tolerance = 0.3f) {
  int hits = 0, total = 0;
  for (int y = std::max(0, int(r.y)); y < std::min(img.height(), int(r.y + r.height)); ++y)
    for (int x = std::max(0, int(r.x)); x < std::min(img.width(), int(r.x + r.width)); ++x) {
      engine::Color p = img.GetPixel(x, y);
      ++total;
      if (std::abs(p.r - ink.r) < tolerance && std::abs(p.g - ink.g) < tolerance && std::abs(p.b - ink.b) < tolerance)
        ++hits;
    }
  return total ? float(hits) / float(total) : 0;
}

// The stored progress of a player in the middle of day 2 with three levels done, the shop open.
inline void ThreeLevelsDone() {
  MidDayTwo();
  engine::Prefs::SetInt("NShopUnlocked", 1);
  engine::Prefs::SetInt("NCashCount", 480);
}

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::DataPaths::SetGameDataDir(DESSERT_DATA_DIR);
    engine::services::ResetForTests();
    SNPCore::Shutdown();
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(3);
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    eng = std::make_unique<engine::Engine>();
    ASSERT_TRUE(OpenOffscreen(window, kW, kH));
  }
  void TearDown() override {
    engine::Application::SetSystemLanguage("");
    window.Close();
    eng.reset();
    SNPCore::Shutdown();
    engine::services::ResetForTests();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) window.Frame(1.0f / 60);
  }

  // Boot, then the "Level" scene with the customer's menus open.
  bool BootToLevel() {
    engine::SceneManager::LoadScene("Boot");
    for (int i = 0; i < 600; ++i) {
      engine::Scene* s = engine::SceneManager::GetActiveScene();
      if (s && s->name() == "Level" && UIController::Instance()) break;
      Frames(1);
    }
    Frames(90);  // the fade-in is over
    return UIController::Instance() != nullptr;
  }

  // The picture of the current frame, kept under DESSERT_SCREENS_DIR when set.
  engine::Texture2D Shot(const std::string& name) { return ReadShot(window, name); }

  // Each text is laid out without missing glyphs and leaves ink in its own block.
  static void ExpectInk(const engine::Texture2D& img, engine::Text* text, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->gameObject()->activeInHierarchy());
    const engine::TextLayout& l = text->layout();
    EXPECT_EQ(l.missingGlyphs, 0) << text->text;
    engine::Vec3 lo = text->transform()->TransformPoint(engine::Vec3(l.origin, 0));
    engine::Vec3 hi = text->transform()->TransformPoint(engine::Vec3(l.origin + l.size, 0));
    float ink = Ink(img, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, text->color);
    EXPECT_GT(ink, 0.08f) << text->text;
    EXPECT_LT(ink, 0.8f) << text->text;
  }

  std::unique_ptr<engine::Engine> eng;
  engine::GlWindow window;
};

inline engine::Text* TextOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->GetComponentInChildren<engine::Text>() : nullptr;
}

}  // namespace game::testing

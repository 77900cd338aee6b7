// Renders a small interface through the OpenGL backend off-screen, saves it as a PNG and checks
// the saved pixels: the filled bar, the button and texts in three scripts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Core.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/ui/UI.h"

namespace engine::test {
namespace {

constexpr int kW = 360, kH = 640;  // a third of the reference resolution

// Share of the pixels in the rect (screen pixels, bottom-left origin) that are close to `c`.
float Coverage(const Texture2D& img, const Rect& r, const Color& c, float tolerance = 0.25f) {
  int hits = 0, total = 0;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) {
      Color p = img.GetPixel(x, y);
      ++total;
      if (std::abs(p.r - c.r) < tolerance && std::abs(p.g - c.g) < tolerance && std::abs(p.b - c.b) < tolerance) ++hits;
    }
  return total ? float(hits) / total : 0;
}

TEST(UiGlTest, AScreenOfImagesButtonAndTextsRendersToAPng) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine eng;
  GlWindow window;
  WindowOptions options;
  options.width = kW;
  options.height = kH;
  ASSERT_TRUE(window.Open(options)) << "no OpenGL 3.3 off-screen (EGL) context";

  GameObject* canvas = UI::NewCanvas("Canvas");
  Transform* root = canvas->transform();
  Image* back = UI::NewImage("Back", root, Colors::Black, {0, 0}, {0, 0});
  back->rectTransform()->Stretch();
  Image* track = UI::NewImage("Track", root, Colors::Blue, {0, 600}, {900, 90});
  Image* bar = UI::NewImage("Bar", track->transform(), Colors::Red, {0, 0}, {0, 0});
  bar->rectTransform()->Stretch();
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0.25f);
  Button* button = UI::NewButton("Button", root, "", {0, 300}, {450, 150}, Colors::Green);
  struct Line {
    const char* text;
    float y;
  };
  const Line lines[] = {{"Sound: ON", 0}, {"Звук включён", -300}, {"サウンドオン", -600}};
  std::vector<Text*> texts;
  for (const Line& l : lines) {
    Text* t = UI::NewText("Text", root, l.text, 110, {0, l.y}, {960, 160});
    t->color = Colors::White;
    texts.push_back(t);
  }
  for (int i = 0; i < 3; ++i) window.Frame(1.0f / 60);

  Texture2D shot(1, 1);
  ASSERT_TRUE(window.ReadScreen(shot));
  ASSERT_EQ(shot.width(), kW);
  auto png = EncodePng(shot);
  ASSERT_FALSE(png.empty());
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("dessert_ui_gl_test_" + std::to_string(getpid()) + ".png");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
  auto img = LoadTexture(file.string());
  ASSERT_TRUE(img);
  ASSERT_EQ(img->height(), kH);

  // The bar: the filled quarter red, the rest of the track blue.
  Rect t = track->rectTransform()->WorldRect();
  EXPECT_GT(Coverage(*img, {t.x + 4, t.y + 4, t.width * 0.25f - 8, t.height - 8}, Colors::Red), 0.95f);
  EXPECT_GT(Coverage(*img, {t.x + t.width * 0.25f + 4, t.y + 4, t.width * 0.75f - 8, t.height - 8}, Colors::Blue),
            0.95f);
  // The button, untouched, is its own colour.
  EXPECT_GT(Coverage(*img, button->GetComponent<RectTransform>()->WorldRect(), Colors::Green), 0.95f);
  // Each text puts white ink into its block: neither nothing nor a filled box.
  for (Text* text : texts) {
    SCOPED_TRACE(text->text);
    const TextLayout& l = text->layout();
    EXPECT_EQ(l.missingGlyphs, 0);
    Vec3 lo = text->transform()->TransformPoint(Vec3(l.origin, 0));
    Vec3 hi = text->transform()->TransformPoint(Vec3(l.origin + l.size, 0));
    float white = Coverage(*img, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, Colors::White, 0.35f);
    EXPECT_GT(white, 0.12f);
    EXPECT_LT(white, 0.7f);
  }
  // Between the texts (from -90 to -210 units below the centre) the screen is black.
  EXPECT_GT(Coverage(*img, {0, kH / 2 - 70.0f, kW, 40}, Colors::Black), 0.99f);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::test

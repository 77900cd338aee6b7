/*
 * Checks that textures survive encoding and decoding as PNG and JPEG, that unusable input yields
 * null and a logged error, and that generated patterns have the right pixels and repeat without a
 * seam. Most codec tests build a small texture, encode it to bytes, decode those and compare
 * pixels. PNG must match exactly, while JPEG only has to come close and loses its alpha. Row 0 is
 * the bottom row throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/TexturePatterns.h"

using namespace engine;

namespace {

// The red block sits in one corner only, so a flipped or mirrored picture would show. Alpha
// alternates between 0.25 in even columns and 1 in odd ones outside it.
std::shared_ptr<Texture2D> Sample() {
  // Red bottom-left quarter, otherwise a gradient with varying alpha.
  return Texture2D::Create(16, 8, [](int x, int y) {
    if (x < 8 && y < 4) return Color(1, 0, 0, 1);
    return Color(x / 15.0f, y / 7.0f, 0.5f, 0.25f + 0.75f * (x % 2));
  });
}

}  // namespace

TEST(ImageCodec, PngRoundTripIsExactAndKeepsOrientation) {
  auto t = Sample();
  auto png = EncodePng(*t);
  ASSERT_GT(png.size(), 8u);
  // The PNG signature is eight bytes long and has the letters PNG from its second byte on.
  EXPECT_EQ(png[1], 'P');
  auto back = DecodeImage(png);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width(), 16);
  ASSERT_EQ(back->height(), 8);
  EXPECT_EQ(back->pixels(), t->pixels());
  EXPECT_EQ(back->GetPixel(0, 0), Color(1, 0, 0, 1)) << "bottom row stays the bottom row";
}

// Glyph atlases are alpha textures: a quarter of the memory, drawn and saved as white ink.
TEST(ImageCodec, AnAlphaTextureIsOneBytePerPixelAndReadsAsWhite) {
  Texture2D t(4, 2, TextureFormat::Alpha8, Color(0.2f, 0.4f, 0.6f, 0.5f));
  ASSERT_EQ(t.pixels().size(), 8u);
  // An alpha of 0.5 is 127.5 in a byte and is stored as 128, hence 128/255 rather than 0.5.
  EXPECT_EQ(t.GetPixel(3, 1), Color(1, 1, 1, 128 / 255.0f)) << "only the fill's alpha is kept";
  t.SetPixel(1, 0, Colors::Black);
  // Opaque black keeps just its alpha of 1, so it reads back as white.
  EXPECT_EQ(t.pixels()[1], 255);
  auto back = DecodeImage(EncodePng(t));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetPixel(1, 0), Colors::White);
  EXPECT_EQ(back->GetPixel(0, 1), Color(1, 1, 1, 128 / 255.0f));
  t.Resize(3, 3);
  EXPECT_EQ(t.pixels().size(), 9u);
  EXPECT_EQ(t.format(), TextureFormat::Alpha8);
}

TEST(ImageCodec, JpegIsBaselineRgbAndClose) {
  auto t = Texture2D::Create(32, 32, [](int x, int y) { return Color(x / 31.0f, y / 31.0f, 0.3f, 0.5f); });
  auto jpg = EncodeJpeg(*t, 95);
  ASSERT_GT(jpg.size(), 4u);
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
  // A baseline (SOF0) frame with three components.
  bool sof0 = false;
  // Starts after the two-byte start marker. In a frame header the marker takes 2 bytes, the length
  // 2, the precision 1, and height and width 2 each, which puts the component count at offset 9;
  // the loop bound keeps that read inside the data.
  for (size_t i = 2; i + 9 < jpg.size(); ++i)
    if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {
      sof0 = jpg[i + 9] == 3;
      break;
    }
  EXPECT_TRUE(sof0);
  auto back = DecodeImage(jpg);
  ASSERT_TRUE(back);
  for (auto [x, y] : {std::pair{2, 2}, std::pair{29, 5}, std::pair{16, 28}}) {
    Color a = t->GetPixel(x, y), b = back->GetPixel(x, y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c], b[c], 0.06f) << x << "," << y;
    EXPECT_EQ(b.a, 1) << "JPEG has no alpha";
  }
  EXPECT_FALSE(EncodeJpeg(*t, 500).empty()) << "quality is clamped";
}

TEST(ImageCodec, BadDataAndMissingFilesAreLoggedErrors) {
  LogCapture log;
  EXPECT_EQ(DecodeImage({1, 2, 3, 4}, "junk"), nullptr);
  EXPECT_EQ(DecodeImage({}, "nothing"), nullptr);
  auto png = EncodePng(*Sample());
  // Half the file still has a valid signature, so this fails later in decoding than the junk bytes
  // do.
  png.resize(png.size() / 2);
  EXPECT_EQ(DecodeImage(png, "cut"), nullptr);
  EXPECT_EQ(LoadTexture("/nonexistent/dir/x.png"), nullptr);
  // One error for each of the four failed calls above.
  EXPECT_EQ(log.Errors(), 4);

  auto path = std::filesystem::temp_directory_path() / "render_image_test.png";
  auto bytes = EncodePng(*Sample());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  auto loaded = LoadTexture(path.string());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetPixel(1, 1), Color(1, 0, 0, 1));
  std::filesystem::remove(path);
}

TEST(TexturePatterns, RingCheckerAndDot) {
  auto ring = TexturePatterns::Ring(64, 0.5f, 0.9f, Colors::Red);
  EXPECT_EQ(ring->GetPixel(32, 32).a, 0) << "clear inside";
  // 22 pixels from the middle of a half-width of 32 is about 0.69, between the 0.5 and 0.9 passed
  // in; the corner, at about 1.41, is beyond both.
  EXPECT_EQ(ring->GetPixel(32, 32 + 22), Color(1, 0, 0, 1)) << "solid on the ring";
  EXPECT_EQ(ring->GetPixel(0, 0).a, 0) << "clear outside";
  auto check = TexturePatterns::Checker(8, 2, Colors::White, Colors::Black);
  EXPECT_EQ(check->GetPixel(0, 0), Colors::White);
  // Two cells across 8 pixels are 4 wide each, so x = 5 is in the second cell; moving up to y = 5
  // flips the colour back.
  EXPECT_EQ(check->GetPixel(5, 0), Colors::Black);
  EXPECT_EQ(check->GetPixel(5, 5), Colors::White);
  auto dot = TexturePatterns::SoftDot(32);
  EXPECT_GT(dot->GetPixel(16, 16).a, 0.9f);
  EXPECT_EQ(dot->GetPixel(0, 0).a, 0);
  // A flat height gives the flat normal; a slope in u tilts x against it.
  auto flat = TexturePatterns::NormalMap(8, [](float, float) { return 0.0f; });
  EXPECT_NEAR(flat->GetPixel(3, 3).b, 1, 1e-6f);
  auto slope = TexturePatterns::NormalMap(8, [](float u, float) { return u; });
  // A normal's x is stored as x * 0.5 + 0.5, so 0.5 means no tilt and less than 0.45 means x below
  // -0.1.
  EXPECT_LT(slope->GetPixel(3, 3).r, 0.45f);
}

// The set's painted surfaces tile over walls and floors: the step from the last column to the
// first (and the last row to the first) must look like a step between neighbours (within the
// tiles' own shade variation), or every repeat shows a seam.
TEST(TexturePatterns, PaintedSurfacesRepeatWithoutASeam) {
  for (float v : {0.0f, 0.3f, 0.77f}) {
    // Coordinates 0 and 1 are the same edge once the tile repeats, so the noise has to agree
    // there.
    EXPECT_NEAR(TexturePatterns::TileNoise(0, v, 8, 3), TexturePatterns::TileNoise(1, v, 8, 3), 1e-5f);
    EXPECT_NEAR(TexturePatterns::TileNoise(v, 0, 5, 1), TexturePatterns::TileNoise(v, 1, 5, 1), 1e-5f);
  }
  struct Case {
    const char* name;
    std::shared_ptr<Texture2D> texture;
  };
  const Case cases[] = {
      {"planks", TexturePatterns::WoodPlanks(64, 4, {0.9f, 0.7f, 0.5f, 1}, {0.5f, 0.3f, 0.2f, 1})},
      {"tiles", TexturePatterns::Tiles(64, 4, {0.6f, 0.8f, 0.8f, 1}, {1, 1, 1, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Texture2D& t = *c.texture;
    const int n = t.width();
    // Mean colour step between column (or row) a and b.
    auto step = [&](int a, int b, bool columns) {
      float sum = 0;
      for (int i = 0; i < n; ++i) {
        Color p = columns ? t.GetPixel(a, i) : t.GetPixel(i, a), q = columns ? t.GetPixel(b, i) : t.GetPixel(i, b);
        sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
      }
      return sum / n;
    };
    for (bool columns : {true, false}) {
      float inside = 0;
      // The largest step between neighbours, not the average, because the patterns may have sharp
      // joints of their own and the wrap may fall on one. The pair that wraps is left out here and
      // tested against this below.
      for (int a = 0; a + 1 < n; ++a) inside = std::max(inside, step(a, a + 1, columns));
      EXPECT_LE(step(n - 1, 0, columns), inside * 1.2f) << (columns ? "a seam down the repeat" : "a seam across it");
    }
  }
}

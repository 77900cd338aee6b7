/*
 * Checks the geometry an Image produces for its filled, sliced and aspect-preserving modes. Each
 * test lays out one image, changes its settings and calls Populate directly, so it examines quads
 * in the image's local units rather than what reaches the screen. Corner 0 of a quad is its
 * bottom-left and corner 2 its top-right, which is how rects are rebuilt from quads. Radial pieces
 * need not be rectangles and are measured by signed area instead.
 */
#include <cmath>

#include "UiFixture.h"

namespace engine::test {
namespace {

// Shoelace sum, negated so that clockwise corners give a positive area. For the unit square (0,0),
// (0,1), (1,1), (1,0) the terms add up to -2, giving 1; the opposite winding would give -1.
float Area(const UIQuad& q) {
  float a = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec2 &p = q.pos[i], &n = q.pos[(i + 1) % 4];
    a += p.x * n.y - n.x * p.y;
  }
  return -a / 2;  // corners run clockwise
}

class ImageTest : public UiFixture {
 protected:
  // Steps a frame so the rect has its place in the canvas before a test asks for quads.
  Image* MakeImage(Vec2 size) {
    Image* img = UI::NewImage("Image", root(), Colors::White, {0, 0}, size);
    eng.Step();
    return img;
  }
  std::vector<UIQuad> Quads(Image* img) {
    std::vector<UIQuad> out;
    img->Populate(out, {});
    return out;
  }
};

TEST_F(ImageTest, FillAmountIsClampedToZeroToOne) {
  Image* img = MakeImage({100, 100});
  // NaN must become 0; a NaN that got through would fail the comparison, since it equals nothing.
  const std::pair<float, float> cases[] = {{-1, 0}, {0.25f, 0.25f}, {1, 1}, {2, 1}, {NAN, 0}};
  for (auto [in, want] : cases) {
    img->SetFillAmount(in);
    EXPECT_EQ(img->fillAmount(), want) << in;
  }
}

TEST_F(ImageTest, LinearFillsCoverThePartFromTheirOrigin) {
  Image* img = MakeImage({200, 100});
  img->type = ImageType::Filled;
  img->SetFillAmount(0.25f);
  struct Case {
    FillMethod method;
    int origin;
    Rect want;  // local, pivot at the centre
  };
  // The rect runs from -100 to 100 across and -50 to 50 up. A quarter is 50 units of width or 25
  // of height, so filling from the right starts at x = 50 and from the top at y = 25.
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, {-100, -50, 50, 100}},
      {FillMethod::Horizontal, FillOrigin::Right, {50, -50, 50, 100}},
      {FillMethod::Vertical, FillOrigin::Bottom, {-100, -50, 200, 25}},
      {FillMethod::Vertical, FillOrigin::Top, {-100, 25, 200, 25}},
  };
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    auto quads = Quads(img);
    ASSERT_EQ(quads.size(), 1u);
    const UIQuad& q = quads[0];
    ExpectRectNear({q.pos[0].x, q.pos[0].y, q.pos[2].x - q.pos[0].x, q.pos[2].y - q.pos[0].y}, c.want);
    // The texture is cut at the same place, not squeezed.
    EXPECT_NEAR(q.uv[2].x - q.uv[0].x, c.want.width / 200, 1e-5f);
  }
  img->SetFillAmount(0);
  EXPECT_TRUE(Quads(img).empty());
}

TEST_F(ImageTest, RadialFillCoversItsShareOfTheRectStartingAtTheOrigin) {
  Image* img = MakeImage({200, 100});
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  // Fills go in eighths because area matches the fraction only there. A sixteenth of a turn from
  // the middle of an edge sweeps about 0.052 of the square, not 0.0625, as the corners lie further
  // out.
  for (bool clockwise : {true, false})
    for (int origin = 0; origin < 4; ++origin)
      for (float f : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
        img->fillClockwise = clockwise;
        img->fillOrigin = origin;
        img->SetFillAmount(f);
        auto quads = Quads(img);
        float area = 0;
        for (auto& q : quads) {
          // The small negative allowance lets through pieces that collapse to almost no area.
          EXPECT_GE(Area(q), -1e-3f) << "one winding for every piece";
          area += Area(q);
        }
        // Every eighth of a turn sweeps an eighth of the square.
        EXPECT_NEAR(area, f * 200 * 100, 1.0f) << "origin " << origin << " fill " << f << " cw " << clockwise;
      }
  // A quarter from the bottom, clockwise, is the bottom-left quadrant.
  img->fillClockwise = true;
  img->fillOrigin = FillOrigin::Radial360Bottom;
  img->SetFillAmount(0.25f);
  // The rect's centre is the local origin, so lying in the bottom-left quadrant means that neither
  // coordinate of any corner is above zero.
  for (auto& q : Quads(img))
    for (auto& p : q.pos) {
      EXPECT_LE(p.x, 1e-4f);
      EXPECT_LE(p.y, 1e-4f);
    }
}

TEST_F(ImageTest, SlicedBordersKeepTheirSizeAndShrinkWhenTheRectIsSmaller) {
  auto tex = std::make_shared<Texture2D>(30, 30);
  auto sprite = Sprite::FromTexture(tex);
  sprite->border = {10, 10, 10, 10};
  Image* img = MakeImage({200, 100});
  img->sprite = sprite;
  img->type = ImageType::Sliced;
  auto quads = Quads(img);
  ASSERT_EQ(quads.size(), 9u);
  // Bottom-left cell: 10 x 10 units, a third of the texture each way.
  ExpectRectNear({quads[0].pos[0].x, quads[0].pos[0].y, quads[0].pos[2].x - quads[0].pos[0].x,
                  quads[0].pos[2].y - quads[0].pos[0].y},
                 {-100, -50, 10, 10});
  EXPECT_NEAR(quads[0].uv[2].x, 1.0f / 3, 1e-5f);
  img->fillCenter = false;
  EXPECT_EQ(Quads(img).size(), 8u);

  // Two borders of 10 need 20 units but only 10 are there, so each is halved to 5. No frame is
  // stepped: Populate must see the new size at once.
  img->rectTransform()->SetSizeDelta({10, 10});
  img->fillCenter = true;
  quads = Quads(img);
  float w = quads[0].pos[2].x - quads[0].pos[0].x;
  EXPECT_NEAR(w, 5, 1e-4f);
}

// A 2:1 sprite in a 100 x 100 rect becomes 100 x 50. With a central pivot the spare 50 units are
// split evenly; with the pivot on the bottom edge the picture rests at y = 0 and the space is left
// above it.
TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideThePivotSide) {
  auto sprite = Sprite::FromTexture(std::make_shared<Texture2D>(200, 100));
  Image* img = MakeImage({100, 100});
  img->sprite = sprite;
  img->preserveAspect = true;
  auto quads = Quads(img);
  ASSERT_EQ(quads.size(), 1u);
  ExpectRectNear({quads[0].pos[0].x, quads[0].pos[0].y, quads[0].pos[2].x - quads[0].pos[0].x,
                  quads[0].pos[2].y - quads[0].pos[0].y},
                 {-50, -25, 100, 50});
  img->rectTransform()->SetPivot({0.5f, 0});
  quads = Quads(img);
  EXPECT_NEAR(quads[0].pos[0].y, 0, 1e-4f);
}

}  // namespace
}  // namespace engine::test

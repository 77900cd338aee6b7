#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPaint.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"

using namespace engine;

namespace {

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 2 x 2 plane facing up at the origin, its UVs spanning the paint layer.
    auto* go = GameObject::Create("Snow");
    go->AddComponent<MeshFilter>(Shapes::PlaneGrid(2, 2, 8, 8));
    renderer = go->AddComponent<MeshRenderer>(std::make_shared<Material>("Lit"));
    target = go->AddComponent<Paintable>();
    target->textureSize = 64;
    brush = GameObject::Create("Brush")->AddComponent<PaintSphere>();
    brush->radius = 0.25f;
    brush->hardness = 1;
    brush->blend.color = Colors::Red;
  }
  // The paint texel over the plane's point (x, z).
  Color At(float x, float z) const {
    auto& t = *target->paintTexture();
    return t.GetPixel(static_cast<int>((x / 2 + 0.5f) * t.width()), static_cast<int>((z / 2 + 0.5f) * t.height()));
  }
  Engine eng;
  MeshRenderer* renderer = nullptr;
  Paintable* target = nullptr;
  PaintSphere* brush = nullptr;
};

const Quat kLookDown = LookRotation(Vectors::Down, Vectors::Forward);

}  // namespace

TEST_F(PaintTest, PaintsWhereTheSphereTouchesOnly) {
  EXPECT_EQ(target->paintTexture(), nullptr);
  EXPECT_TRUE(brush->Paint({0.5f, 0, 0.5f}, kLookDown));
  ASSERT_TRUE(target->paintTexture());
  EXPECT_EQ(At(0.5f, 0.5f), Color(1, 0, 0, 1));
  EXPECT_EQ(At(0.65f, 0.5f), Color(1, 0, 0, 1));
  EXPECT_EQ(At(0.85f, 0.5f).a, 0) << "outside the radius";
  EXPECT_EQ(At(-0.5f, -0.5f).a, 0);
  // The material now lays the paint over its surface; the shared material is untouched.
  EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_PaintTex"), target->paintTexture());

  // A sphere that does not reach the surface paints nothing.
  EXPECT_FALSE(brush->Paint({-0.5f, 1, -0.5f}, kLookDown));
  EXPECT_EQ(At(-0.5f, -0.5f).a, 0);
  // Nor does a preview.
  EXPECT_FALSE(brush->Paint({-0.5f, 0, -0.5f}, kLookDown, true));
  EXPECT_EQ(At(-0.5f, -0.5f).a, 0);
}

TEST_F(PaintTest, BlendsByPressureChannelWeightsAndTexture) {
  brush->Paint({0, 0, 0}, kLookDown);
  brush->blend.color = Colors::Blue;
  brush->Paint({0, 0, 0}, kLookDown, false, 0, 0.5f);
  Color half = At(0, 0);
  EXPECT_NEAR(half.r, 0.5f, 0.01f);
  EXPECT_NEAR(half.b, 0.5f, 0.01f);

  brush->blend.color = Colors::White;
  brush->blend.channelWeights = {0, 1, 0, 0};  // green only
  brush->Paint({0, 0, 0}, kLookDown);
  Color g = At(0, 0);
  EXPECT_NEAR(g.r, 0.5f, 0.01f);
  EXPECT_NEAR(g.g, 1, 0.01f);

  // The brush texture is laid over the sphere's square: left half black, right half white.
  target->ClearPaint();
  brush->blend = {};
  brush->blend.texture = Texture2D::Create(2, 1, [](int x, int) { return x == 0 ? Colors::Black : Colors::White; });
  brush->blend.texture->filterMode = FilterMode::Point;
  brush->Paint({0, 0, 0}, LookRotation(Vectors::Down, Vectors::Forward));
  EXPECT_LT(At(-0.15f, 0).r, 0.3f);
  EXPECT_GT(At(0.15f, 0).r, 0.7f);
}

TEST_F(PaintTest, MeshWithoutUVsIsRefused) {
  LogCapture log;
  auto m = std::make_shared<Mesh>(*Shapes::PlaneGrid());
  m->uv.clear();
  target->GetComponent<MeshFilter>()->SetSharedMesh(m);
  EXPECT_FALSE(brush->Paint({0, 0, 0}, kLookDown));
  EXPECT_EQ(log.Count("no UVs"), 1);
}

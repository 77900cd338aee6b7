#include "UiFixture.h"

namespace engine::test {
namespace {

class OverlayTest : public UiFixture {
 protected:
  static std::vector<Color> Colours() {
    std::vector<Color> out;
    for (auto& q : CurrentOverlay().quads) out.push_back(q.color);
    return out;
  }
};

TEST_F(OverlayTest, QuadsFollowTheHierarchyAndTheCanvasOrder) {
  GameObject* top = UI::NewCanvas("Top", {1080, 1920}, 0, 10);
  UI::NewImage("OnTop", top->transform(), Colors::Blue, {0, 0}, {10, 10});
  Image* a = UI::NewImage("A", root(), Colors::Red, {0, 0}, {100, 100});
  UI::NewImage("A1", a->transform(), Colors::Green, {0, 0}, {10, 10});
  UI::NewImage("B", root(), Colors::White, {0, 0}, {100, 100});
  eng.Step();
  EXPECT_EQ(Colours(), (std::vector<Color>{Colors::Red, Colors::Green, Colors::White, Colors::Blue}));
  // Reordering siblings reorders the drawing.
  a->transform()->SetAsLastSibling();
  eng.Step();
  EXPECT_EQ(Colours(), (std::vector<Color>{Colors::White, Colors::Red, Colors::Green, Colors::Blue}));
  // The quad sits where the rect is on screen.
  const OverlayQuad& q = CurrentOverlay().quads[1];
  EXPECT_EQ(q.corners[0], Vec2(245, 455));
  EXPECT_EQ(q.corners[2], Vec2(295, 505));
}

// A run that shows no picture builds no quads, yet its texts lay out at the scale a drawn frame
// gives them: glyphs are baked near their size on screen.
TEST(UndrawnInterface, BuildsNoQuadsButTextsLayOutAsWhenDrawn) {
  struct Seen {
    size_t quads;
    Vec2 glyphMin, glyphMax;
  };
  auto run = [](bool drawn) {
    EngineConfig config;
    config.drawInterface = drawn;
    Engine eng(config);
    Screen::SetSize(540, 960);
    GameObject* canvas = UI::NewCanvas("Canvas");
    Text* text = UI::NewText("Label", canvas->transform(), "Tap to serve", 37, {0, 0}, {300, 70});
    eng.Step();
    const TextLayout& layout = text->layout();
    if (layout.glyphs.empty()) return Seen{CurrentOverlay().quads.size(), {}, {}};
    return Seen{CurrentOverlay().quads.size(), layout.glyphs[0].min, layout.glyphs[0].max};
  };
  const Seen drawn = run(true), undrawn = run(false);
  EXPECT_GT(drawn.quads, 0u);
  EXPECT_EQ(undrawn.quads, 0u);
  EXPECT_NE(drawn.glyphMin, drawn.glyphMax);
  EXPECT_EQ(undrawn.glyphMin, drawn.glyphMin);
  EXPECT_EQ(undrawn.glyphMax, drawn.glyphMax);
}

TEST_F(OverlayTest, InactiveObjectsAndTheirChildrenAreNotDrawn) {
  Image* a = UI::NewImage("A", root(), Colors::Red, {0, 0}, {100, 100});
  UI::NewImage("A1", a->transform(), Colors::Green, {0, 0}, {10, 10});
  a->gameObject()->SetActive(false);
  eng.Step();
  EXPECT_TRUE(CurrentOverlay().quads.empty());
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  a->gameObject()->SetActive(true);
  eng.Step();
  EXPECT_TRUE(CurrentOverlay().quads.empty()) << "a disabled canvas draws nothing";
}

TEST_F(OverlayTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Image* panel = UI::NewImage("Panel", root(), Color(1, 1, 1, 0.8f), {0, 0}, {100, 100});
  auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  Image* child = UI::NewImage("Child", panel->transform(), Colors::White, {0, 0}, {10, 10});
  auto* inner = child->gameObject()->AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  eng.Step();
  ASSERT_EQ(CurrentOverlay().quads.size(), 2u);
  EXPECT_NEAR(CurrentOverlay().quads[0].color.a, 0.4f, 1e-6f);
  EXPECT_NEAR(CurrentOverlay().quads[1].color.a, 0.25f, 1e-6f);
  inner->ignoreParentGroups = true;
  eng.Step();
  EXPECT_NEAR(CurrentOverlay().quads[1].color.a, 0.5f, 1e-6f);
  // A fade to nothing leaves nothing to draw.
  outer->alpha = 0;
  inner->ignoreParentGroups = false;
  eng.Step();
  EXPECT_TRUE(CurrentOverlay().quads.empty());
  EXPECT_EQ(CanvasGroup::AlphaAt(child->gameObject()), 0);
}

TEST_F(OverlayTest, SpritesCarryTheirTextureAndUvRect) {
  auto tex = std::make_shared<Texture2D>(64, 32);
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  sprite->rect = {16, 0, 32, 16};
  UI::NewImage("I", root(), Colors::White, {0, 0}, {100, 100}, sprite);
  eng.Step();
  ASSERT_EQ(CurrentOverlay().quads.size(), 1u);
  const OverlayQuad& q = CurrentOverlay().quads[0];
  EXPECT_EQ(q.texture, tex.get());
  EXPECT_FALSE(q.alphaTexture);
  EXPECT_EQ(q.uvs[0], Vec2(0.25f, 0));
  EXPECT_EQ(q.uvs[2], Vec2(0.75f, 0.5f));
}

// The passes remember each element's rect and interface components: whatever joins or leaves
// after a frame has drawn the element shows in the next one.
TEST_F(OverlayTest, ComponentsJoiningOrLeavingAnElementShowInTheNextFrame) {
  Image* a = UI::NewImage("A", root(), Colors::Red, {0, 0}, {100, 100});
  GameObject* go = a->gameObject();
  eng.Step();
  ASSERT_EQ(Colours(), (std::vector<Color>{Colors::Red}));

  auto* group = go->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  eng.Step();
  ASSERT_EQ(CurrentOverlay().quads.size(), 1u);
  EXPECT_NEAR(CurrentOverlay().quads[0].color.a, 0.5f, 1e-6f) << "a group added later fades it";

  Destroy(group);
  eng.Step();  // it goes at the end of this frame
  eng.Step();
  ASSERT_EQ(CurrentOverlay().quads.size(), 1u);
  EXPECT_NEAR(CurrentOverlay().quads[0].color.a, 1.0f, 1e-6f) << "a group gone no longer fades it";

  // A child drawn through the rect of a parent whose rect was replaced.
  UI::NewImage("A1", a->transform(), Colors::Green, {0, 0}, {10, 10});
  RectTransform* old = RectTransform::Of(a->transform());
  ASSERT_NE(old, nullptr);
  Destroy(old);
  eng.Step();
  EXPECT_EQ(RectTransform::Of(a->transform()), nullptr) << "the lookup forgets a destroyed rect";
  auto* fresh = go->AddComponent<RectTransform>();
  EXPECT_EQ(RectTransform::Of(a->transform()), fresh);
  eng.Step();
  EXPECT_EQ(Colours(), (std::vector<Color>{Colors::Red, Colors::Green}));
}

}  // namespace
}  // namespace engine::test

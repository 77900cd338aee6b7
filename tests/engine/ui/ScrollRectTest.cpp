#include "UiFixture.h"

namespace engine::test {
namespace {

// A horizontal strip of 8 buttons of 200 units with 20 between, in a 600-unit view at the
// screen's centre: the content is 1740 wide, so 1140 units are hidden.
class ScrollRectTest : public UiFixture {
 protected:
  ScrollRectTest() {
    scroll = UI::NewScrollView("Scroll", root(), {0, 0}, {600, 200}, true);
    auto* row = scroll->content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    auto* fit = scroll->content->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 8; ++i) {
      Button* b = UI::NewButton("Item" + std::to_string(i), scroll->content->transform(), std::to_string(i), {0, 0},
                                {200, 200});
      b->onClick.AddListener([this, i] { clicked.push_back(i); });
      items.push_back(b);
    }
    eng.Step();
  }
  float ContentX() { return scroll->content->anchoredPosition().x; }

  ScrollRect* scroll = nullptr;
  std::vector<Button*> items;
  std::vector<int> clicked;
};

TEST_F(ScrollRectTest, ATapClicksTheItemAndADragScrollsWithoutClicking) {
  Vec2 first = Centre(items[0]);
  Tap(first);
  EXPECT_EQ(clicked, std::vector<int>{0});
  EXPECT_EQ(ContentX(), 0);
  // A small wobble under the drag threshold is still a tap.
  Down(first);
  Move(first + Vec2(4, 3));
  Up(first + Vec2(4, 3));
  EXPECT_EQ(clicked, (std::vector<int>{0, 0}));

  // 100 pixels to the left over ten frames: the content follows the finger, 200 units.
  Down(first);
  for (int i = 1; i <= 10; ++i) Move(first - Vec2(10.0f * i, 0));
  EXPECT_NEAR(ContentX(), -200, 1e-3f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 200.0f / 1140, 1e-4f);
  Up(first - Vec2(100, 0));
  EXPECT_EQ(clicked, (std::vector<int>{0, 0})) << "a drag is no click";
  // The throw keeps it moving, slowing down.
  float released = ContentX();
  EXPECT_LT(released, -200);
  eng.RunFrames(3);
  float a = ContentX();
  eng.RunFrames(60);
  float b = ContentX();
  EXPECT_LT(a, released);
  EXPECT_LT(b, a);
  eng.RunFrames(240);
  EXPECT_EQ(scroll->velocity(), Vec2(0)) << "friction stops it";
}

TEST_F(ScrollRectTest, StopMovementKillsTheMomentum) {
  Vec2 first = Centre(items[1]);
  DragPath(first, first - Vec2(150, 0), 5);
  EXPECT_NE(scroll->velocity().x, 0);
  scroll->StopMovement();
  float x = ContentX();
  eng.RunFrames(10);
  EXPECT_EQ(ContentX(), x);
}

TEST_F(ScrollRectTest, PulledPastTheStartItSpringsBack) {
  Vec2 first = Centre(items[0]);
  DragPath(first, first + Vec2(120, 0), 6);
  float pulled = ContentX();
  EXPECT_GT(pulled, 0);
  EXPECT_LT(pulled, 240) << "stretching past the edge follows the finger less";
  eng.RunFrames(90);
  EXPECT_NEAR(ContentX(), 0, 0.5f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 0.01f);
}

TEST_F(ScrollRectTest, NormalizedPositionReadsAndSetsTheHiddenShare) {
  for (float n : {0.0f, 0.3f, 1.0f}) {
    scroll->SetHorizontalNormalizedPosition(n);
    EXPECT_NEAR(ContentX(), -1140 * n, 0.05f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), n, 1e-4f);
  }
  // The content is as tall as the view: vertically there is nowhere to go.
  scroll->SetNormalizedPosition({0.5f, 0.5f});
  EXPECT_NEAR(ContentX(), -570, 0.05f);
  // Fewer items than the view holds: the content counts as view-sized.
  for (int i = 2; i < 8; ++i) items[i]->gameObject()->SetActive(false);
  scroll->SetHorizontalNormalizedPosition(0);
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
  eng.RunFrames(30);
  EXPECT_NEAR(ContentX(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ItemsOutsideTheViewAreClippedAndCannotBeHit) {
  Vec2 last = Centre(items[7]);
  EXPECT_GT(last.x, 540) << "off screen to the right";
  Vec2 fourth = Centre(items[3]);
  EXPECT_GT(fourth.x, 270 + 150);  // past the view's right edge (150 pixels from the centre)
  Tap(fourth);
  EXPECT_TRUE(clicked.empty());
  bool clippedQuad = false;
  for (auto& q : CurrentOverlay().quads)
    if (q.clip) {
      clippedQuad = true;
      ExpectRectNear(q.clipRect, {270 - 150, 480 - 50, 300, 100});
    }
  EXPECT_TRUE(clippedQuad);
}

}  // namespace
}  // namespace engine::test

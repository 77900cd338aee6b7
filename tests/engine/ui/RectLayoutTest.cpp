#include "UiFixture.h"

namespace engine::test {
namespace {

class RectLayoutTest : public UiFixture {};

TEST_F(RectLayoutTest, AnchoredRectsFollowTheScreenSize) {
  // Top-right corner element, a stretched bottom band, and a child at the band's centre.
  RectTransform* corner = UI::NewRect("Corner", root(), {-20, -30}, {200, 100}, {1, 1});
  corner->SetPivot({1, 1});
  RectTransform* band = UI::NewRect("Band", root());
  band->SetAnchors({0, 0}, {1, 0.5f});
  band->SetSizeDelta({0, 0});
  band->SetOffsetMin({10, 10});
  band->SetOffsetMax({-10, -10});
  RectTransform* inner = UI::NewRect("Inner", band->transform(), {0, 0}, {50, 50});
  inner->SetPivot({0, 0});

  struct Case {
    int w, h;
    Rect corner, band, inner;
  };
  const float k = 960.0f / 1080;  // landscape: the width match gives 0.889 pixels per unit
  const Case cases[] = {
      {540, 960, {430, 895, 100, 50}, {5, 5, 530, 470}, {270, 240, 25, 25}},
      {1080, 1920, {860, 1790, 200, 100}, {10, 10, 1060, 940}, {540, 480, 50, 50}},
      {960,
       540,
       {860 * k, (607.5f - 130) * k, 200 * k, 100 * k},
       {10 * k, 10 * k, 1060 * k, (303.75f - 20) * k},
       {540 * k, 303.75f / 2 * k, 50 * k, 50 * k}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::SetSize(c.w, c.h);
    eng.Step();
    ExpectRectNear(corner->WorldRect(), c.corner);
    ExpectRectNear(band->WorldRect(), c.band);
    ExpectRectNear(inner->WorldRect(), c.inner);
  }
}

// A placing pass keeps the sizes it worked out: each resize must be seen by the next pass, at
// once and after a frame, however deep the rect that depends on it.
TEST_F(RectLayoutTest, DeepRectsFollowEachResizeOfAnAncestor) {
  RectTransform* outer = UI::NewRect("Outer", root(), {0, 0}, {400, 400});
  RectTransform* middle = UI::NewRect("Middle", outer->transform());
  middle->SetAnchors({0, 0}, {1, 1});
  middle->SetSizeDelta({-100, -100});
  RectTransform* corner = UI::NewRect("Corner", middle->transform(), {0, 0}, {20, 20});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  struct Case {
    Vec2 outerSize;
    Rect corner;  // screen pixels, half a pixel per unit around the centre (270, 480)
  };
  const Case cases[] = {
      {{400, 400}, {270 + 75 - 10, 480 + 75 - 10, 10, 10}},
      {{600, 200}, {270 + 125 - 10, 480 + 25 - 10, 10, 10}},
      {{400, 400}, {270 + 75 - 10, 480 + 75 - 10, 10, 10}},
  };
  eng.Step();  // the canvas is laid out on the screen
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outerSize.x) + " x " + std::to_string(c.outerSize.y));
    outer->SetSizeDelta(c.outerSize);
    ExpectRectNear(corner->WorldRect(), c.corner);
    eng.Step();
    ExpectRectNear(corner->WorldRect(), c.corner);
  }
}

TEST_F(RectLayoutTest, MatchingHeightScalesByTheHeight) {
  canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  Screen::SetSize(960, 540);
  eng.Step();
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 540.0f / 1920, 1e-5f);
  EXPECT_NEAR(canvas->GetComponent<RectTransform>()->size().x, 960 / (540.0f / 1920), 0.01f);
}

TEST_F(RectLayoutTest, ScaleAndRotationApplyAroundThePivot) {
  RectTransform* r = UI::NewRect("R", root(), {0, 0}, {100, 50});
  r->transform()->SetLocalScale({2, 2, 1});
  eng.Step();
  ExpectRectNear(r->WorldRect(), {270 - 50, 480 - 25, 100, 50});
  r->transform()->SetLocalScale({1, 1, 1});
  r->transform()->SetLocalEulerAngles({0, 0, 90});
  ExpectRectNear(r->WorldRect(), {270 - 12.5f, 480 - 25, 25, 50});
  // The rotated rect is hit inside its turned shape only.
  EXPECT_TRUE(r->ContainsScreenPoint({270, 480 + 20}));
  EXPECT_FALSE(r->ContainsScreenPoint({270 + 20, 480}));
}

TEST_F(RectLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* r = UI::NewRect("R", root(), {0, 0}, {100, 100}, {0, 0});
  eng.Step();
  Vec3 p = r->transform()->localPosition();
  r->transform()->SetLocalPosition(p + Vec3(40, -10, 0));
  EXPECT_EQ(r->anchoredPosition(), Vec2(40, -10));
  // The offset from the anchor survives a change of screen size.
  Screen::SetSize(1080, 1920);
  eng.Step();
  ExpectRectNear(r->WorldRect(), {-50 + 40, -50 - 10, 100, 100});
}

TEST_F(RectLayoutTest, ReparentingWithoutKeepingTheWorldPoseUsesTheNewParent) {
  RectTransform* a = UI::NewRect("A", root(), {-300, 0}, {200, 200});
  RectTransform* b = UI::NewRect("B", root(), {300, 0}, {400, 200});
  RectTransform* child = UI::NewRect("Child", a->transform(), {0, 0}, {20, 20}, {1, 1});
  eng.Step();
  child->transform()->SetParent(b->transform(), false);
  eng.Step();
  // Top-right corner of B: (300 + 200, 100) units from the centre.
  EXPECT_NEAR(child->WorldRect().center().x, 270 + 250, 0.01f);
  EXPECT_NEAR(child->WorldRect().center().y, 480 + 50, 0.01f);
}

TEST_F(RectLayoutTest, HorizontalGroupPlacesActiveChildrenWithPaddingSpacingAndAlignment) {
  RectTransform* row = UI::NewRect("Row", root(), {0, 0}, {400, 100});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->padding = {10, 10, 0, 0};
  group->spacing = 5;
  group->childAlignment = Alignment::MiddleCenter;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 4; ++i)
    items.push_back(UI::NewRect("Item" + std::to_string(i), row->transform(), {0, 0}, {100, 50}));
  items[1]->gameObject()->SetActive(false);  // hidden items leave no gap
  eng.Step();
  // Three items of 100 with two gaps of 5 in an inner width of 380: start at 10 + 35.
  float left = 270 - 100;  // the row's left edge in pixels
  for (int i : {0, 2, 3}) {
    int slot = i == 0 ? 0 : i - 1;
    SCOPED_TRACE(i);
    ExpectRectNear(items[i]->WorldRect(), {left + (45 + slot * 105) * 0.5f, 480 - 12.5f, 50, 25});
  }
}

TEST_F(RectLayoutTest, ContentSizeFitterWrapsAGroupAndControlledChildrenExpand) {
  RectTransform* strip = UI::NewRect("Strip", root(), {0, 0}, {10, 10}, {0, 0.5f});
  strip->SetPivot({0, 0.5f});
  auto* h = strip->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->padding = {20, 20, 0, 0};
  h->spacing = 10;
  auto* fit = strip->gameObject()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) UI::NewRect("B", strip->transform(), {0, 0}, {150, 150});
  eng.Step();
  EXPECT_NEAR(strip->size().x, 20 + 3 * 150 + 2 * 10 + 20, 0.01f);

  RectTransform* column = UI::NewRect("Column", root(), {0, 0}, {300, 600});
  auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->childControlWidth = v->childControlHeight = true;
  v->childForceExpandWidth = v->childForceExpandHeight = true;
  v->spacing = 20;
  RectTransform* a = UI::NewRect("A", column->transform());
  RectTransform* b = UI::NewRect("B", column->transform());
  b->gameObject()->AddComponent<LayoutElement>()->flexibleHeight = 3;
  eng.Step();
  // 580 of height shared 1 : 3 after the gap; widths fill the column.
  EXPECT_NEAR(a->size().x, 300, 0.01f);
  EXPECT_NEAR(a->size().y, 145, 0.01f);
  EXPECT_NEAR(b->size().y, 435, 0.01f);
  EXPECT_NEAR(a->WorldRect().y, 480 + (300 - 145) * 0.5f, 0.01f);
}

TEST_F(RectLayoutTest, GridFillsRowsFromTheStartCorner) {
  RectTransform* grid = UI::NewRect("Grid", root(), {0, 0}, {500, 500});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 100};
  g->spacing = {10, 20};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(UI::NewRect("C", grid->transform()));
  eng.Step();
  // Top-left of the grid is at (-250, 250) units from the screen centre.
  auto topLeft = [&](RectTransform* r) {
    Rect w = r->WorldRect();
    return Vec2((w.x - 270) * 2 + 250, 250 - (w.y + w.height - 480) * 2);
  };
  const Vec2 want[] = {{0, 0}, {110, 0}, {0, 120}, {110, 120}, {0, 240}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(topLeft(cells[i]).x, want[i].x, 0.01f);
    EXPECT_NEAR(topLeft(cells[i]).y, want[i].y, 0.01f);
    EXPECT_NEAR(cells[i]->size().x, 100, 0.01f);
  }
  EXPECT_NEAR(LayoutRebuilder::SizesOf(grid, 1).preferred, 3 * 100 + 2 * 20, 0.01f);
}

}  // namespace
}  // namespace engine::test

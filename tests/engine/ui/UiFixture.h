// A headless engine with a 540 x 960 screen and one canvas of the 1080 x 1920 reference
// (half a pixel per unit), plus finger helpers that feed the input and step a frame.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/OverlayList.h"
#include "engine/ui/UI.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Screen::SetSize(540, 960);
    canvas = UI::NewCanvas("Canvas");
  }
  ~UiFixture() override { Screen::SetSize(540, 960); }

  void Down(Vec2 p) { Feed(PointerAction::Down, p); }
  void Move(Vec2 p) { Feed(PointerAction::Move, p); }
  void Up(Vec2 p) { Feed(PointerAction::Up, p); }
  void Feed(PointerAction a, Vec2 p) {
    Input::Feed(PointerEvent{a, p});
    eng.Step();
  }
  // Press, move in even steps (one per frame) and release.
  void DragPath(Vec2 from, Vec2 to, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / steps));
    Up(to);
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
  Transform* root() const { return canvas->transform(); }
  // The screen-pixel centre of an element.
  static Vec2 Centre(Component* c) { return c->GetComponent<RectTransform>()->WorldRect().center(); }

  Engine eng;
  GameObject* canvas = nullptr;
};

inline void ExpectRectNear(const Rect& got, const Rect& want, float tol = 0.05f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.width, want.width, tol);
  EXPECT_NEAR(got.height, want.height, tol);
}

}  // namespace engine::test

/*
 * Drives the UI through simulated presses, moves and taps and checks which object receives them.
 * Positions are built in canvas units and probed in screen pixels, half a pixel per unit around
 * the centre (270, 480). The hit tests share one scene from Build and query the current
 * EventSystem directly; the control tests make their own buttons, toggles and sliders and read
 * back callbacks, selection and drawn colours. New elements are stepped through a frame before the
 * pointer reaches them in most tests, so that their rects are laid out.
 */
#include <functional>

#include "UiFixture.h"

namespace engine::test {
namespace {

class EventSystemTest : public UiFixture {
 protected:
  // Two overlapping images and a masked panel whose child pokes out of it.
  void Build() {
    // In pixels Front covers x 170 to 370 around the centre. Panel covers x 220 to 320 at height
    // 780, and Poking runs from x 270 to 470 there, so its part beyond 320 lies outside the mask.
    back = UI::NewImage("Back", root(), Colors::White, {0, 0}, {1080, 1920});
    front = UI::NewImage("Front", root(), Colors::White, {0, 0}, {400, 400});
    panel = UI::NewImage("Panel", root(), Colors::White, {0, 600}, {200, 200});
    panel->gameObject()->AddComponent<Mask>();
    poking = UI::NewImage("Poking", panel->transform(), Colors::White, {200, 0}, {400, 100});
    eng.Step();
  }
  // Gives an empty string when nothing is hit, so a miss can stand in the table as an expected
  // value like any name.
  std::string HitName(Vec2 px) {
    GameObject* go = EventSystem::current()->RaycastAt(px);
    return go ? go->name.str() : "";
  }
  Image *back = nullptr, *front = nullptr, *panel = nullptr, *poking = nullptr;
};

TEST_F(EventSystemTest, TheTopmostTargetUnderThePointerIsHit) {
  Build();
  // At height 780, x = 295 lies in both Panel and Poking, while x = 390 lies in Poking but past
  // the panel's edge at 320.
  const Vec2 centre{270, 480}, onPanel{270 + 25, 480 + 300}, maskedOut{270 + 120, 480 + 300};
  struct Case {
    const char* name;
    std::function<void()> setup;
    Vec2 point;
    const char* want;
  };
  const Case cases[] = {
      {"later siblings are on top", [] {}, centre, "Front"},
      {"children are on top of their parent", [] {}, onPanel, "Poking"},
      {"a mask clips its children", [] {}, maskedOut, "Back"},
      {"a group that lets the pointer through",
       [&] { front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, centre, "Back"},
      {"an image that is not a target", [&] { poking->raycastTarget = false; }, onPanel, "Panel"},
      {"an inactive object", [&] { panel->gameObject()->SetActive(false); }, onPanel, "Back"},
      {"a disabled graphic", [&] { back->SetEnabled(false); }, onPanel, ""},
      {"an invisible image still catches the pointer",
       [&] {
         back->SetEnabled(true);
         back->color = Colors::Clear;
       },
       onPanel, "Back"},
  };
  // Cases build on one another, in order.
  for (const Case& c : cases) {
    c.setup();
    EXPECT_EQ(HitName(c.point), c.want) << c.name;
  }
}

// Inner spans 50 pixels around the centre, x 245 to 295. The second probe at x = 350 is still
// within Front, which ends at 370, but beyond Inner, so it falls through to Back.
TEST_F(EventSystemTest, AGroupThatIgnoresItsParentsCatchesThePointerAgain) {
  Build();
  front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Image* inner = UI::NewImage("Inner", front->transform(), Colors::White, {0, 0}, {100, 100});
  inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_EQ(HitName({270, 480}), "Inner");
  EXPECT_EQ(HitName({270 + 80, 480}), "Back");
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasesAreOnTop) {
  Build();
  GameObject* overlay = UI::NewCanvas("Overlay", {1080, 1920}, 0, 5);
  UI::NewImage("Popup", overlay->transform(), Colors::White, {0, 0}, {100, 100});
  eng.Step();
  EXPECT_EQ(HitName({270, 480}), "Popup");
  // No frame is stepped after this change: the next raycast must already rank the canvases by the
  // new order, with -1 placing the popup beneath the main canvas.
  overlay->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(HitName({270, 480}), "Front");
}

TEST_F(EventSystemTest, PointerOverInterfaceAndSelection) {
  // The button covers x 195 to 345 and y 450 to 510 in pixels, so a press at (10, 10) meets no
  // element and one at the centre meets the button.
  Button* button = UI::NewButton("Button", root(), "Go", {0, 0}, {300, 120});
  UI::NewImage("Plain", root(), Colors::White, {0, 500}, {300, 120});
  eng.Step();
  EventSystem* es = EventSystem::current();
  Down({10, 10});
  EXPECT_FALSE(es->IsPointerOverGameObject());
  Up({10, 10});
  Down({270, 480});
  EXPECT_TRUE(es->IsPointerOverGameObject());
  EXPECT_EQ(es->currentSelectedGameObject(), button->gameObject());
  Up({270, 480});
  EXPECT_EQ(es->currentSelectedGameObject(), button->gameObject()) << "stays selected after the click";
  // A press elsewhere, even on another element that is not a control, deselects.
  Tap({270, 480 + 250});
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
  // A control that is not interactable is not selected.
  button->interactable = false;
  // The tap on Plain has already cleared the selection, so a null result here shows that this
  // press did not set it.
  Down({270, 480});
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
  Up({270, 480});
}

TEST_F(EventSystemTest, ButtonsClickOnReleaseOverThemAndTintByState) {
  Button* button = UI::NewButton("Button", root(), "Go", {0, 0}, {300, 120}, Colors::White);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  eng.Step();
  // Returns the colour of the first quad without an alpha texture, which skips the label's glyphs
  // and leaves the button's image. With no such quad it returns -1 in each channel, which makes
  // the comparisons fail.
  auto buttonColour = [&] {
    for (auto& q : CurrentOverlay().quads)
      if (!q.alphaTexture) return q.color;
    return Color(-1);
  };
  EXPECT_EQ(buttonColour(), button->colors.normalColor);
  Down({270, 480});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(buttonColour(), button->colors.pressedColor);
  // Sliding off shows the normal tint and a release there does not click.
  Move({10, 10});
  EXPECT_EQ(buttonColour(), button->colors.normalColor);
  Up({10, 10});
  EXPECT_EQ(clicks, 0);
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  // Not interactable, by itself or through a group above: grey and deaf.
  button->interactable = false;
  Tap({270, 480});
  eng.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(buttonColour(), button->colors.disabledColor);
  button->interactable = true;
  // The button's own flag is true again here, so the lost click and the false IsInteractable below
  // come from the group on the root alone.
  root()->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsInteractable());
}

// Being a Component lets it live on a GameObject, so a listener can be bound to it and end when
// that object is destroyed.
class Counter : public Component {
 public:
  int calls = 0;
  void OnClick() { ++calls; }
};

TEST_F(EventSystemTest, ListenersMayRemoveThemselvesWhileCalled) {
  Button* button = UI::NewButton("Button", root(), "Go", {0, 0}, {300, 120});
  std::vector<std::string> calls;
  // Declared ahead of the listener and captured by reference: the id is known only after
  // AddListener returns, yet the lambda needs it when it runs later.
  int self = 0;
  self = button->onClick.AddListener([&] {
    calls.push_back("once");
    button->onClick.RemoveListener(self);
  });
  // The first click records "once" then "always", so the size is 2 and "late" is added. The second
  // click starts from 2 and reaches 3 here, so "late" is not added again, and its own entry makes
  // 4.
  button->onClick.AddListener([&] {
    calls.push_back("always");
    // Added during the call: heard from the next click on.
    if (calls.size() == 2) button->onClick.AddListener([&] { calls.push_back("late"); });
  });
  auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  button->onClick.AddListener(counter, &Counter::OnClick);
  eng.Step();
  Tap({270, 480});
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "always"}));
  Tap({270, 480});
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always", "late"}));
  EXPECT_EQ(counter->calls, 2);
  button->onClick.RemoveListener(counter, &Counter::OnClick);
  button->onClick.RemoveAllListeners();
  Tap({270, 480});
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(counter->calls, 2);
  // A listener bound to an object goes with it.
  auto* gone = GameObject::Create("Gone")->AddComponent<Counter>();
  button->onClick.AddListener(gone, [&] { calls.push_back("gone"); });
  Destroy(gone->gameObject());
  // Destruction is completed by the frame, so it must run before the tap that expects silence.
  eng.Step();
  Tap({270, 480});
  EXPECT_EQ(calls.size(), 4u);
}

// The toggle starts on, so two taps report false and then true. The controls sit 400 units above
// and below the centre, which keeps their touches apart.
TEST_F(EventSystemTest, TogglesFlipAndSlidersFollowTheFinger) {
  Toggle* toggle = UI::NewToggle("Toggle", root(), {0, 400}, {100, 100}, true);
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  Slider* slider = UI::NewSlider("Slider", root(), {0, -400}, {600, 40});
  eng.Step();
  Tap(Centre(toggle));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(toggle->graphic->enabled());
  Tap(Centre(toggle));
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(heard.size(), 2u);

  // The track spans 300 pixels from x = 120; a quarter along is 0.25, dragging to the end is 1.
  Down({120 + 75, 480 - 200});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
  // The finger is 100 pixels past the track's end at x = 420, so the value must be held at the
  // maximum.
  Move({120 + 400, 480 - 200});
  EXPECT_EQ(slider->value(), 1);
  Up({120 + 400, 480 - 200});
  slider->wholeNumbers = true;
  slider->maxValue = 10;
  // Whole numbers round to the nearest, 3.6 to 4. With the maximum at 10 the fill is then 0.4 of
  // the 300 pixel track, 120 pixels.
  slider->SetValue(3.6f);
  EXPECT_EQ(slider->value(), 4);
  eng.Step();
  // The fill spans to the value.
  EXPECT_NEAR(slider->fillRect->WorldRect().width, 300 * 0.4f, 0.01f);
}

}  // namespace
}  // namespace engine::test

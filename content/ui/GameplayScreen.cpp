// The overlays of a level being played: the joystick, the stage dots and progress bar, the item
// panels, praise, the smiley, the seven tutorial hands, the revenge goal panel, the Flip and Done
// buttons and the coin pop-up.
#include <array>

#include "content/ui/InterfaceBuild.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/Screens.h"
#include "game/core/ProgressBar.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;
using game::UIController;

namespace {

std::shared_ptr<AnimatorController> PopController(const std::string& name, float length) {
  auto clip = std::make_shared<AnimationClip>(name);
  AnimationCurve scale = AnimationCurve::Smooth({{0, 0}, {0.15f, 1.25f}, {0.3f, 1}});
  clip->SetScale("", &scale, &scale, nullptr);
  clip->SetLength(length);
  auto controller = std::make_shared<AnimatorController>();
  controller->name = name;
  controller->AddState(name, clip);
  return controller;
}

// A tutorial hand repeating its gesture: x and y keys of the fingertip, and the press (scale).
struct Gesture {
  const char* name;
  AnimationCurve x, y, press;
  float length;
};

std::array<Gesture, 7> Gestures() {
  using C = AnimationCurve;
  const C still = C::Polyline({{0, 0}});
  const C tap = C::Polyline({{0, 1}, {0.15f, 0.85f}, {0.75f, 0.85f}, {0.9f, 1}, {1.2f, 1}});
  return {{
      {"Drag", C::Polyline({{0, -220}, {0.2f, -220}, {1.0f, 220}, {1.4f, 220}}),
       C::Polyline({{0, -60}, {0.2f, -60}, {1.0f, 60}, {1.4f, 60}}), tap, 1.4f},
      {"SwipeRight", C::Polyline({{0, -200}, {0.15f, -200}, {0.55f, 220}, {1.2f, 220}}), still, tap, 1.2f},
      {"SwipeDown", still, C::Polyline({{0, 180}, {0.15f, 180}, {0.55f, -200}, {1.2f, -200}}), tap, 1.2f},
      {"SwipeLeft", C::Polyline({{0, 200}, {0.15f, 200}, {0.55f, -220}, {1.2f, -220}}), still, tap, 1.2f},
      {"SwipeUp", still, C::Polyline({{0, -180}, {0.15f, -180}, {0.55f, 200}, {1.2f, 200}}), tap, 1.2f},
      {"Hold", still, still, C::Polyline({{0, 1}, {0.2f, 0.8f}, {1.2f, 0.8f}, {1.4f, 1}, {1.6f, 1}}), 1.6f},
      {"SideToSide", C::Smooth({{0, -220}, {0.8f, 220}, {1.6f, -220}}), still, C::Polyline({{0, 0.9f}}), 1.6f},
  }};
}

GameObject* Tutorial(Transform* parent, const Gesture& g) {
  RectTransform* root = UI::NewRect(std::string("Tutorial_") + g.name, parent, {0, -260}, {600, 500});
  Image* hand = Picture("Hand", root->transform(), SpritePath::kHand, {0, 0}, {200, 250});
  hand->rectTransform()->SetPivot({0.45f, 0.92f});  // the fingertip
  auto clip = std::make_shared<AnimationClip>(g.name);
  clip->SetPosition("Hand", &g.x, &g.y, nullptr);
  clip->SetScale("Hand", &g.press, &g.press, nullptr);
  clip->SetLength(g.length);
  root->gameObject()->AddComponent<Animator>()->controller = Looping(g.name, clip);
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

// The goal panel: the goal's picture (child 0), the tick (1) and the cross (2); it slides in
// from the right, and out plainly or after a cheer when the goal was met.
std::shared_ptr<AnimatorController> GoalController() {
  const char* parts[] = {"Frame", "Tick", "Cross"};
  auto in = std::make_shared<AnimationClip>("Goal_In");
  auto out = std::make_shared<AnimationClip>("Goal_Out");
  auto right = std::make_shared<AnimationClip>("Goal_Out_Right");
  AnimationCurve slideIn = AnimationCurve::EaseInOut(0, 340, 0.4f, 0);
  AnimationCurve slideOut = AnimationCurve::EaseInOut(0, 0, 0.45f, 340);
  AnimationCurve cheerOut = AnimationCurve::Polyline({{0, 0}, {0.55f, 0}, {0.95f, 340}});
  AnimationCurve cheer = AnimationCurve::Smooth({{0, 1}, {0.2f, 1.2f}, {0.4f, 1}, {0.55f, 1}});
  for (const char* part : parts) {
    in->SetPosition(part, &slideIn, nullptr, nullptr);
    out->SetPosition(part, &slideOut, nullptr, nullptr);
    right->SetPosition(part, &cheerOut, nullptr, nullptr);
    right->SetScale(part, &cheer, &cheer, nullptr);
  }
  auto c = std::make_shared<AnimatorController>();
  c->name = "Goal";
  c->AddState("Idle", nullptr);
  c->AddState("Goal_In", in);
  c->AddState("Goal_Out", out);
  c->AddState("Goal_Out_Right", right);
  return c;
}

void BuildGoalPanel(UIController& ui, Transform* root) {
  RectTransform* panel =
      Anchored("GoalPanel", root, {1, 1}, {-165, -1120}, {260, 320});  // under the HUD column and the praise
  Image* frame = Panel("Frame", panel->transform(), SpritePath::kPanel, {340, 0}, {260, 320}, Palette::kCream);
  Label("Title", frame->transform(), "GOAL", 52, {0, 115}, {220, 70}, Palette::kPurple);
  ui.levelGoalImage = Picture("GoalImage", frame->transform(), SpritePath::kCircle, {0, -25}, {190, 190});
  Image* tick = Picture("Tick", panel->transform(), SpritePath::kTick, {340, -40}, {150, 150});
  tick->gameObject()->AddComponent<Animator>()->controller = PopController("Tick", 0.3f);
  tick->gameObject()->SetActive(false);
  Picture("Cross", panel->transform(), SpritePath::kCross, {340, -40}, {150, 150})->gameObject()->SetActive(false);
  auto* anim = panel->gameObject()->AddComponent<Animator>();
  anim->controller = GoalController();
  ui.goalAnim = anim;
  panel->gameObject()->SetActive(false);
  for (int type = 1; type <= kLiquidTypes; ++type) ui.liquidGoalSprites.push_back(LoadSprite(LiquidDropPath(type)));
}

// The HUD column at the right edge, in canvas units from the top-right corner: the dots at the
// edge, the bar inside them, its "N/100" under both.
// It ends above the customer's bubble, which shows over a level's first panel.
constexpr float kHudRight = 26, kHudTop = 30, kDot = 46, kDotGap = 8;
constexpr float kBarWidth = 34, kBarGap = 22;
constexpr float kHudHeight = 6 * kDot + 5 * kDotGap, kHudWidth = kDot + kBarGap + kBarWidth;

void TopRight(RectTransform* r, Vec2 position, Vec2 size) {
  r->SetAnchors({1, 1}, {1, 1});
  r->SetPivot({1, 1});
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
}

// The bar upright beside the dots, as tall as their column, filling upwards.
void StandBarBesideDots(game::ProgressBar& bar) {
  TopRight(bar.GetComponent<RectTransform>(), {-kHudRight, -kHudTop}, {kHudWidth + 40, kHudHeight + 50});
  if (Image* back = bar.BarImg ? bar.BarImg->transform()->parent()->GetComponent<Image>() : nullptr)
    TopRight(back->rectTransform(), {-(kDot + kBarGap), 0}, {kBarWidth, kHudHeight});
  if (bar.BarImg) {
    bar.BarImg->fillMethod = FillMethod::Vertical;
    bar.BarImg->fillOrigin = FillOrigin::Bottom;
  }
  if (Text* label = bar.BarText.get()) {
    TopRight(label->rectTransform(), {0, -kHudHeight - 6}, {kHudWidth + 40, 44});
    label->font = Fonts::Bold();
    label->enableAutoSizing = true;
    label->fontSizeMin = 18;
    label->fontSizeMax = 34;
    label->alignment = Alignment::MiddleCenter;
  }
}

}  // namespace

void BuildGameplayScreen(UIController& ui, Transform* canvas) {
  GameObject* screen = FullRect("GameplayScreen", canvas)->gameObject();
  ui.GameplayScreen = screen;
  Transform* root = screen->transform();

  // Under everything else, so the buttons keep their presses; the spatulas read its direction.
  DynamicJoystick* joystick = UI::NewDynamicJoystick("Joystick", root, 120);
  for (RectTransform* part : {joystick->background.get(), joystick->handle.get()})
    part->GetComponent<Image>()->color = Color(1, 1, 1, 0);
  ui.joystick = joystick;

  // The stage dots and the bar stand in a column at the right edge: the shots keep the
  // customer's head in the middle or to the left of the screen's top half, where a row covered it.
  RectTransform* row = UI::NewRect("StageProgress", root);
  TopRight(row, {-kHudRight, -kHudTop}, {kDot, kHudHeight});
  auto* layout = row->gameObject()->AddComponent<VerticalLayoutGroup>();
  layout->childAlignment = Alignment::TopCenter;
  layout->spacing = kDotGap;
  for (int i = 0; i < 6; ++i)
    Picture("Stage" + std::to_string(i), row->transform(), SpritePath::kStageDefault, {0, 0}, Vec2(kDot));
  ui.stageProgressParent = row->gameObject();
  ui.defaultStageSprite = LoadSprite(SpritePath::kStageDefault);
  ui.currentStageSprite = LoadSprite(SpritePath::kStageCurrent);
  ui.completedStageSprite = LoadSprite(SpritePath::kStageCompleted);

  GameObject* bar = Instantiate(Prefabs::Load("UI/ProgressBar"), root);
  ui.progressBar = bar->GetComponent<game::ProgressBar>();
  StandBarBesideDots(*ui.progressBar);
  // Under the praise, the tutorial hands and the goal, which point at or speak over them.
  BuildItemPanels(ui, root);

  Text* greet = Writable("GreetText", root, "", 130, {0, 120}, {840, 200},
                         Palette::kGold);  // its pop's overshoot stays on screen
  greet->outlineWidth = 5;
  greet->outlineColor = Palette::kInk;
  greet->gameObject()->AddComponent<Animator>()->controller = PopController("Greet", 1);
  greet->gameObject()->SetActive(false);
  ui.greetText = greet;
  ui.greetings = {"AWESOME", "GREAT", "PERFECT", "AMAZING", "NICE", "EXCELLENT", "YUMMY"};

  Image* smiley = Picture("Smiley", root, SpritePath::kSmiley, {0, 330}, {220, 220});
  smiley->gameObject()->AddComponent<Animator>()->controller = PopController("Smiley", 1);
  smiley->gameObject()->SetActive(false);
  ui.smiley = smiley->gameObject();

  for (const Gesture& g : Gestures()) ui.Tutorials.emplace_back(Tutorial(root, g));
  BuildGoalPanel(ui, root);

  Button* flip = TextButton("PopsicleFlipButton", root, "FLIP", {0, 0}, {300, 160}, Palette::kBlue);
  flip->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
  flip->GetComponent<RectTransform>()->SetAnchoredPosition({200, 490});  // above the item strips
  OnPress(flip, &ui, [](UIController& u) { u.FlipPopsicle(); });
  ui.PopsicleFlipButton = flip->gameObject();
  flip->gameObject()->SetActive(false);
  Button* done = TextButton("DoneButton", root, "DONE", {0, 0}, {300, 160}, Palette::kGreen);
  done->GetComponent<RectTransform>()->SetAnchors({1, 0}, {1, 0});
  done->GetComponent<RectTransform>()->SetAnchoredPosition({-200, 490});
  OnPress(done, &ui, [](UIController& u) { u.FinishTopping(); });
  ui.DoneButton = done->gameObject();
  done->gameObject()->SetActive(false);

  Instantiate(Prefabs::Load("UI/Cash"), root)->SetActive(false);
  screen->SetActive(false);
}

}  // namespace content::ui

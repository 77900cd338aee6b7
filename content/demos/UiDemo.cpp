// A test screen of the interface toolkit: texts in the game's twelve languages, filled bars, a
// button, a toggle, a slider, a scroll strip and the on-screen joystick. The game's own
// screens replace it; it stays for eyeballing the toolkit (`--scene UiDemo`).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/UI.h"

namespace {

using namespace engine;

// Sweeps the bars and reports the controls, so a running demo shows them live.
class UiDemoDriver : public Component {
 public:
  // Build sets these pointers right after adding the component. OnFrame uses them with no null
  // check, so a control removed from the screen must also go from OnFrame.
  Image* bar = nullptr;
  Image* ring = nullptr;
  Text* barLabel = nullptr;
  Text* status = nullptr;
  DynamicJoystick* joystick = nullptr;
  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
  int clicks = 0;

  void OnFrame() override {
    float t = static_cast<float>(Time::unscaledTime());
    // The sine moves the fill by 0.19 either side of 0.62, so it runs between 0.43 and 0.81 and
    // never reaches empty or full.
    float fill = 0.62f + 0.38f * std::sin(t * 0.8f) * 0.5f;
    bar->SetFillAmount(fill);
    // Starts three quarters full and gains a quarter each second; Repeat wraps it at 1, so the
    // ring refills every four seconds.
    ring->SetFillAmount(Mathf::Repeat(0.75f + t * 0.25f, 1.0f));
    // The label is worked out from the bar's own fill, so the two agree. Rounding is downward: a
    // fill of 0.805 reads "80/100".
    barLabel->text = std::to_string(static_cast<int>(std::floor(bar->fillAmount() * 100))) + "/100";
    Vec2 d = joystick->Direction();
    char buf[160];
    std::snprintf(buf, sizeof buf, "clicks %d   toggle %s   slider %.2f   stick (%.2f, %.2f)", clicks,
                  toggle->isOn() ? "on" : "off", slider->value(), d.x, d.y);
    status->text = buf;
  }
};

// A white square with a darker rim, for the sliced panels.
std::shared_ptr<Sprite> PanelSprite() {
  // The distance to the nearest side decides the colour. Texels 0 to 2 from a side form the dark
  // rim; x = 2 gives edge 2 and is rim, while x = 3, away from the other sides, gives 3 and is
  // white.
  auto tex = Texture2D::Create(32, 32, [](int x, int y) {
    int edge = std::min(std::min(x, y), std::min(31 - x, 31 - y));
    return edge < 3 ? Color(0.55f, 0.4f, 0.3f, 1) : Color(1, 1, 1, 1);
  });
  tex->name = "UiDemo panel";
  auto sprite = Sprite::FromTexture(tex);
  // The border of 8 is wider than the 3-texel rim, so the whole rim lies in the slices that keep
  // their thickness when a panel is stretched. A rim thicker than 8 would be distorted.
  sprite->border = {8, 8, 8, 8};
  return sprite;
}

// A soft-edged white disc, for the radial timer.
std::shared_ptr<Sprite> DiscSprite() {
  auto tex = Texture2D::Create(64, 64, [](int x, int y) {
    // Measured from the texel's centre to the middle of the texture. Alpha is full up to a
    // distance of 30 and zero from 31, with a one-texel ramp between: 30.5 gives 0.5.
    float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - Vec2(32));
    return Color(1, 1, 1, Mathf::Clamp01(31 - d));
  });
  tex->name = "UiDemo disc";
  return Sprite::FromTexture(tex);
}

// Builds the controls first and the driver last, since the driver needs pointers to them. Sibling
// order matters too: what is created later lies over what came before.
void Build(Scene&) {
  GameObject* canvasGo = UI::NewCanvas("Canvas");
  Transform* root = canvasGo->transform();
  auto panel = PanelSprite();

  Image* backdrop = UI::NewImage("Backdrop", root, Color(0.98f, 0.93f, 0.86f, 1), {0, 0}, {0, 0});
  backdrop->rectTransform()->Stretch({40, 40}, {-40, -40});
  backdrop->sprite = panel;
  backdrop->type = ImageType::Sliced;
  backdrop->raycastTarget = false;

  // The joystick's area lies under the controls, so they keep their presses.
  DynamicJoystick* joystick = UI::NewDynamicJoystick("Joystick", root, 120);
  auto disc = DiscSprite();
  // Both joystick parts use the same disc; only the alpha differs, so the handle stands out
  // against its fainter background.
  for (RectTransform* part : {joystick->background.get(), joystick->handle.get()}) {
    auto* img = part->GetComponent<Image>();
    img->sprite = disc;
    img->color = Color(0.45f, 0.3f, 0.25f, part == joystick->handle.get() ? 0.8f : 0.3f);
  }

  Text* title = UI::NewText("Title", root, "Interface toolkit", 80, {0, -110}, {1000, 120});
  // Anchored to the middle of the top edge, so the y of -110 counts down from there, whatever the
  // canvas height.
  title->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  title->font = Fonts::Bold();
  title->color = Color(0.35f, 0.2f, 0.15f, 1);
  title->outlineWidth = 3;
  title->outlineColor = Colors::White;

  // One line per language, stacked by a layout group.
  RectTransform* column = UI::NewRect("Languages", root, {0, -200}, {960, 720}, {0.5f, 1});
  // With the pivot on its top edge, the column hangs down from y = -200 instead of being centred
  // there.
  column->SetPivot({0.5f, 1});
  auto* lines = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  // Twelve lines of 56 with eleven gaps of 4 take 716 of the column's 720, so another language
  // needs a taller column or smaller lines.
  lines->spacing = 4;
  lines->childControlWidth = true;
  lines->childForceExpandWidth = true;
  const char* samples[] = {
      "en  Unlocks at day 3",      "zh_TW  解鎖於第 3 天",          "zh_CN  解锁于第 3 天",
      "fr  Débloqué au jour 3",    "de  Freigeschaltet an Tag 3",   "it  Sblocca al giorno 3",
      "ja  3日目にロック解除",     "kr  3일차에 잠금 해제",         "pt_BR  Desbloqueia no dia 3",
      "ru  Откроется на 3-й день", "es_ES  Se desbloquea el día 3", "tr  3. günde açılır",
  };
  for (const char* s : samples) {
    Text* line = UI::NewText("Line", column->transform(), s, 46, {0, 0}, {960, 56}, Alignment::MiddleLeft);
    line->color = Color(0.2f, 0.15f, 0.1f, 1);
  }

  // A progress bar with its "N/100" label and a radial timer beside it.
  Image* track = UI::NewImage("BarTrack", root, Color(0.85f, 0.78f, 0.7f, 1), {-90, -20}, {720, 70});
  Image* bar = UI::NewImage("Bar", track->transform(), Color(0.95f, 0.45f, 0.55f, 1), {0, 0}, {0, 0});
  // The bar covers the whole track at all times; progress is shown by how much of the image is
  // filled, not by its width.
  bar->rectTransform()->Stretch();
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillOrigin = FillOrigin::Left;
  // Created after the bar under the same parent, so the text lies over the fill.
  Text* barLabel = UI::NewText("BarText", track->transform(), "0/100", 44, {0, 0}, {720, 70});
  barLabel->color = Colors::White;
  barLabel->outlineWidth = 2;
  barLabel->outlineColor = Color(0.4f, 0.2f, 0.2f, 1);
  Image* ringBack = UI::NewImage("RingBack", root, Color(0.85f, 0.78f, 0.7f, 1), {360, -20}, {130, 130}, disc);
  Image* ring = UI::NewImage("Ring", ringBack->transform(), Color(0.3f, 0.65f, 0.9f, 1), {0, 0}, {130, 130}, disc);
  ring->type = ImageType::Filled;
  ring->fillMethod = FillMethod::Radial360;

  // Controls.
  Button* play = UI::NewButton("PlayButton", root, "PLAY", {-250, -170}, {380, 140}, Color(0.45f, 0.8f, 0.45f, 1));
  play->GetComponent<Image>()->sprite = panel;
  play->GetComponent<Image>()->type = ImageType::Sliced;
  play->GetComponentInChildren<Text>()->font = Fonts::Bold();
  Toggle* toggle = UI::NewToggle("Toggle", root, {120, -170}, {110, 110}, true);
  Slider* slider = UI::NewSlider("Slider", root, {0, -320}, {800, 40});
  slider->SetValueWithoutNotify(0.35f);

  // A strip of items that scrolls sideways.
  ScrollRect* strip = UI::NewScrollView("Strip", root, {0, -520}, {900, 220}, true);
  strip->GetComponentInChildren<Mask>()->showMaskGraphic = true;
  strip->viewport->GetComponent<Image>()->color = Color(0.9f, 0.84f, 0.76f, 1);
  auto* row = strip->content->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->padding = {20, 20, 20, 20};
  row->spacing = 20;
  row->childAlignment = Alignment::MiddleLeft;
  auto* fit = strip->content->gameObject()->AddComponent<ContentSizeFitter>();
  // The content grows with its items: ten of 180, nine gaps of 20 and 20 of padding at each end
  // make 2020, against a 900 wide view. That surplus is what can be scrolled.
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 10; ++i) {
    // Dividing by 9.0f, one less than the item count, makes the blend run from exactly 0 to
    // exactly 1; an integer divisor would leave all but the last item at the first colour.
    Color c = Lerp(Color(1, 0.6f, 0.4f, 1), Color(0.5f, 0.5f, 1, 1), i / 9.0f);
    Button* item = UI::NewButton("Item", strip->content->transform(), std::to_string(i + 1), {0, 0}, {180, 180}, c);
    item->GetComponent<Image>()->sprite = panel;
    item->GetComponent<Image>()->type = ImageType::Sliced;
  }

  Text* status = UI::NewText("Status", root, "", 36, {0, 90}, {1000, 60});
  // Anchored to the bottom edge, so y counts upward: the status sits at 90 and the hint above it
  // at 150.
  status->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  status->color = Color(0.3f, 0.2f, 0.15f, 1);
  Text* hint = UI::NewText("Hint", root, "Drag anywhere else for the joystick", 34, {0, 150}, {1000, 60});
  hint->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  hint->color = Color(0.5f, 0.4f, 0.35f, 1);

  auto* driver = canvasGo->AddComponent<UiDemoDriver>();
  driver->bar = bar;
  driver->ring = ring;
  driver->barLabel = barLabel;
  driver->status = status;
  driver->joystick = joystick;
  driver->slider = slider;
  driver->toggle = toggle;
  // The handler only counts; the new number appears when OnFrame next writes the status text.
  play->onClick.AddListener(driver, [driver] { ++driver->clicks; });
}

// Initialising this constant runs the lambda at program start, which registers the scene without
// any call from elsewhere. The value itself is not needed.
const bool registered = [] {
  engine::SceneManager::Register("UiDemo", Build);
  return true;
}();

}  // namespace

/*
 * Builds the widget tree of the shop screen and returns the handles its owner needs in a
 * ShopScreen. BuildShopScreen lays out the top bar, then calls CategoryButton once per category;
 * both connect widgets to the game components by filling those components' fields. Icons are
 * computed pixel by pixel and registered under a path, so a later request for that path shares the
 * sprite, and the animator controllers are shared through static holders. Both layouts run the
 * same code and differ in the root's name and in the buttons' placement, spacing and scale.
 */
#include "content/shop/ShopUI.h"

#include <cmath>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Assets.h"
#include "engine/ui/UI.h"
#include "game/core/LocalizedLabel.h"
#include "game/core/ResizeLocalizedLabel.h"
#include "game/shop/AlertAnim.h"
#include "game/shop/ShopUIButton.h"
#include "game/shop/ShopUICash.h"

using namespace engine;

namespace content::shop {

namespace {

const Color kInk{0.42f, 0.2f, 0.28f, 1};
const Color kCard{1, 0.97f, 0.93f, 1};

// Small sprites drawn in code: f gives each pixel from x, y in -1..1.
std::shared_ptr<Sprite> Drawn(const std::string& path, int size, Color (*f)(float, float)) {
  // The path alone identifies a drawing: once it is registered, a later call gets that sprite
  // whatever size or f it passes. Each picture therefore needs its own path.
  if (!Assets<Sprite>::Has(path))
    Assets<Sprite>::Register(path, [path, size, f] {
      // The half pixel samples pixel centres, which keeps the picture symmetric: at size 64 the
      // first column is x = -0.984 and the last is 0.984.
      auto sprite = Sprite::FromTexture(Texture2D::Create(
          size, size, [&](int px, int py) { return f((px + 0.5f) / size * 2 - 1, (py + 0.5f) / size * 2 - 1); }));
      sprite->name = path;
      return sprite;
    });
  return Assets<Sprite>::Load(path);
}

Color CoinPixel(float x, float y) {
  float r = std::sqrt(x * x + y * y);
  // Tested from the outside in: beyond 0.95 is transparent, 0.78 to 0.95 is the darker rim, and
  // the rest is the face.
  if (r > 0.95f) return {1, 1, 1, 0};
  if (r > 0.78f) return {0.9f, 0.62f, 0.12f, 1};
  // A raised star-like mark in the middle.
  bool mark = std::fabs(x) < 0.12f && std::fabs(y) < 0.45f;
  return mark ? Color(0.95f, 0.7f, 0.15f, 1) : Color(1, 0.84f, 0.25f, 1);
}

Color VideoPixel(float x, float y) {
  bool body = std::fabs(x + 0.15f) < 0.55f && std::fabs(y) < 0.45f;
  // The lens starts where the body ends, at x = 0.4, and its half height widens from 0.07 there to
  // 0.42 at x = 0.9.
  bool lens = x > 0.4f && x < 0.9f && std::fabs(y) < (x - 0.3f) * 0.7f;
  bool play = x > -0.45f && x < 0.15f && std::fabs(y) < (0.15f - x) * 0.5f;
  // The play mark lies inside the body, so it must be tested first or the white body would cover
  // it.
  if (play && body) return {1, 0.55f, 0.2f, 1};
  return body || lens ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0);
}

Color ArrowPixel(float x, float y) {
  // The head is 0.81 wide to each side at its base, y = 0, and narrows to a point at y = 0.9.
  bool head = y > 0 && std::fabs(x) < (0.9f - y) * 0.9f;
  bool shaft = y <= 0 && y > -0.85f && std::fabs(x) < 0.28f;
  return head || shaft ? Color(0.35f, 0.85f, 0.35f, 1) : Color(1, 1, 1, 0);
}

// Shows an alert: pops in, stays a moment, then hides itself by the "DisableObject" event.
std::shared_ptr<const AnimatorController> AlertController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto clip = std::make_shared<AnimationClip>("Alert");
    // Scale starts at 0.2, overshoots to 1.1 at 0.15 s, settles at 1 by 0.3 s and holds there
    // until the event at the clip's end.
    AnimationCurve scale = AnimationCurve::Smooth({{0, 0.2f}, {0.15f, 1.1f}, {0.3f, 1}, {1.5f, 1}});
    clip->SetScale("", &scale, &scale, &scale);
    clip->SetLength(1.6f);
    clip->AddEvent(1.6f, "DisableObject");
    auto c = std::make_shared<AnimatorController>();
    c->name = "Alert";
    c->AddTrigger("Alert");
    // Idle has no clip, so the panel is not animated until the trigger is set.
    c->AddState("Idle", nullptr);
    c->AddState("Alert", clip);
    c->AddAnyStateTransition("Alert").If("Alert");
    return c;
  });
  return controller.Get();
}

// The "upgrade available" arrow bobs up and down.
std::shared_ptr<const AnimatorController> BobController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto clip = std::make_shared<AnimationClip>("Bob", true);
    AnimationCurve y = AnimationCurve::Smooth({{0, 0}, {0.4f, 18}, {0.8f, 0}});
    // "Arrow" is the child's name as CategoryButton creates it under the animated object; renaming
    // one without the other stops the bobbing. The curve begins and ends at 0, so the repeat has
    // no jump.
    clip->SetPosition("Arrow", nullptr, &y, nullptr);
    clip->SetLength(0.8f);
    auto c = std::make_shared<AnimatorController>();
    c->name = "Bob";
    c->AddState("Bob", clip);
    return c;
  });
  return controller.Get();
}

Text* Label(const std::string& name, Transform* parent, const std::string& english, float size, Vec2 at, Vec2 box,
            Color color = kInk) {
  Text* text = UI::NewText(name, parent, english, size, at, box);
  text->font = Fonts::Bold();  // the weight of every other caption of the game
  text->color = color;
  text->enableAutoSizing = true;
  // Auto sizing may go down to 40% of the asked size, so a 54 point label can shrink to 21.6 to
  // fit its box.
  text->fontSizeMin = size * 0.4f;
  text->fontSizeMax = size;
  return text;
}

void Translated(Text* text) {
  // The current English text becomes the translation key, so call this after the text is set and
  // before anything replaces it.
  text->gameObject()->AddComponent<game::LocalizedLabelCanvasText>()->labelKey = text->text;
}

GameObject* Alert(Transform* parent, Vec2 at) {
  Image* panel = UI::NewImage("CashAlert", parent, Color(0.95f, 0.35f, 0.4f, 0.95f), at, {560, 110});
  panel->raycastTarget = false;
  Translated(Label("Text", panel->transform(), "NOT ENOUGH COINS", 54, {0, 0}, {520, 90}, Colors::White));
  panel->gameObject()->AddComponent<Animator>()->controller = AlertController();
  panel->gameObject()->AddComponent<game::AlertAnim>();
  // Hidden only after the animator and the alert component are attached; whoever shows it must
  // activate the object first.
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

game::ShopUIButton* CategoryButton(Transform* parent, game::ShopUpgrade* category, Vec2 at, float scale) {
  RectTransform* slot = UI::NewRect("Slot", parent, at, {320, 470});
  // Scaling the slot scales everything in it, so the offsets and sizes below stay in full-size
  // units for both layouts.
  slot->transform()->SetLocalScale(Vec3(scale, scale, 1));
  Image* card = UI::NewImage("Card", slot->transform(), kCard, {0, 0}, {320, 470});
  card->raycastTarget = false;

  // The button itself is the piece's icon; the rest hangs around it.
  Image* icon = UI::NewImage("Button", slot->transform(), Colors::White, {0, 10}, {230, 230});
  icon->preserveAspect = true;
  auto* pressable = icon->gameObject()->AddComponent<Button>();
  auto* button = icon->gameObject()->AddComponent<game::ShopUIButton>();
  button->shopUpgrade = category;
  Transform* b = icon->transform();
  button->levelText = Label("Level", b, "LEVEL 1", 46, {0, 175}, {300, 70});

  // The cash and RV buttons share one position and size, so only one should be active at a time;
  // the cash one starts visible.
  Image* cash = UI::NewImage("CashButton", b, Color(0.4f, 0.8f, 0.45f, 1), {0, -175}, {270, 90});
  UI::NewImage("Coin", cash->transform(), Colors::White, {-90, 0}, {64, 64}, Drawn("Shop/Coin", 64, CoinPixel));
  button->cashText = Label("Price", cash->transform(), "0", 52, {30, 0}, {170, 80}, Colors::White);
  button->cashButton = cash->gameObject();

  Image* rv = UI::NewImage("RVButton", b, Color(1, 0.6f, 0.25f, 1), {0, -175}, {270, 90});
  UI::NewImage("Video", rv->transform(), Colors::White, {0, 0}, {110, 80}, Drawn("Shop/Video", 64, VideoPixel));
  // Added after the video icon and as large as the whole RV button, so it dims both when active.
  Image* rvTint = UI::NewImage("RVTint", rv->transform(), Color(0.3f, 0.3f, 0.3f, 0.6f), {0, 0}, {270, 90});
  button->rvButton = rv->gameObject();
  button->rvTint = rvTint->gameObject();
  rv->gameObject()->SetActive(false);

  // The animator sits on this empty rect and moves only the child, so the clip's offsets are
  // relative to the rect's own place.
  RectTransform* anim = UI::NewRect("UpgradeAnim", b, {110, 95}, {80, 80});
  UI::NewImage("Arrow", anim->transform(), Colors::White, {0, 0}, {70, 70}, Drawn("Shop/Arrow", 64, ArrowPixel))
      ->raycastTarget = false;
  anim->gameObject()->AddComponent<Animator>()->controller = BobController();
  button->upgradeAnim = anim->gameObject();

  // The tint is a child of the icon, which stands 10 above the slot's centre; the -10 brings it
  // back over the card, whose size it shares.
  Image* tint = UI::NewImage("Tint", b, Color(0.25f, 0.2f, 0.25f, 0.45f), {0, -10}, {320, 470});
  tint->raycastTarget = false;
  button->tint = tint->gameObject();
  tint->gameObject()->SetActive(false);

  pressable->onClick.AddListener(button, &game::ShopUIButton::UpgradeItem);
  return button;
}

}  // namespace

// The categories are stored in the buttons as plain pointers, so they must outlive the screen. An
// empty list gives a screen with an empty shelf.
ShopScreen BuildShopScreen(Transform* canvas, const std::vector<game::ShopUpgrade*>& categories, bool older) {
  ShopScreen screen;
  RectTransform* root = UI::NewRect(older ? "OldUI" : "UI", canvas);
  root->Stretch();
  screen.root = root->gameObject();
  Transform* r = root->transform();

  // Back button and title along the top.
  RectTransform* top = UI::NewRect("Top", r, {0, -120}, {1080, 200}, {0.5f, 1});
  screen.back =
      UI::NewButton("BackButton", top->transform(), "BACK", {-370, 0}, {280, 120}, Color(0.55f, 0.78f, 0.95f, 1));
  // The caption is the Text that NewButton creates under the button; it is restyled here to match
  // the other labels.
  screen.backText = screen.back->GetComponentInChildren<Text>();
  screen.backText->font = Fonts::Bold();
  screen.backText->fontSize = 56;
  // A long translation shrinks to the button (the current layout's manager sets its own cap).
  screen.backText->enableAutoSizing = true;
  screen.backText->fontSizeMin = 24;
  screen.backText->fontSizeMax = 56;
  screen.backText->color = Colors::White;
  Translated(screen.backText);
  // The shop lets a translated back caption grow far past the English one; the languages
  // listed keep it at the English size.
  auto* resize = screen.backText->gameObject()->AddComponent<game::ResizeLocalizedLabel>();
  // The cap equals the English font size set above, so the two should be changed together.
  resize->MaxSize = 56;
  using R = game::ResizeLocalizedLabel::Language;
  resize->resizeList = {R::Chinese_Trad, R::Chinese_Simp, R::French,    R::German,  R::Italian,
                        R::Japanese,     R::Korean,       R::Portugese, R::Russian, R::Spanish};
  Translated(Label("Title", top->transform(), "SHOP", 96, {0, 0}, {360, 130}));

  // The coin label.
  Image* cashPanel = UI::NewImage("Cash", top->transform(), Color(0.45f, 0.22f, 0.3f, 0.85f), {350, 0}, {300, 100});
  UI::NewImage("Coin", cashPanel->transform(), Colors::White, {-110, 0}, {80, 80}, Drawn("Shop/Coin", 64, CoinPixel));
  Text* cashText = Label("Text", cashPanel->transform(), "0", 60, {30, 0}, {200, 90}, Colors::White);
  auto* cash = cashPanel->gameObject()->AddComponent<game::ShopUICash>();
  cash->cashText = cashText;
  // The alert hangs from the top bar rather than from the coin panel, and starts below it.
  cash->cashAlert = Alert(top->transform(), {220, -140});
  screen.cash = cash;

  // One button per category: a row along the bottom in the older layout, a column on the right
  // in the current one.
  const int n = static_cast<int>(categories.size());
  // The older shelf is anchored to the middle of the bottom edge and raised by 320; the current
  // one is anchored to the middle of the right edge and moved 190 inward.
  RectTransform* shelf = UI::NewRect("Buttons", r, older ? Vec2{0, 320} : Vec2{-190, -60}, {1080, 500},
                                     older ? Vec2{0.5f, 0} : Vec2{1, 0.5f});
  for (int i = 0; i < n; ++i) {
    // Centres the buttons on the shelf: three get offsets -1, 0, 1 and four get -1.5 to 1.5. The
    // column negates the offset so the first category is on top.
    float offset = static_cast<float>(i) - (n - 1) / 2.0f;
    Vec2 at = older ? Vec2{offset * 345, 0} : Vec2{0, -offset * 420};
    // At scale 0.85 a slot is about 400 high, which fits the column's 420 step; at full scale its
    // 320 width fits the row's 345.
    screen.buttons.push_back(CategoryButton(shelf->transform(), categories[i], at, older ? 1 : 0.85f));
  }
  return screen;
}

}  // namespace content::shop

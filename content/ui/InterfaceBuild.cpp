/*
 * Assembles small interface elements from UI rects, images and texts, so that a screen has to give
 * little more than names, places and colours. Pictures, panels and buttons take their art from
 * LoadSprite, and texts share one styling path that ends in either a translated label or one that
 * code writes. Decorative images give up raycastTarget, while button faces and the backdrop keep
 * what NewImage gives them. The alert and the coin flight are built together with their animation
 * clips, so child names and clip paths must agree.
 */
#include "content/ui/InterfaceBuild.h"

#include <cmath>

#include "content/ui/InterfaceSprites.h"
#include "content/ui/Localized.h"
#include "engine/core/AssetCaches.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;

RectTransform* FullRect(const std::string& name, Transform* parent) {
  RectTransform* rect = UI::NewRect(name, parent);
  rect->Stretch();
  return rect;
}

RectTransform* Anchored(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  return UI::NewRect(name, parent, position, size, anchor);
}

Image* Picture(const std::string& name, Transform* parent, const std::string& spritePath, Vec2 position, Vec2 size,
               Color colour) {
  Image* image = UI::NewImage(name, parent, colour, position, size, LoadSprite(spritePath));
  image->preserveAspect = true;
  // Touches have to reach what lies behind: in IconButton the picture made here covers the middle
  // of the button's own face.
  image->raycastTarget = false;
  return image;
}

Image* Panel(const std::string& name, Transform* parent, const std::string& spritePath, Vec2 position, Vec2 size,
             Color colour) {
  Image* image = UI::NewImage(name, parent, colour, position, size, LoadSprite(spritePath));
  // Sliced drawing keeps the corners at the size set by the sprite's border, so one small pill
  // serves both a 900 x 170 alert and a 290 x 96 counter.
  image->type = ImageType::Sliced;
  image->raycastTarget = false;
  return image;
}

namespace {
Text* StyledText(const std::string& name, Transform* parent, const std::string& text, float maxSize, Vec2 position,
                 Vec2 size, Color colour, Alignment alignment) {
  Text* t = UI::NewText(name, parent, text, maxSize, position, size, alignment);
  t->font = Fonts::Bold();
  t->enableAutoSizing = true;
  t->fontSizeMax = maxSize;
  // The lower limit must not pass the upper one: a maxSize of 12 gives a range of 12 to 12 instead
  // of 18 to 12.
  t->fontSizeMin = std::min(18.0f, maxSize);
  t->color = colour;
  return t;
}
}  // namespace

Text* Label(const std::string& name, Transform* parent, const std::string& english, float maxSize, Vec2 position,
            Vec2 size, Color colour, Alignment alignment) {
  Text* t = StyledText(name, parent, english, maxSize, position, size, colour, alignment);
  // This call is the one difference from Writable, so a text that code rewrites later belongs
  // there and not here.
  Translated(t);
  return t;
}

Text* Writable(const std::string& name, Transform* parent, const std::string& initial, float maxSize, Vec2 position,
               Vec2 size, Color colour, Alignment alignment) {
  return StyledText(name, parent, initial, maxSize, position, size, colour, alignment);
}

Button* TextButton(const std::string& name, Transform* parent, const std::string& english, Vec2 position, Vec2 size,
                   Color colour, bool translated) {
  Image* back = UI::NewImage(name, parent, colour, position, size, LoadSprite(SpritePath::kButton));
  back->type = ImageType::Sliced;
  Button* button = back->gameObject()->AddComponent<Button>();
  // A 400 x 120 button leaves a 360 x 90 box for a label of at most 50.4.
  Vec2 box{size.x - 40, size.y - 30};
  Text* label = translated ? Label("Text", back->transform(), english, size.y * 0.42f, {0, 4}, box, Colors::White)
                           : Writable("Text", back->transform(), english, size.y * 0.42f, {0, 4}, box, Colors::White);
  label->outlineWidth = 3;
  // The button's colour at 60 percent brightness, with alpha set to 1 so that a translucent button
  // still gets a solid outline.
  label->outlineColor = Color(colour.r * 0.6f, colour.g * 0.6f, colour.b * 0.6f, 1);
  return button;
}

Button* IconButton(const std::string& name, Transform* parent, const std::string& iconPath, Vec2 position,
                   float diameter, Color colour) {
  Image* back = UI::NewImage(name, parent, colour, position, {diameter, diameter}, LoadSprite(SpritePath::kCircle));
  Button* button = back->gameObject()->AddComponent<Button>();
  // Nothing may be added under back before the icon, which has to stay child 0. A diameter of 100
  // gives an icon 64 wide.
  Picture("Icon", back->transform(), iconPath, {0, 0}, Vec2(diameter * 0.64f));
  return button;
}

GameObject* CoinCounter(game::UIController& ui, Transform* parent, const char* name) {
  RectTransform* root = Anchored(name, parent, {1, 1}, {-185, -110}, {330, 110});
  Panel("Back", root->transform(), SpritePath::kPill, {20, 0}, {290, 96}, Color(1, 1, 1, 0.92f));
  Picture("Coin", root->transform(), SpritePath::kCoin, {-125, 0}, {110, 110});
  Text* count = Writable("Count", root->transform(), "0", 62, {45, 0}, {220, 80});
  // Appends on each call, so building the same counter twice would leave two entries.
  ui.Cash.emplace_back(count);
  return root->gameObject();
}

Image* Backdrop(Transform* parent) {
  // The size is a placeholder; Stretch then fits the rect to its parent.
  Image* dim = UI::NewImage("Backdrop", parent, Palette::kDim, {0, 0}, {100, 100});
  dim->rectTransform()->Stretch();
  return dim;
}

void OnClick(Button* button, game::UIController* ui, std::function<void(game::UIController&)> fn) {
  // ui is held as a raw pointer and dereferenced at click time, so it must not be null and must
  // still exist when the button is clicked.
  button->onClick.AddListener(ui, [ui, fn = std::move(fn)] { fn(*ui); });
}

void OnPress(Button* button, game::UIController* ui, std::function<void(game::UIController&)> fn) {
  OnClick(button, ui, [fn = std::move(fn)](game::UIController& u) {
    u.PlayButtonSound();
    fn(u);
  });
}

namespace {

std::shared_ptr<const AnimatorController> AlertController() {
  // The static holder is shared by all calls, so alerts do not each build a clip and a controller.
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto clip = std::make_shared<AnimationClip>("Alert");
    // Grows from 0.6 to 1.08 at 0.18 s and settles at 1 by 0.3 s. The alpha below is full from
    // 0.12 s to 1.6 s and reaches 0 at 2.1 s, which is also the clip's length.
    AnimationCurve scale = AnimationCurve::Smooth({{0, 0.6f}, {0.18f, 1.08f}, {0.3f, 1}});
    clip->SetScale("", &scale, &scale, nullptr);
    clip->SetCustomCurve("", "canvasGroup.alpha", AnimationCurve::Polyline({{0, 0}, {0.12f, 1}, {1.6f, 1}, {2.1f, 0}}));
    clip->SetLength(2.1f);
    auto c = std::make_shared<AnimatorController>();
    c->name = "Alert";
    c->AddTrigger("Alert");
    c->AddState("Idle", nullptr);
    c->AddState("Alert", clip);
    // Lets a second trigger restart the clip while the first alert is still showing.
    c->AddAnyStateTransition("Alert").If("Alert").canTransitionToSelf = true;
    return c;
  });
  return controller.Get();
}

}  // namespace

GameObject* Alert(const std::string& name, Transform* parent, const std::string& english, Vec2 position,
                  bool translated) {
  RectTransform* root = UI::NewRect(name, parent, position, {900, 170});
  auto* group = root->gameObject()->AddComponent<CanvasGroup>();
  // Starts transparent so that activating the object shows nothing until the clip raises the
  // alpha.
  group->alpha = 0;
  group->blocksRaycasts = false;
  Panel("Panel", root->transform(), SpritePath::kPill, {0, 0}, {900, 170}, Color(0.28f, 0.16f, 0.22f, 0.9f));
  Text* text = translated ? Label("Text", root->transform(), english, 64, {0, 0}, {820, 130}, Colors::White)
                          : Writable("Text", root->transform(), english, 64, {0, 0}, {820, 130}, Colors::White);
  text->enableWordWrapping = true;
  root->gameObject()->AddComponent<Animator>()->controller = AlertController();
  root->gameObject()->SetActive(false);
  return root->gameObject();
}

Animator* CoinFly(const std::string& name, Transform* parent, Vec2 from, Vec2 to) {
  RectTransform* root = FullRect(name, parent);
  auto clip = std::make_shared<AnimationClip>(name);
  constexpr int kCoins = 8;
  for (int i = 0; i < kCoins; ++i) {
    std::string coin = "Coin" + std::to_string(i);
    float angle = glm::radians(45.0f * static_cast<float>(i));
    // Eight coins stand 45 degrees apart on a circle of radius 70: coin 2, at 90 degrees, starts
    // 70 above from.
    Vec2 start = from + Vec2(std::cos(angle), std::sin(angle)) * 70.0f;
    Image* image = Picture(coin, root->transform(), SpritePath::kCoin, start, {90, 90});
    image->transform()->SetLocalScale(Vec3(0));
    // Coins leave 0.05 s apart. Coin 7 has d = 0.35 and lands at 0.97 s, inside the 1.1 s clip; a
    // longer delay or more coins needs a longer clip.
    float d = 0.05f * static_cast<float>(i);
    AnimationCurve x = AnimationCurve::Polyline({{0, start.x}, {d + 0.12f, start.x}, {d + 0.62f, to.x}});
    AnimationCurve y = AnimationCurve::Polyline({{0, start.y}, {d + 0.12f, start.y}, {d + 0.62f, to.y}});
    // The clip finds the coin by its child name, so both must use the same string.
    clip->SetPosition(coin, &x, &y, nullptr);
    AnimationCurve s = AnimationCurve::Polyline({{0, 0}, {d, 0}, {d + 0.1f, 1.1f}, {d + 0.55f, 0.9f}, {d + 0.62f, 0}});
    clip->SetScale(coin, &s, &s, nullptr);
  }
  clip->SetLength(1.1f);
  auto controller = std::make_shared<AnimatorController>();
  controller->name = name;
  controller->AddState("Fly", clip);
  auto* animator = root->gameObject()->AddComponent<Animator>();
  animator->controller = controller;
  // Left disabled so that the flight does not run as soon as the screen appears; the caller
  // enables it.
  animator->SetEnabled(false);
  return animator;
}

std::shared_ptr<AnimatorController> Looping(const std::string& name, std::shared_ptr<AnimationClip> clip) {
  // Changes the caller's clip itself, so a clip shared with another controller would loop there
  // too.
  clip->loop = true;
  auto controller = std::make_shared<AnimatorController>();
  controller->name = name;
  controller->AddState(name, std::move(clip));
  return controller;
}

}  // namespace content::ui

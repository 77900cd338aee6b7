// The end screen over the dessert on display: the stars that pop in one by one, the level
// track's bar, the reward with its tripling and decline buttons, and the three unlock screens
// (level, VIP and revenge track) that its animator's states bring in by name.
#include <cmath>

#include "content/ui/InterfaceBuild.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/Screens.h"
#include "content/ui/SpritePainter.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Assets.h"
#include "game/progression/UnlockItemLoading.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;
using game::UIController;

namespace {

constexpr const char* kBurst = "UI/Burst";
constexpr float kStarPopSeconds = 0.35f;
constexpr float kUnlockPopSeconds = 0.4f;

// Soft rays round a glow, behind an unlocked item.
std::shared_ptr<Sprite> BurstSprite() {
  SpritePainter p(256, 256);
  const Vec2 c{128, 128};
  constexpr int kRays = 12;
  for (int i = 0; i < kRays; ++i) {
    float a = 2 * Mathf::PI * static_cast<float>(i) / kRays, w = Mathf::PI / kRays * 0.55f;
    p.Polygon(
        {c, c + Vec2(std::cos(a - w), std::sin(a - w)) * 126.0f, c + Vec2(std::cos(a + w), std::sin(a + w)) * 126.0f},
        Color(1, 0.93f, 0.6f, 0.55f));
  }
  p.Disc(c, 70, Color(1, 0.97f, 0.8f, 0.75f));
  p.Disc(c, 52, Color(1, 1, 0.95f, 0.9f));
  return p.ToSprite(kBurst);
}

const bool registered = [] {
  RegisterPainted(kBurst, BurstSprite);
  return true;
}();

// A star's pop: from nothing past its size and back, once its animator is switched on.
std::shared_ptr<AnimatorController> StarPop() {
  static MadeAsset<std::shared_ptr<AnimatorController>> controller([] {
    auto clip = std::make_shared<AnimationClip>("Star Pop");
    AnimationCurve scale = AnimationCurve::Smooth({{0, 0}, {0.2f, 1.3f}, {kStarPopSeconds, 1}});
    clip->SetScale("", &scale, &scale, &scale);
    AnimationCurve turn = AnimationCurve::Smooth({{0, -40}, {0.2f, 8}, {kStarPopSeconds, 0}});
    clip->SetRotation("", nullptr, nullptr, &turn);
    clip->SetLength(kStarPopSeconds);
    auto c = std::make_shared<AnimatorController>();
    c->name = "Star";
    c->AddState("Pop", clip);
    return c;
  });
  return controller.Get();
}

const char* const kUnlockScreens[] = {"UnlockScreen", "VIPUnlockScreen", "RevengeUnlockScreen"};
constexpr const char* kBarName = "EndScreenUnlockItemLoading";

// "Idle" keeps every unlock screen away; each unlock state brings its own in with a pop, its
// rays turning slowly, and puts the track's bar away: the card shows the item the bar led to,
// and its finish button takes the bar's place.
std::shared_ptr<AnimatorController> EndScreenStates() {
  static MadeAsset<std::shared_ptr<AnimatorController>> controller([] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "EndScreen";
    auto idle = std::make_shared<AnimationClip>("Idle");
    for (const char* screen : kUnlockScreens)
      idle->SetCurve(screen, CurveProperty::Active, AnimationCurve::Constant(0, 0.1f, 0));
    idle->SetLength(0.1f);
    c->AddState("Idle", idle);
    const char* const states[] = {"Unlock New Item", "Unlock New VIP Item", "Unlock New Revenge Item"};
    for (int i = 0; i < 3; ++i) {
      auto clip = std::make_shared<AnimationClip>(states[i]);
      for (int j = 0; j < 3; ++j)
        clip->SetCurve(kUnlockScreens[j], CurveProperty::Active, AnimationCurve::Constant(0, 6, i == j ? 1.0f : 0.0f));
      clip->SetCurve(kBarName, CurveProperty::Active, AnimationCurve::Constant(0, 6, 0));
      const std::string card = std::string(kUnlockScreens[i]) + "/Card";
      AnimationCurve pop = AnimationCurve::Smooth({{0, 0.3f}, {0.25f, 1.08f}, {kUnlockPopSeconds, 1}});
      clip->SetScale(card, &pop, &pop, nullptr);
      AnimationCurve turn = AnimationCurve::Polyline({{0, 0}, {6, -90}});
      clip->SetRotation(card + "/Burst", nullptr, nullptr, &turn);
      clip->SetLength(6);
      c->AddState(states[i], clip);
    }
    return c;
  });
  return controller.Get();
}

void BuildStars(UIController& ui, Transform* root) {
  RectTransform* row = UI::NewRect("Stars", root, {0, 690}, {900, 320});
  Panel("Ribbon", row->transform(), SpritePath::kPill, {0, -40}, {820, 150}, Color(1, 1, 1, 0.85f));
  struct Slot {
    Vec2 at;
    float size;
  };
  const Slot slots[] = {{{-250, -10}, 210}, {{0, 40}, 270}, {{250, -10}, 210}};
  for (int i = 0; i < 3; ++i) {
    Transform* r = row->transform();
    Picture("Slot" + std::to_string(i), r, SpritePath::kStar, slots[i].at, Vec2(slots[i].size),
            Color(0.45f, 0.35f, 0.42f, 0.35f));
    Image* star = Picture("Star" + std::to_string(i), r, SpritePath::kStar, slots[i].at, Vec2(slots[i].size));
    auto* pop = star->gameObject()->AddComponent<Animator>();
    pop->controller = StarPop();
    pop->SetEnabled(false);
    ui.stars.emplace_back(star->gameObject());
  }
}

// The level track's bar with its title, under the dessert; the bar, the reward and the coin buttons keep
// low, so the dessert and the customer behind it have the middle of the screen.
void BuildBar(UIController& ui, Transform* root) {
  GameObject* bar = Instantiate(Prefabs::Load("UI/UnlockItemLoading"), root);
  bar->name = kBarName;
  bar->GetComponent<RectTransform>()->SetAnchoredPosition({0, -470});
  Text* title = Label("NextToUnlock", bar->transform(), "NEXT TO UNLOCK", 56, {-70, 92}, {640, 66}, Colors::White);
  title->outlineWidth = 3;
  title->outlineColor = Palette::kInk;
  ui.nextToUnlock = title;
  ui.unlockItemLoading = bar->GetComponent<game::UnlockItemLoading>();
  bar->SetActive(false);
}

void BuildReward(UIController& ui, Transform* root) {
  Image* reward = Panel("RewardText", root, SpritePath::kPill, {0, -630}, {620, 130}, Color(1, 1, 1, 0.92f));
  Transform* r = reward->transform();
  ui.rewardAtEndText = Label("RewardAtEndText", r, "REWARD", 60, {-140, 0}, {280, 90}, Palette::kPurple);
  Picture("Coin", r, SpritePath::kCoin, {60, 0}, {100, 100});
  Text* amount = Writable("RewardCashText", r, "0", 76, {190, 0}, {200, 100}, Palette::kGold);
  amount->outlineWidth = 3;
  amount->outlineColor = Palette::kInk;
  ui.rewardCashText = amount;
  ui.rewardText = reward->gameObject();
}

// The two ways to take the coins side by side, of one size and weight: the plain coins in blue on
// the left, the tripling video in green on the right.
constexpr Vec2 kCoinButtonSize{500, 170};
constexpr float kCoinButtonsY = -800, kCoinButtonX = 262, kFinishY = -460;

void BuildButtons(UIController& ui, Transform* root) {
  Image* back = UI::NewImage("Cash3XButton", root, Palette::kGreen, {kCoinButtonX, kCoinButtonsY}, kCoinButtonSize,
                             LoadSprite(SpritePath::kButton));
  back->type = ImageType::Sliced;
  Button* triple = back->gameObject()->AddComponent<Button>();
  OnPress(triple, &ui, [](UIController& u) { u.GetMoney(true); });
  Transform* t = triple->transform();
  Picture("Video", t, SpritePath::kVideo, {-175, 6}, {120, 92});
  Picture("Coin", t, SpritePath::kCoin, {-55, 6}, {96, 96});
  Text* tripled = Writable("MultipliedCashText", t, "0", 84, {120, 8}, {240, 120}, Colors::White);
  tripled->outlineWidth = 3;
  tripled->outlineColor = Color(0.2f, 0.45f, 0.2f, 1);
  ui.multipliedCashText = tripled;
  Image* tint = Panel("Cash3XTint", t, SpritePath::kButton, {0, 0}, kCoinButtonSize, Color(0.2f, 0.2f, 0.25f, 0.55f));
  ui.Cash3XTint = tint->gameObject();
  tint->gameObject()->SetActive(false);
  ui.Cash3XButton = triple;
  triple->gameObject()->SetActive(false);

  Button* decline = TextButton("CashDeclineButton", root, "GET 0", {-kCoinButtonX, kCoinButtonsY}, kCoinButtonSize,
                               Palette::kBlue, false);
  OnPress(decline, &ui, [](UIController& u) { u.GetMoney(false); });
  ui.normalCashText = decline->GetComponentInChildren<Text>();
  ui.CashDeclineButton = decline;
  decline->gameObject()->SetActive(false);

  // Under the unlock card, where the bar was: clear of the coin buttons should both ever show.
  Button* finish = TextButton("FinishButton", root, "CONTINUE", {0, kFinishY}, {560, 170}, Palette::kGreen);
  OnPress(finish, &ui, [](UIController& u) { u.FinishUnlockScreen(); });
  ui.finishButton = finish;
  finish->gameObject()->SetActive(false);
}

// One unlock screen: a card with the title, the item on its rays and the item's name; a badge
// tells the VIP and revenge tracks' items apart.
void BuildUnlockScreen(Transform* root, const char* name, const char* badge, Color accent, Ref<Image>& image,
                       Ref<Text>& text) {
  GameObject* screen = FullRect(name, root)->gameObject();
  Transform* s = screen->transform();
  Image* dim = UI::NewImage("Dim", s, Color(0.16f, 0.08f, 0.12f, 0.35f), {0, 0}, {100, 100});
  dim->rectTransform()->Stretch();
  dim->raycastTarget = false;
  // Its foot stays over the finish button below it.
  Image* card = Panel("Card", s, SpritePath::kPanel, {0, 150}, {820, 900}, Palette::kCream);
  Transform* c = card->transform();
  // Under the title and the name: its turning rays reach them.
  Picture("Burst", c, kBurst, {0, 40}, {640, 640});
  Text* title = Label("Title", c, "NEW ITEM!", 92, {0, 370}, {700, 130}, accent);
  title->outlineWidth = 2;
  title->outlineColor = Colors::White;
  Image* item = Picture("ItemImage", c, SpritePath::kCircle, {0, 40}, {400, 400});
  if (badge) Picture("Badge", c, badge, {250, 250}, {190, 120});
  Text* label = Writable("ItemName", c, "", 72, {0, -330}, {720, 120}, Palette::kInk);
  label->enableWordWrapping = true;
  image = item;
  text = label;
  screen->SetActive(false);
}

}  // namespace

void BuildEndScreen(UIController& ui, Transform* canvas) {
  GameObject* screen = FullRect("EndScreen", canvas)->gameObject();
  ui.EndScreen = screen;
  Transform* root = screen->transform();
  CoinCounter(ui, root, "EndScreenCoins");
  BuildStars(ui, root);
  BuildBar(ui, root);
  BuildReward(ui, root);
  BuildUnlockScreen(root, kUnlockScreens[0], nullptr, Palette::kPink, ui.unlockImage, ui.unlockText);
  BuildUnlockScreen(root, kUnlockScreens[1], SpritePath::kBadgeVIP, Color(0.78f, 0.5f, 0.1f, 1), ui.VIPUnlockImage,
                    ui.VIPUnlockText);
  BuildUnlockScreen(root, kUnlockScreens[2], SpritePath::kBadgeRevenge, Palette::kPurple, ui.RevengeUnlockImage,
                    ui.RevengeUnlockText);
  // Over the unlock screens: the finish button shows on them.
  BuildButtons(ui, root);
  screen->AddComponent<Animator>()->controller = EndScreenStates();
  screen->SetActive(false);
}

}  // namespace content::ui

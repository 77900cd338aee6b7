/*
 * Builds small cards from the interface toolkit and wires their buttons to the ad and rate-us
 * calls. NewCard lays out the canvas and panel, and NewCardButton adds buttons to that panel.
 * CardPresenter holds the view of the ad card it has open and only draws it: its buttons go back
 * through Ads, which decides when to call Close. The two prompts have no such owner, so their
 * button handlers destroy them.
 */
#include "engine/services/AdCards.h"

#include <cmath>
#include <string>

#include "engine/core/Core.h"
#include "engine/services/RateUs.h"
#include "engine/ui/UI.h"

namespace engine::services {
namespace {

constexpr int kCardSortingOrder = 500;  // above the game's screens and its fade overlay
const Color kDim{0, 0, 0, 0.7f};
const Color kPanel{1, 1, 1, 1};
const Color kInk{0.15f, 0.15f, 0.2f, 1};

struct CardView {
  Ref<GameObject> root;
  Text* title = nullptr;
  Text* countdown = nullptr;
};

// A canvas that survives scene loads, with a dimmed backdrop and a centred panel.
CardView NewCard(const std::string& heading, const std::string& line) {
  CardView v;
  GameObject* canvas = UI::NewCanvas("AdCard", {1080, 1920}, 0, kCardSortingOrder);
  DontDestroyOnLoad(canvas);
  v.root = canvas;
  Image* dim = UI::NewImage("Dim", canvas->transform(), kDim, {0, 0}, {1080, 1920});
  dim->GetComponent<RectTransform>()->Stretch();
  Image* panel = UI::NewImage("Panel", canvas->transform(), kPanel, {0, 0}, {860, 700});
  v.title = UI::NewText("Title", panel->transform(), heading, 64, {0, 220}, {800, 120});
  v.title->color = kInk;
  Text* placement = UI::NewText("Placement", panel->transform(), line, 40, {0, 100}, {800, 80});
  placement->color = kInk;
  v.countdown = UI::NewText("Countdown", panel->transform(), "", 56, {0, -20}, {800, 100});
  v.countdown->color = kInk;
  return v;
}

Button* NewCardButton(const CardView& v, const std::string& label, Vec2 at) {
  // Looks the panel up by the name NewCard gave it, so the two strings must stay the same.
  GameObject* panel = v.root->transform()->Find("Panel")->gameObject();
  return UI::NewButton(label, panel->transform(), label, at, {360, 120}, Color(1, 0.75f, 0.3f, 1));
}

class CardPresenter final : public Ads::Presenter {
 public:
  void Open(const Ads::Card& card) override {
    // A card still up from an earlier call goes first; otherwise view_ would be overwritten and
    // nothing here could remove the old canvas.
    Close();
    view_ = NewCard(card.rewarded ? "Rewarded video" : "Advertisement", card.placement);
    if (card.rewarded) {
      NewCardButton(view_, "Skip", {0, -220})->onClick.AddListener([] { Ads::CloseRewarded(false); });
      Countdown(card.countdownSeconds);
    } else {
      NewCardButton(view_, "Continue", {0, -220})->onClick.AddListener([] { Ads::ContinueInterstitial(); });
    }
  }
  void Countdown(float secondsLeft) override {
    // Rounds up, so 4.2 seconds left reads as 5 and the text stays at 1 until the time is used up.
    if (view_.root && view_.countdown)
      view_.countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
  }
  void Close() override {
    // The engine that drew the card may already be gone.
    if (view_.root && Engine::TryGet()) Destroy(view_.root.get());
    // Clears the plain Text pointers together with the root, so a later Countdown finds nothing to
    // write to.
    view_ = {};
  }

 private:
  CardView view_;
};

}  // namespace

std::unique_ptr<Ads::Presenter> MakeCardPresenter() { return std::make_unique<CardPresenter>(); }

void ShowRateUsCard() {
  if (!Engine::TryGet()) return;
  CardView v = NewCard("Enjoying the game?", "Rate us in the store");
  // The handlers capture this reference by value because v ends with the function while the card
  // lives on.
  Ref<GameObject> root = v.root;
  NewCardButton(v, "Rate", {-200, -220})->onClick.AddListener([root] {
    RateUs::OpenStorePage();
    if (root) Destroy(root.get());
  });
  NewCardButton(v, "Later", {200, -220})->onClick.AddListener([root] {
    if (root) Destroy(root.get());
  });
}

void ShowNoConnectionCard() {
  if (!Engine::TryGet()) return;
  CardView v = NewCard("No internet connection", "The store cannot be reached");
  Ref<GameObject> root = v.root;
  NewCardButton(v, "OK", {0, -220})->onClick.AddListener([root] {
    if (root) Destroy(root.get());
  });
}

}  // namespace engine::services

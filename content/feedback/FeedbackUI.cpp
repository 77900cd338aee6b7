// The stage progress bar ("UI/ProgressBar") and the coin pop-up ("UI/Cash") of the gameplay
// screen. Neither catches the finger: a touch on them still reaches the game.
#include <memory>

#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "game/core/ProgressBar.h"
#include "game/ui/Cash.h"

using namespace engine;

namespace {

// The component on the root gets the fill and the label as references and is what moves the bar
// later; this function only sets the empty state.
GameObject* BuildProgressBar() {
  RectTransform* root = UI::NewRect("ProgressBar", nullptr, {0, -260}, {760, 110}, {0.5f, 1});
  auto* bar = root->gameObject()->AddComponent<game::ProgressBar>();
  Image* back = UI::NewImage("Background", root->transform(), Color(1, 1, 1, 0.55f), {0, -20}, {700, 44});
  Image* fill = UI::NewImage("Fill", back->transform(), Color(1, 0.55f, 0.7f, 1), {0, 0}, {700, 44});
  fill->GetComponent<RectTransform>()->Stretch();
  // A filled image is cut off by its amount instead of being resized, so 0.25 would show the left
  // quarter. It starts at 0 to agree with the "0/100" label.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = FillOrigin::Left;
  fill->SetFillAmount(0);
  Text* label = UI::NewText("Text", root->transform(), "0/100", 40, {0, 30}, {400, 56});
  label->color = Color(0.45f, 0.2f, 0.3f, 1);
  back->raycastTarget = false;
  fill->raycastTarget = false;
  bar->BarImg = fill;
  bar->BarText = label;
  return root->gameObject();
}

// Pops in, shows the amount, buzzes and counts the coins down over a second.
std::shared_ptr<const AnimatorController> CashController() {
  // One static holder serves every pop-up, so the clip and its curves are not built again for each
  // copy.
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto clip = std::make_shared<AnimationClip>("Cash Pop");
    // Overshoots to 1.2 at 0.2 s and settles at full size by 0.35 s, the moment the text begins
    // its climb of 60 units.
    AnimationCurve scale = AnimationCurve::Smooth({{0, 0}, {0.2f, 1.2f}, {0.35f, 1}});
    clip->SetScale("", &scale, &scale, &scale);
    AnimationCurve rise = AnimationCurve::EaseInOut(0.35f, 0, 1.5f, 60);
    // The path has to match the name BuildCash gives the label, or the climb finds nothing to
    // move.
    clip->SetPosition("Text", nullptr, &rise, nullptr);
    clip->AddEvent(0, "SetText");
    clip->AddEvent(0.2f, "PlayHaptics");
    // A one-second count started at 0.35 s ends at 1.35 s, inside the 1.5 s clip.
    clip->AddEvent(0.35f, "ReduceCash", 1.0f);
    clip->SetLength(1.5f);
    auto c = std::make_shared<AnimatorController>();
    c->name = "Cash";
    c->AddState("Cash Pop", clip);
    return c;
  });
  return controller.Get();
}

GameObject* BuildCash() {
  RectTransform* root = UI::NewRect("Cash", nullptr, {0, 0}, {360, 120});
  auto* cash = root->gameObject()->AddComponent<game::Cash>();
  Text* label = UI::NewText("Text", root->transform(), "+0", 72, {0, 0}, {360, 120});
  label->color = Color(1, 0.8f, 0.2f, 1);
  label->outlineWidth = 3;
  label->outlineColor = Color(0.45f, 0.25f, 0.1f, 1);
  cash->text = label;
  root->gameObject()->AddComponent<Animator>()->controller = CashController();
  return root->gameObject();
}

// Initialising this constant is what runs the registrations; its value carries no information.
const bool registered = [] {
  Prefabs::Register("UI/ProgressBar", BuildProgressBar);
  Prefabs::Register("UI/Cash", BuildCash);
  return true;
}();

}  // namespace

// The level track's bar ("UI/UnlockItemLoading") for the start and end screens: a track that
// fills from the left with the share in percent on it, and the next entry's picture at its end.
// It catches no touch.
#include "engine/core/Core.h"
#include "engine/ui/Font.h"
#include "engine/ui/UI.h"
#include "game/progression/UnlockItemLoading.h"

using namespace engine;

namespace {

GameObject* BuildUnlockBar() {
  RectTransform* root = UI::NewRect("UnlockItemLoading", nullptr, {0, 0}, {820, 190});
  auto* bar = root->gameObject()->AddComponent<game::UnlockItemLoading>();
  bar->fillTime = 1;
  Image* back = UI::NewImage("Background", root->transform(), Color(0.45f, 0.2f, 0.3f, 0.35f), {-70, 0}, {640, 70});
  Image* fill = UI::NewImage("Fill", back->transform(), Color(1, 0.72f, 0.25f, 1), {0, 0}, {640, 70});
  fill->GetComponent<RectTransform>()->Stretch();
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = FillOrigin::Left;
  fill->SetFillAmount(0);
  Text* percent = UI::NewText("Percent", back->transform(), "0%", 46, {0, 0}, {400, 70});
  percent->font = Fonts::Bold();  // the weight of the captions around it
  percent->color = Colors::White;
  percent->outlineWidth = 2;
  percent->outlineColor = Color(0.45f, 0.2f, 0.3f, 1);
  Image* frame = UI::NewImage("Frame", root->transform(), Color(1, 1, 1, 0.9f), {320, 0}, {180, 180});
  Image* picture = UI::NewImage("ItemImage", frame->transform(), Colors::White, {0, 0}, {150, 150});
  picture->preserveAspect = true;
  for (Image* image : {back, fill, frame, picture}) image->raycastTarget = false;
  bar->Fill = fill;
  bar->ItemImage = picture;
  bar->fillPercent = percent;
  return root->gameObject();
}

const bool registered = [] {
  Prefabs::Register("UI/UnlockItemLoading", BuildUnlockBar);
  return true;
}();

}  // namespace

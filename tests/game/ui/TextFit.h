// Faults of the shown texts of an interface as a player sees them: a text that does not fit its
// rect at its smallest size, a text that runs off the screen, and a text that runs into a picture
// or button beside it (partly over it, or partly under it).
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::testing {

// Whether a graphic is drawn: on, in an active object, not fully transparent.
inline bool Visible(engine::Graphic* g) {
  return g->enabled() && g->gameObject()->activeInHierarchy() && g->drawColor().a > 0.01f &&
         engine::CanvasGroup::AlphaAt(g->gameObject()) > 0.01f;
}

// The world bounds of what a text draws (its lines' block), empty for a blank text.
inline engine::Rect InkBounds(engine::Text* text) {
  const engine::TextLayout& l = text->layout();
  if (l.glyphs.empty()) return {};
  engine::Transform* t = text->transform();
  engine::Vec3 a = t->TransformPoint({l.origin.x, l.origin.y, 0});
  engine::Vec3 b = t->TransformPoint({l.origin.x + l.size.x, l.origin.y + l.size.y, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

inline bool Contains(const engine::Rect& outer, const engine::Rect& inner, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

inline float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

inline bool IsAncestor(engine::Transform* ancestor, engine::Transform* t) {
  for (; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

// One line per fault of the shown texts under root, whose bounds are the screen's; `skip` leaves
// out texts that are not the player's (development aids).
template <class Skip>
std::vector<std::string> TextFaults(engine::GameObject* root, Skip skip) {
  std::vector<std::string> faults;
  const engine::Rect screen = root->GetComponent<engine::RectTransform>()->WorldRect();
  // Pictures a text may run into: icons and buttons; a card or backdrop that holds the whole text
  // is its background, and a text only meets another text's picture partly.
  std::vector<engine::Image*> pictures;
  for (engine::Image* image : root->GetComponentsInChildren<engine::Image>())
    if (Visible(image) && image->sprite && !skip(image->gameObject())) pictures.push_back(image);
  auto path = [](engine::Component* c) {
    std::string p;
    for (engine::Transform* t = c->transform(); t && t->parent(); t = t->parent()) p = "/" + t->gameObject()->name + p;
    return p;
  };
  for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
    if (!Visible(text) || text->text.empty() || skip(text->gameObject())) continue;
    const std::string where = "'" + text->text + "' at " + path(text);
    if (!text->layout().fits) faults.push_back(where + " does not fit its rect");
    engine::Rect ink = InkBounds(text);
    if (ink.width <= 0) continue;
    if (!Contains(screen, ink, 1)) faults.push_back(where + " runs off the screen");
    for (engine::Image* picture : pictures) {
      if (IsAncestor(picture->transform(), text->transform())) continue;
      engine::Rect r = picture->rectTransform()->WorldRect();
      // A few pixels' touch at an edge is not a clash.
      float overlap = OverlapArea(ink, r);
      if (overlap <= 0.03f * std::min(ink.width * ink.height, r.width * r.height) || Contains(r, ink, 1)) continue;
      faults.push_back(where + " runs into " + path(picture));
    }
  }
  return faults;
}

}  // namespace game::testing

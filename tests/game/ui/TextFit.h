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
#include "engine/ui/Mask.h"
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

// The child of root that holds t: the screen it belongs to.
inline engine::Transform* ScreenOf(engine::Transform* root, engine::Transform* t) {
  while (t && t->parent() != root) t = t->parent();
  return t;
}

// Whether t or an object above it is a picture of at least that area that takes the touches.
inline bool PopUp(engine::Transform* t, float area) {
  for (; t; t = t->parent())
    if (auto* image = t->gameObject()->GetComponent<engine::Image>(); image && image->raycastTarget) {
      engine::Rect r = image->rectTransform()->WorldRect();
      if (r.width * r.height >= area) return true;
    }
  return false;
}

// The screen rect of the nearest mask above t; none when nothing clips it.
inline bool MaskRect(engine::Transform* t, engine::Rect& out) {
  for (t = t->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<engine::Mask>()) {
      out = t->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
      return true;
    }
  return false;
}

// One line per fault of the shown texts under root, whose bounds are the screen's; `skip` leaves
// out texts that are not the player's (development aids). What a later screen covers (its
// backdrop or card drawn over the whole of it) and what a mask clips away are not seen; another
// pop-up over a part of the screen or a passing message is no clash either.
template <class Skip>
std::vector<std::string> TextFaults(engine::GameObject* root, Skip skip) {
  std::vector<std::string> faults;
  engine::Transform* top = root->transform();
  const engine::Rect screen = root->GetComponent<engine::RectTransform>()->WorldRect();
  struct Drawn {
    engine::Graphic* graphic;
    engine::Rect bounds;
    engine::Transform* screen;
  };
  // In drawing order, only what shows.
  std::vector<Drawn> drawn;
  for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) {
    if (!Visible(g) || skip(g->gameObject())) continue;
    auto* text = dynamic_cast<engine::Text*>(g);
    if (text && text->text.empty()) continue;
    Drawn d{g, text ? InkBounds(text) : g->rectTransform()->WorldRect(), ScreenOf(top, g->transform())};
    engine::Rect mask;
    if (MaskRect(g->transform(), mask)) {
      if (OverlapArea(mask, d.bounds) <= 0) continue;
      // What shows of it: a scrolling view cuts its edge column, which tells there is more.
      float x0 = std::max(mask.x, d.bounds.x), y0 = std::max(mask.y, d.bounds.y);
      float x1 = std::min(mask.x + mask.width, d.bounds.x + d.bounds.width);
      float y1 = std::min(mask.y + mask.height, d.bounds.y + d.bounds.height);
      d.bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    drawn.push_back(d);
  }
  auto covered = [&](size_t i) {
    for (size_t j = i + 1; j < drawn.size(); ++j)
      if (drawn[j].screen != drawn[i].screen && !dynamic_cast<engine::Text*>(drawn[j].graphic) &&
          Contains(drawn[j].bounds, drawn[i].bounds, 0))
        return true;
    return false;
  };
  std::vector<bool> hidden(drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) hidden[i] = covered(i);
  auto path = [](engine::Component* c) {
    std::string p;
    for (engine::Transform* t = c->transform(); t && t->parent(); t = t->parent()) p = "/" + t->gameObject()->name + p;
    return p;
  };
  for (size_t i = 0; i < drawn.size(); ++i) {
    auto* text = dynamic_cast<engine::Text*>(drawn[i].graphic);
    if (!text || hidden[i]) continue;
    const std::string where = "'" + text->text + "' at " + path(text);
    if (!text->layout().fits) faults.push_back(where + " does not fit its rect");
    const engine::Rect ink = drawn[i].bounds;
    if (ink.width <= 0) continue;
    if (!Contains(screen, ink, 1)) faults.push_back(where + " runs off the screen");
    // The plate the text stands on: the last picture of its screen drawn before it that holds it
    // all; what is drawn before the plate is under it.
    size_t plate = 0;
    for (size_t j = 0; j < i; ++j)
      if (drawn[j].screen == drawn[i].screen && Contains(drawn[j].bounds, ink, 1)) plate = j;
    const float inkArea = ink.width * ink.height;
    for (size_t j = 0; j < drawn.size(); ++j) {
      auto* picture = dynamic_cast<engine::Image*>(drawn[j].graphic);
      if (!picture || !picture->sprite || hidden[j] || IsAncestor(picture->transform(), text->transform())) continue;
      const engine::Rect r = drawn[j].bounds;
      // Under the text: a decoration of its own screen it is written over, or under its plate.
      if (j < i && (drawn[j].screen == drawn[i].screen || j < plate)) continue;
      // Over the text: a pop-up that takes the touches over a part of the screen, or a passing
      // message that lets them through.
      if (j > i &&
          (PopUp(picture->transform(), 4 * inkArea) || !engine::CanvasGroup::BlocksRaycastsAt(picture->gameObject())))
        continue;
      // A few pixels' touch at an edge is not a clash.
      float overlap = OverlapArea(ink, r);
      if (overlap <= 0.03f * std::min(inkArea, r.width * r.height) || Contains(r, ink, 1)) continue;
      faults.push_back(where + (j > i ? " runs under " : " runs over ") + path(picture));
    }
  }
  return faults;
}

}  // namespace game::testing

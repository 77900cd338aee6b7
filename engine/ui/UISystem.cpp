#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// No clip yet means the whole screen; an empty result clips everything away.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

bool Empty(const std::optional<Rect>& r) { return r && (r->width <= 0 || r->height <= 0); }

Mask* EnabledMask(const UIParts& parts) { return parts.mask && parts.mask->enabled() ? parts.mask : nullptr; }

}  // namespace

UISystem::UISystem() : events_(*this) {
  // Input must be read before the pointer is routed, so its system goes first.
  Engine::Get().GetSystem<InputSystem>();
}

UISystem::~UISystem() {
  // The list may point at textures of objects that are gone now.
  CurrentOverlay().Clear();
}

void UISystem::Register(Canvas* c) {
  for (auto& r : canvases_)
    if (r.get() == c) return;
  c->order_ = nextOrder_++;
  canvases_.emplace_back(c);
}

void UISystem::Unregister(Canvas* c) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

void UISystem::Register(Selectable* s) {
  for (auto& r : selectables_)
    if (r.get() == s) return;
  selectables_.emplace_back(s);
}

void UISystem::Unregister(Selectable* s) {
  std::erase_if(selectables_, [&](const Ref<Selectable>& r) { return !r || r.get() == s; });
}

// Nested canvases draw with the canvas they are in.
std::vector<Canvas*> UISystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (auto& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && !c->destroyRequested() && c->isRootCanvas())
      out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order_ < b->order_;
  });
  return out;
}

// Presses are hit against this frame's layout, before any component has run.
void UISystem::BeginFrame() {
  UpdateLayout();
  events_.Process();
}

// Drawn after every component and animation of the frame had its say.
void UISystem::AfterLateFrame() {
  UpdateLayout();
  OverlayList& list = CurrentOverlay();
  list.Clear();
  drawing_ = Engine::Get().config().drawInterface;
  BuildOverlay(list);
  drawing_ = true;
}

void UISystem::UpdateLayout() {
  Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  for (Canvas* c : RootCanvases()) {
    GameObject* go = c->gameObject();
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    CanvasScaler* scaler = go->GetComponent<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    c->scaleFactor_ = s;

    // The canvas covers the screen: centred, unrotated, s pixels per unit.
    Transform* t = c->transform();
    Transform* parent = t->parent();
    Vec3 centre{screen.x / 2, screen.y / 2, 0};
    Vec3 local = parent ? parent->InverseTransformPoint(centre) : centre;
    Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1);
    Vec3 scale{s / (parentScale.x != 0 ? parentScale.x : 1), s / (parentScale.y != 0 ? parentScale.y : 1),
               s / (parentScale.z != 0 ? parentScale.z : 1)};
    if (t->localScale() != scale) t->SetLocalScale(scale);
    if (Angle(t->rotation(), QuatIdentity) > 1e-3f) t->SetRotation(QuatIdentity);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(screen / s);
    rt->SetAnchoredPosition(Vec2(local));
    // Setters above moved the subtree only if something changed; this catches the rest.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  }
}

void UISystem::BuildOverlay(OverlayList& out) {
  frameTextures_.clear();
  // Tints first: a press this frame shows this frame.
  for (auto& r : selectables_)
    if (Selectable* s = r.get(); s && s->isActiveAndEnabled()) s->UpdateVisual();
  for (Canvas* c : RootCanvases()) DrawNode(c->transform(), 1.0f, std::nullopt, out);
}

// Depth first in hierarchy order: parents under children, earlier siblings under later ones.
void UISystem::DrawNode(Transform* t, float alpha, std::optional<Rect> clip, OverlayList& out) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf() || Empty(clip)) return;
  RectTransform* rt = RectTransform::Of(t);
  if (rt) {
    const UIParts& parts = rt->parts();
    for (CanvasGroup* g : parts.groups)
      if (g->enabled()) alpha = (g->ignoreParentGroups ? 1.0f : alpha) * Mathf::Clamp01(g->alpha);
    Mask* mask = EnabledMask(parts);
    if (alpha > 0)
      for (Graphic* g : parts.graphics)
        if (g->enabled() && !(mask && !mask->showMaskGraphic)) Emit(g, alpha, clip, out);
    if (mask) clip = Intersect(clip, rt->WorldRect());
  }
  // A snapshot: a child may not change the list while we draw, but stay safe against it. One
  // stack serves the whole walk (a copy per element was an allocation per element per frame);
  // it is read by index, since deeper levels may grow it.
  const size_t from = drawStack_.size();
  drawStack_.insert(drawStack_.end(), t->children().begin(), t->children().end());
  const size_t to = drawStack_.size();
  for (size_t i = from; i < to; ++i) DrawNode(drawStack_[i], alpha, clip, out);
  drawStack_.resize(from);
}

void UISystem::Emit(Graphic* g, float alpha, const std::optional<Rect>& clip, OverlayList& out) {
  const Mat4& m = g->transform()->localToWorldMatrix();
  GraphicContext ctx;
  // The length of the local x axis on screen: how large text will show.
  ctx.pixelsPerUnit = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
  if (!drawing_) {
    g->Placed(ctx);
    return;
  }
  scratch_.clear();
  g->Populate(scratch_, ctx);
  if (scratch_.empty()) return;
  if (auto* img = dynamic_cast<Image*>(g); img && img->sprite && img->sprite->texture)
    frameTextures_.push_back(img->sprite->texture);
  for (const UIQuad& q : scratch_) {
    OverlayQuad o;
    o.color = q.color * Color(1, 1, 1, alpha);
    if (o.color.a <= 0) continue;
    for (int i = 0; i < 4; ++i) {
      Vec4 w = m * Vec4(q.pos[i], 0, 1);
      o.corners[i] = {w.x, w.y};
      o.uvs[i] = q.uv[i];
    }
    o.texture = q.texture;
    o.alphaTexture = q.alphaTexture;
    if (clip) {
      o.clip = true;
      o.clipRect = *clip;
    }
    out.quads.push_back(o);
  }
}

// The same walk as drawing, so the hit is the element drawn on top.
GameObject* UISystem::Raycast(const Vec2& screen) const {
  GameObject* hit = nullptr;
  for (Canvas* c : RootCanvases()) RaycastNode(c->transform(), true, std::nullopt, screen, hit);
  return hit;
}

void UISystem::RaycastNode(Transform* t, bool blocks, std::optional<Rect> clip, const Vec2& p, GameObject*& hit) const {
  GameObject* go = t->gameObject();
  if (!go->activeSelf() || go->destroyRequested()) return;
  if (clip && !clip->Contains(p)) return;  // nothing below can be hit outside the clip
  RectTransform* rt = RectTransform::Of(t);
  if (rt) {
    const UIParts& parts = rt->parts();
    for (CanvasGroup* g : parts.groups)
      if (g->enabled()) blocks = (g->ignoreParentGroups ? true : blocks) && g->blocksRaycasts;
    if (blocks)
      for (Graphic* g : parts.graphics)
        if (g->enabled() && g->raycastTarget && rt->ContainsScreenPoint(p)) {
          hit = go;  // later in the walk is drawn on top
          break;
        }
    if (EnabledMask(parts)) clip = Intersect(clip, rt->WorldRect());
  }
  for (Transform* c : t->children()) RaycastNode(c, blocks, clip, p, hit);
}

}  // namespace engine

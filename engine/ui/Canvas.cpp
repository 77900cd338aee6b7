#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  for (Transform* p = transform()->parent(); p; p = p->parent())
    if (p->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* p = transform()->parent(); p; p = p->parent())
    if (Canvas* c = p->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

// Without an engine there is nothing to lay out.
void Canvas::ForceUpdateCanvases() {
  if (Engine::TryGet()) Engine::Get().GetSystem<UISystem>().UpdateLayout();
}

void Canvas::OnEnabled() { Engine::Get().GetSystem<UISystem>().Register(this); }

// During teardown the system may be gone already; never create it then.
void Canvas::OnDisabled() {
  if (Engine* e = Engine::TryGet())
    if (UISystem* ui = e->TryGetSystem<UISystem>()) ui->Unregister(this);
}

// Blending in log space makes a half match treat a wider and a taller screen alike.
float CanvasScaler::ScaleFor(const Vec2& screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float m = Mathf::Clamp01(matchWidthOrHeight);
  float logW = std::log2(screen.x / referenceResolution.x), logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * m);
}

}  // namespace engine

#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Visits the enabled groups from the object up, until one ignores its parents.
template <class F>
void EachGroup(const GameObject* go, F&& visit) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    RectTransform* rt = RectTransform::Of(t);
    for (CanvasGroup* g : rt ? rt->parts().groups : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      visit(*g);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
}
}  // namespace

// The queries walk up from the object, as drawing and hit-testing apply the groups going down.
float CanvasGroup::AlphaAt(const GameObject* go) {
  float a = 1;
  EachGroup(go, [&](const CanvasGroup& g) { a *= Mathf::Clamp01(g.alpha); });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
  bool on = true;
  EachGroup(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
  bool on = true;
  EachGroup(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace engine

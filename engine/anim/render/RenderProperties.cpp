/*
 * Connects animated property names to renderers. Each resolver parses the name and finds its
 * component once, then returns a setter that only writes the value; an empty setter means the
 * object has nothing to drive. The setters outlive the lookup, so they hold a Ref and test it
 * before each write.
 */
#include "engine/anim/render/RenderProperties.h"

#include <string>
#include <string_view>

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {
FloatSetter MaterialSetter(GameObject& go, std::string_view property) {
  Renderer* r = go.GetComponent<Renderer>();
  std::string name(property.substr(std::string_view("material.").size()));
  if (!r || name.empty()) return {};
  int channel = -1;
  // "material._Color.r" arrives here as "_Color.r": the dot is second from the end, 'r' gives
  // channel 0 and the name shrinks to "_Color". Any other letter after the dot leaves the name
  // whole, as a float property.
  if (name.size() > 2 && name[name.size() - 2] == '.') {
    const std::string_view channels = "rgba";
    size_t c = channels.find(name.back());
    if (c != std::string_view::npos) {
      channel = static_cast<int>(c);
      name.resize(name.size() - 2);
    }
  }
  // material() is the renderer's own copy, so one animated object does not recolour its kin.
  Ref<Renderer> ref(r);
  if (channel < 0)
    return [ref, name](float v) {
      if (ref) ref->material()->SetFloat(name, v);
    };
  return [ref, name, channel](float v) {
    if (!ref) return;
    auto m = ref->material();
    // The colour is read back first because each channel has its own setter and must keep what the
    // others wrote.
    Color c = m->GetColor(name);
    c[channel] = v;
    m->SetColor(name, c);
  };
}

FloatSetter BlendShapeSetter(GameObject& go, std::string_view property) {
  auto* s = go.GetComponent<SkinnedMeshRenderer>();
  if (!s || !s->sharedMesh()) return {};
  // The index is looked up once, in the mesh the renderer has at this moment.
  int index = s->sharedMesh()->GetBlendShapeIndex(std::string(property.substr(std::string_view("blendShape.").size())));
  if (index < 0) return {};
  Ref<SkinnedMeshRenderer> ref(s);
  return [ref, index](float v) {
    if (ref) ref->SetBlendShapeWeight(index, v);
  };
}
}  // namespace

void RegisterRenderAnimatedProperties() {
  static bool done = false;
  if (done) return;
  done = true;
  AnimatedProperties::AddResolver("material.", MaterialSetter);
  AnimatedProperties::AddResolver("blendShape.", BlendShapeSetter);
}

}  // namespace engine

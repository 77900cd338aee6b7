// Engine registrations the content relies on, made once at program start.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/render/RenderProperties.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Magenta and black squares: a missing picture is obvious on screen, never a crash.
std::shared_ptr<Texture2D> MissingTexture() {
  auto t = Texture2D::Create(8, 8, [](int x, int y) {
    return ((x / 4 + y / 4) % 2) ? Color(1, 0, 1, 1) : Color(0, 0, 0, 1);
  });
  t->name = "missing";
  t->filterMode = FilterMode::Point;
  return t;
}

const bool registered = [] {
  // Lets animation clips drive material values and blend-shape weights.
  RegisterRenderAnimatedProperties();

  Assets<Texture2D>::kind() = "texture";
  Assets<Texture2D>::SetFallback(MissingTexture);
  Assets<Sprite>::kind() = "sprite";
  Assets<Sprite>::SetFallback([] { return Sprite::FromTexture(Assets<Texture2D>::Fallback()); });
  Assets<Material>::kind() = "material";
  Assets<Material>::SetFallback([] {
    auto m = std::make_shared<Material>("Unlit");
    m->SetMainTexture(Assets<Texture2D>::Fallback());
    return m;
  });
  Assets<Mesh>::kind() = "mesh";
  Assets<Mesh>::SetFallback([] { return Shapes::Box(Vec3(0.2f)); });
  Assets<AnimationClip>::kind() = "animation clip";
  Assets<AnimationClip>::SetFallback([] { return std::make_shared<AnimationClip>("missing"); });
  Assets<AudioClip>::kind() = "audio clip";
  Assets<AudioClip>::SetFallback([] { return AudioClip::Create("missing", std::vector<float>(441, 0.0f), 1, 44100); });
  return true;
}();

}  // namespace

// Small builders shared by the opening models: coloured materials, mesh parts and pivots, bodies
// with colliders, painted textures, and keyframed channels for the openings' clips.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "content/upgrades/ModelParts.h"
#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"

namespace content::openings {

using engine::Color;
using engine::Vec3;

// World height of the board the openings stand on (their root), for the fields given in world
// space.
inline constexpr float kOpeningBoard = 0;

inline Color Rgb(unsigned hex, float alpha = 1) {
  return Color(((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha);
}

inline std::shared_ptr<engine::Material> Transparent(const Color& color) {
  auto m = std::make_shared<engine::Material>("Transparent");
  m->SetColor(color);
  return m;
}

// An empty object placed in its parent's space: a hinge or a holder.
inline engine::GameObject* Pivot(const std::string& name, engine::Transform* parent, const Vec3& position,
                                 const Vec3& euler = Vec3(0)) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  return go;
}

// A kinematic body with a box collider of the given size around its object's origin.
inline engine::Rigidbody* KinematicBox(engine::GameObject* go, const Vec3& size, const Vec3& center = Vec3(0)) {
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  return body;
}

// A size x size texture painted from u, v in 0..1.
inline std::shared_ptr<engine::Texture2D> Paint(int size, const std::function<Color(float u, float v)>& pixel) {
  return engine::Texture2D::Create(size, size, [&](int x, int y) {
    return pixel((x + 0.5f) / static_cast<float>(size), (y + 0.5f) / static_cast<float>(size));
  });
}

using Points = std::initializer_list<std::pair<float, float>>;

// A channel of the clip, smooth through (time, value) points.
inline void Key(engine::AnimationClip& clip, const std::string& path, engine::CurveProperty property, Points points) {
  clip.SetCurve(path, property, engine::AnimationCurve::Smooth(points));
}
// The same in straight segments, for clips a swipe scrubs at its own pace.
inline void KeyLinear(engine::AnimationClip& clip, const std::string& path, engine::CurveProperty property,
                      Points points) {
  clip.SetCurve(path, property, engine::AnimationCurve::Polyline(points));
}

inline std::shared_ptr<engine::AnimationClip> NewClip(const std::string& name, float length, bool loop = false) {
  auto clip = std::make_shared<engine::AnimationClip>(name, loop);
  clip->SetLength(length);
  return clip;
}

// A controller whose float "Speed" scrubs the states that ask for it.
inline std::shared_ptr<engine::AnimatorController> NewController(const std::string& name) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = name;
  c->AddFloat("Speed", 0);
  return c;
}

// A state that poses nothing, so an animator can wait without fighting another over its targets.
inline engine::AnimatorState& Idle(engine::AnimatorController& c, const std::string& name = "Idle") {
  return c.AddState(name, nullptr);
}

inline engine::AnimatorState& Scrubbed(engine::AnimatorController& c, const std::string& name,
                                       std::shared_ptr<const engine::AnimationClip> clip) {
  engine::AnimatorState& s = c.AddState(name, std::move(clip));
  s.speedParameter = "Speed";
  s.loop = false;
  return s;
}

inline engine::Animator* AddAnimator(engine::GameObject* go, std::shared_ptr<const engine::AnimatorController> c,
                                     bool enabled) {
  auto* a = go->AddComponent<engine::Animator>();
  a->controller = std::move(c);
  a->SetEnabled(enabled);
  return a;
}

}  // namespace content::openings

// The built-in shaders, found by name. A shader declares the properties a material of it has
// (with defaults), the features the backend switches on, and the default render queue.
//   "Lit" (also "Standard"): _Color, _MainTex
//   "Unlit": _Color, _MainTex, no lighting
//   "Transparent": lit, alpha-blended, queue 3000: _Color, _MainTex
//   "Liquid": lit, _MainTex scrolls along v at _Speed per second: _Color, _MainTex, _Speed
//   "Dissolve": lit, cut away above the object-space height _Height (fill or dissolve), two-sided:
//               _Color, _MainTex, _Height
//   "Bumped": lit with a tangent-space normal map, also cut (two-sided) above _Height: _Color, _MainTex,
//             _BumpMap, _Height
//   "Mix": _MainTex * _Color laid over _BaseTex * _BaseColor by _Interpolation, below _Height only
//   "DissolveLine": lit, two-sided, cut away where the distance from _Origin towards _Target (from
//                   their line when _FromLine is 1) is below _Distance * _Interpolation (above it when
//                   _Reverse is 1): _Color, _MainTex, _Origin, _Target, _Distance, _Reverse, _FromLine,
//                   _Interpolation
//   "Particles": unlit, vertex colour times _Color and _MainTex, alpha-blended, queue 3000
//   "Projector": a decal: _MainTex (the cookie) times _Color
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ShaderPropertyType { Color, Vector, Float, Texture };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type;
  Vec4 defaultValue{0};  // colours and vectors; x for floats
};

// Features the backend's shader program switches on for a material of the shader.
enum ShaderFeature : unsigned {
  kLit = 1u << 0,
  kScrollUV = 1u << 1,    // _Speed
  kHeightClip = 1u << 2,  // discard above _Height
  kBumpMap = 1u << 3,
  kMix = 1u << 4,
  kVertexColor = 1u << 5,
  kLineDissolve = 1u << 6,  // _Origin, _Target, _Distance, _Reverse, _FromLine, _Interpolation
};

// Queues: up to 2500 draw opaque, front to back; above, alpha-blended, back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
inline constexpr int LastOpaque = 2500;
}  // namespace RenderQueue

class Shader {
 public:
  // nullptr (and a logged warning) for an unknown name.
  static const Shader* Find(const std::string& name);
  // The "Lit" shader, the default of new materials.
  static const Shader* Default();

  const std::string& name() const { return name_; }
  const std::vector<ShaderProperty>& properties() const { return properties_; }
  const ShaderProperty* FindProperty(const std::string& propertyName) const;
  unsigned features() const { return features_; }
  int renderQueue() const { return renderQueue_; }

  Shader(std::string name, std::vector<ShaderProperty> properties, unsigned features, int queue)
      : name_(std::move(name)), properties_(std::move(properties)), features_(features), renderQueue_(queue) {}

 private:
  std::string name_;
  std::vector<ShaderProperty> properties_;
  unsigned features_;
  int renderQueue_;
};

}  // namespace engine

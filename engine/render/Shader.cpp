/*
 * Defines the built-in shaders as a fixed table of names, properties with defaults, feature flags
 * and render queues, and looks them up by name. The table is built on first use and never changes,
 * so pointers into it stay valid while the program runs.
 */
#include "engine/render/Shader.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

using T = ShaderPropertyType;
const ShaderProperty kColor{"_Color", T::Color, Vec4(1)};
const ShaderProperty kMainTex{"_MainTex", T::Texture, Vec4(0)};
// Far above any mesh, so an untouched threshold shows everything.
const ShaderProperty kHeight{"_Height", T::Float, Vec4(1000, 0, 0, 0)};

const std::vector<Shader>& BuiltIns() {
  // Lit must stay first, because Default returns the front entry.
  static const std::vector<Shader> shaders = {
      {"Lit", {kColor, kMainTex}, kLit, RenderQueue::Geometry},
      {"Unlit", {kColor, kMainTex}, 0, RenderQueue::Geometry},
      {"Transparent", {kColor, kMainTex}, kLit, RenderQueue::Transparent},
      {"Liquid", {kColor, kMainTex, {"_Speed", T::Float, Vec4(0.1f, 0, 0, 0)}}, kLit | kScrollUV, RenderQueue::Geometry},
      {"Dissolve", {kColor, kMainTex, kHeight}, kLit | kHeightClip, RenderQueue::Geometry},
      {"Bumped", {kColor, kMainTex, {"_BumpMap", T::Texture, Vec4(0)}, kHeight}, kLit | kBumpMap | kHeightClip,
       RenderQueue::Geometry},
      {"Mix",
       {kColor, kMainTex, {"_BaseColor", T::Color, Vec4(1)}, {"_BaseTex", T::Texture, Vec4(0)}, kHeight,
        {"_Interpolation", T::Float, Vec4(0)}},
       kLit | kMix,
       RenderQueue::Geometry},
      {"DissolveLine",
       {kColor, kMainTex, {"_Origin", T::Vector, Vec4(0)}, {"_Target", T::Vector, Vec4(0, 1, 0, 0)},
        {"_Distance", T::Float, Vec4(1, 0, 0, 0)}, {"_Reverse", T::Float, Vec4(0)}, {"_FromLine", T::Float, Vec4(0)},
        {"_Interpolation", T::Float, Vec4(1, 0, 0, 0)}},
       kLit | kLineDissolve,
       RenderQueue::Geometry},
      {"Particles", {kColor, kMainTex}, kVertexColor, RenderQueue::Transparent},
      {"Projector", {kColor, kMainTex}, 0, RenderQueue::Transparent},
  };
  return shaders;
}

}  // namespace

const Shader* Shader::Find(const std::string& name) {
  // Both branches yield a temporary string, which the reference keeps alive to the end of the
  // function; Standard is thus an alias for Lit.
  const std::string& n = name == "Standard" ? std::string("Lit") : name;
  for (const Shader& s : BuiltIns())
    if (s.name() == n) return &s;
  // The warning gives the name as the caller wrote it; the caller must handle the null.
  Log::Warning("no shader named '" + name + "'");
  return nullptr;
}

const Shader* Shader::Default() { return &BuiltIns().front(); }

// Searches in order for the exact name; a missing property gives null without a warning.
const ShaderProperty* Shader::FindProperty(const std::string& propertyName) const {
  for (auto& p : properties_)
    if (p.name == propertyName) return &p;
  return nullptr;
}

}  // namespace engine

/*
 * Stores property values by name in a list that is searched linearly, and answers reads of unset
 * names from the shader's defaults. Writes go through Slot, which finds or adds the entry and
 * marks the resolved cache stale; resolved() refills that cache on its next call. SetShader marks
 * it stale too, because the defaults come from the shader.
 */
#include "engine/render/Material.h"

namespace engine {

// A null shader is replaced here and in SetShader, so the other methods use shader_ without a
// check.
Material::Material(const Shader* shader) : shader_(shader ? shader : Shader::Default()) {}

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

void Material::SetShader(const Shader* shader) {
  shader_ = shader ? shader : Shader::Default();
  stale_ = true;
}

const Material::Value* Material::FindValue(const std::string& property) const {
  for (auto& v : values_)
    if (v.name == property) return &v;
  return nullptr;
}

// The reference points into values_ and holds only until a later call adds an entry, since
// push_back may move the array.
Material::Value& Material::Slot(const std::string& property, ShaderPropertyType type) {
  stale_ = true;  // every setter comes through here
  for (auto& v : values_)
    if (v.name == property) {
      // The last setter decides the type; the entry's other fields keep what they held.
      v.type = type;
      return v;
    }
  Value v;
  v.name = property;
  v.type = type;
  // An entry hides the shader's default from the getters, so it starts out with that default:
  // after SetTexture alone, GetVector on the same name reads as before.
  if (const ShaderProperty* p = shader_->FindProperty(property)) v.vector = p->defaultValue;
  values_.push_back(std::move(v));
  return values_.back();
}

static Vec4 Default(const Shader* shader, const std::string& property, Vec4 fallback) {
  const ShaderProperty* p = shader->FindProperty(property);
  return p ? p->defaultValue : fallback;
}

void Material::SetColor(const std::string& property, const Color& c) {
  Slot(property, ShaderPropertyType::Color).vector = c;
}

Color Material::GetColor(const std::string& property) const {
  const Value* v = FindValue(property);
  return v ? v->vector : Default(shader_, property, Vec4(1));
}

void Material::SetVector(const std::string& property, const Vec4& v) {
  Slot(property, ShaderPropertyType::Vector).vector = v;
}

Vec4 Material::GetVector(const std::string& property) const {
  const Value* v = FindValue(property);
  return v ? v->vector : Default(shader_, property, Vec4(0));
}

void Material::SetFloat(const std::string& property, float f) {
  Slot(property, ShaderPropertyType::Float).vector = Vec4(f, 0, 0, 0);
}

float Material::GetFloat(const std::string& property) const {
  const Value* v = FindValue(property);
  return v ? v->vector.x : Default(shader_, property, Vec4(0)).x;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
  Slot(property, ShaderPropertyType::Texture).texture = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
  const Value* v = FindValue(property);
  return v ? v->texture : nullptr;
}

// Scale sits in xy and offset in zw, so each setter leaves the other's half alone: scale (2, 2) on
// a new entry gives (2, 2, 0, 0).
void Material::SetTextureScale(const std::string& property, const Vec2& scale) {
  Value& v = Slot(property, ShaderPropertyType::Texture);
  v.scaleOffset.x = scale.x;
  v.scaleOffset.y = scale.y;
}

void Material::SetTextureOffset(const std::string& property, const Vec2& offset) {
  Value& v = Slot(property, ShaderPropertyType::Texture);
  v.scaleOffset.z = offset.x;
  v.scaleOffset.w = offset.y;
}

Vec2 Material::GetTextureScale(const std::string& property) const {
  const Value* v = FindValue(property);
  return v ? Vec2(v->scaleOffset.x, v->scaleOffset.y) : Vec2(1);
}

Vec2 Material::GetTextureOffset(const std::string& property) const {
  const Value* v = FindValue(property);
  return v ? Vec2(v->scaleOffset.z, v->scaleOffset.w) : Vec2(0);
}

// Writes the mutable cache although const, so the first call after a change must not run on two
// threads at once. A copied material can keep the copied cache, because its values hold the same
// textures.
const Material::Resolved& Material::resolved() const {
  if (!stale_) return resolved_;
  Resolved& r = resolved_;
  auto texture = [&](const char* name, Vec4* scaleOffset) -> const Texture2D* {
    const Value* v = FindValue(name);
    if (scaleOffset) *scaleOffset = v ? v->scaleOffset : Vec4(1, 1, 0, 0);
    return v ? v->texture.get() : nullptr;
  };
  r.color = GetColor("_Color");
  r.mainTex = texture("_MainTex", &r.mainST);
  r.speed = GetFloat("_Speed");
  r.height = GetFloat("_Height");
  r.interpolation = GetFloat("_Interpolation");
  r.bumpMap = texture("_BumpMap", nullptr);
  r.baseColor = GetColor("_BaseColor");
  r.baseTex = texture("_BaseTex", &r.baseST);
  r.paintTex = texture("_PaintTex", nullptr);
  stale_ = false;
  return r;
}

}  // namespace engine

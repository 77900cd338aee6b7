// A shader with values for its properties, set by name ("_Color", "_MainTex", "_Height", ...).
// Renderers share materials; a renderer's material() hands out its own copy on first use.
// Values may be set for names the shader lacks (kept, unused); HasProperty answers for the shader.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
 public:
  // The default shader when null.
  explicit Material(const Shader* shader = nullptr);
  // By shader name; an unknown name falls back to the default shader (logged).
  explicit Material(const std::string& shaderName);
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::string name;

  const Shader* shader() const { return shader_; }
  // Keeps values already set.
  void SetShader(const Shader* shader);

  bool HasProperty(const std::string& property) const { return shader_->FindProperty(property) != nullptr; }

  void SetColor(const std::string& property, const Color& c);
  // Unset values read as the shader's default, or white when the shader lacks the property.
  Color GetColor(const std::string& property) const;
  void SetVector(const std::string& property, const Vec4& v);
  Vec4 GetVector(const std::string& property) const;
  void SetFloat(const std::string& property, float v);
  float GetFloat(const std::string& property) const;
  void SetInt(const std::string& property, int v) { SetFloat(property, static_cast<float>(v)); }
  int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
  void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
  // Tiling (scale) and offset of a texture property's coordinates.
  void SetTextureScale(const std::string& property, const Vec2& scale);
  void SetTextureOffset(const std::string& property, const Vec2& offset);
  Vec2 GetTextureScale(const std::string& property) const;
  Vec2 GetTextureOffset(const std::string& property) const;

  // Shortcuts for "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

  // The shader's queue unless set; queues above 2500 draw alpha-blended after the opaque ones.
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
  // -1 returns to the shader's queue.
  void SetRenderQueue(int queue) { renderQueue_ = queue < 0 ? -1 : queue; }
  bool transparent() const { return renderQueue() > RenderQueue::LastOpaque; }

  // Read by backends.
  struct Value {
    std::string name;
    ShaderPropertyType type;
    Vec4 vector{0};
    std::shared_ptr<Texture2D> texture;
    Vec4 scaleOffset{1, 1, 0, 0};  // textures: tiling xy, offset zw
  };
  const std::vector<Value>& values() const { return values_; }
  const Value* FindValue(const std::string& property) const;

  // The values the built-in shaders read, looked up by name once after each change rather
  // than on every draw. Texture pointers stay valid until the material changes or goes.
  struct Resolved {
    Color color;
    const Texture2D* mainTex = nullptr;
    Vec4 mainST{1, 1, 0, 0};  // tiling xy, offset zw
    float speed = 0, height = 0, interpolation = 0;
    const Texture2D* bumpMap = nullptr;
    Color baseColor;
    const Texture2D* baseTex = nullptr;
    Vec4 baseST{1, 1, 0, 0};
    const Texture2D* paintTex = nullptr;
  };
  const Resolved& resolved() const;

  // A copy that renderers or game code can change without touching this one.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  Value& Slot(const std::string& property, ShaderPropertyType type);
  const Shader* shader_;
  std::vector<Value> values_;
  int renderQueue_ = -1;
  mutable Resolved resolved_;
  mutable bool stale_ = true;  // resolved_ needs looking up again
};

}  // namespace engine

/*
 * Paints dabs into a texture by walking a mesh's triangles in uv space and colouring the texels
 * whose world position lies within a sphere. PaintSphere::Paint offers the dab to the listed
 * Paintables, passing over those whose renderer bounds are out of reach. PaintAt creates the layer
 * on the first dab that gets that far, hands it to the object's materials, and blends the brush
 * in. The stamps in lastDab_ outlive a call and keep a texel from being blended twice in one dab.
 */
#include "engine/render/MeshPaint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

bool Paintable::PaintAt(const Vec3& center, float radius, float hardness, float strength, const Quat& rotation,
                        const PaintBlend& blend) {
  auto* filter = GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
  if (!mesh || radius <= 0 || strength <= 0) return false;
  if (mesh->uv.size() != mesh->vertices.size()) {
    Log::Warning("cannot paint '" + gameObject()->name + "': its mesh has no UVs");
    return false;
  }
  const Mat4& m = transform()->localToWorldMatrix();
  if (!layer_) {
    // textureSize counts only here: while the layer exists, changing it has no effect.
    int size = std::clamp(textureSize, 4, 4096);
    layer_ = std::make_shared<Texture2D>(size, size, Colors::Clear);
    layer_->name = gameObject()->name + " paint";
    layer_->wrapMode = TextureWrapMode::Clamp;
    if (auto* r = GetComponent<Renderer>())
      for (auto& mat : r->materials()) mat->SetTexture("_PaintTex", layer_);
  }
  const int size = layer_->width();
  // Each texel's stamp is the number of the dab that last wrote it, 0 for none, so a new dab costs
  // one increment instead of clearing the array.
  if (lastDab_.size() != static_cast<size_t>(size) * size) lastDab_.assign(static_cast<size_t>(size) * size, 0);
  if (++dab_ == 0) {  // wrapped: forget old stamps
    std::fill(lastDab_.begin(), lastDab_.end(), 0);
    dab_ = 1;
  }
  auto& px = layer_->pixels();
  const Quat toBrush = Inverse(rotation);
  const float r2 = radius * radius;
  // Width of the soft rim as a share of the radius. Hardness 0.75 gives 0.25: full strength out to
  // 0.75 of the radius, half at 0.875, none at the edge. The floor avoids dividing by zero at
  // hardness 1.
  const float soft = std::max(1.0f - Mathf::Clamp01(hardness), 1e-3f);
  bool changed = false;
  for (auto& sub : mesh->subMeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      std::uint32_t idx[3] = {sub[i], sub[i + 1], sub[i + 2]};
      if (idx[0] >= mesh->vertices.size() || idx[1] >= mesh->vertices.size() || idx[2] >= mesh->vertices.size())
        continue;
      Vec3 w[3];
      Vec2 t[3];
      for (int k = 0; k < 3; ++k) {
        w[k] = Vec3(m * Vec4(mesh->vertices[idx[k]], 1));
        t[k] = mesh->uv[idx[k]] * static_cast<float>(size);
      }
      Bounds tb = Bounds::FromMinMax(glm::min(w[0], glm::min(w[1], w[2])), glm::max(w[0], glm::max(w[1], w[2])));
      // The triangle's box can be nearer than the triangle itself, so this only rules triangles
      // out; texels are tested again below.
      if (tb.SqrDistance(center) > r2) continue;
      // Twice the signed area in texels. The weights below are divided by it, so they come out
      // positive inside for either winding.
      float area = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
      if (std::fabs(area) < 1e-8f) continue;
      // The range is cut to the layer, not wrapped, so parts of a triangle with uvs outside 0..1
      // get no paint.
      int x0 = std::max(0, static_cast<int>(std::floor(std::min({t[0].x, t[1].x, t[2].x}))));
      int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({t[0].x, t[1].x, t[2].x}))));
      int y0 = std::max(0, static_cast<int>(std::floor(std::min({t[0].y, t[1].y, t[2].y}))));
      int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({t[0].y, t[1].y, t[2].y}))));
      // Texels up to about one texel outside the triangle are painted too, so seams stay closed.
      float margin = 1.5f * std::sqrt(2.0f) / std::sqrt(std::fabs(area));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          Vec2 p(x + 0.5f, y + 0.5f);
          float b1 = ((p.x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (p.y - t[0].y)) / area;
          float b2 = ((t[1].x - t[0].x) * (p.y - t[0].y) - (p.x - t[0].x) * (t[1].y - t[0].y)) / area;
          float b0 = 1 - b1 - b2;
          // With two 100-texel legs at a right angle, area is 10000 and margin about 0.021, which
          // reaches 1.5 texels past the long side.
          if (b0 < -margin || b1 < -margin || b2 < -margin) continue;
          // Clamping and dividing by the sum moves a texel in the margin back onto the triangle's
          // edge, so its world position is never beyond the surface.
          b0 = std::max(b0, 0.0f);
          b1 = std::max(b1, 0.0f);
          b2 = std::max(b2, 0.0f);
          float sum = b0 + b1 + b2;
          Vec3 wp = (w[0] * b0 + w[1] * b1 + w[2] * b2) / sum;
          Vec3 d = wp - center;
          float dist2 = glm::dot(d, d);
          if (dist2 > r2) continue;
          float falloff = Mathf::Clamp01((1 - std::sqrt(dist2) / radius) / soft);
          float s = falloff * strength;
          if (s <= 0) continue;
          Color brush = blend.color;
          if (blend.texture) {
            // Turned into the brush's axes, x and y from -radius to radius map to 0..1 in the
            // texture, and z is ignored. With radius 2, a local x of 1 reads at 0.75.
            Vec3 local = toBrush * d;
            brush *= blend.texture->GetPixelBilinear(local.x / (2 * radius) + 0.5f, local.y / (2 * radius) + 0.5f);
          }
          size_t index = static_cast<size_t>(y) * size + x;
          // Neighbouring triangles both cover the texels along a shared edge. Without the stamp a
          // half-strength dab would reach 0.75 there instead of 0.5.
          if (lastDab_[index] == dab_) continue;
          lastDab_[index] = dab_;
          std::uint8_t* texel = &px[index * 4];
          Color old(texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, texel[3] / 255.0f);
          // Unpainted texels have no colour of their own to blend from.
          if (texel[3] == 0) old = Color(Vec3(brush), 0);
          // With full channel weights, s = 0.5 and an opaque brush, an unpainted texel takes the
          // brush colour at alpha 0.5, and a second such dab brings it to about 0.75.
          Color out = old + (brush - old) * (blend.channelWeights * s);
          for (int c = 0; c < 4; ++c)
            texel[c] = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(out[c]) * 255.0f));
          changed = true;
        }
    }
  if (changed) layer_->Apply();
  return changed;
}

// The layer stays in place and is only emptied. The stamps can stay, since the next dab has a new
// number.
void Paintable::ClearPaint() {
  if (!layer_) return;
  std::fill(layer_->pixels().begin(), layer_->pixels().end(), 0);
  layer_->Apply();
}

void Paintable::OnEnabled() { RenderSystem::AddTo<Paintable>(&RenderSystem::paintables, this); }
void Paintable::OnDisabled() { RenderSystem::RemoveFrom<Paintable>(&RenderSystem::paintables, this); }

bool PaintSphere::Paint(const Vec3& position, const Quat& rotation, bool preview, int /*priority*/, float pressure,
                        int /*seed*/) {
  if (preview) return false;
  RenderSystem& sys = RenderSystem::Get();
  bool painted = false;
  // The loop runs over a copy, so a change to the list while painting does not upset it.
  auto targets = sys.paintables;
  for (Paintable* p : targets) {
    auto* r = p->GetComponent<Renderer>();
    // An object without a renderer has no bounds to test and goes straight to PaintAt.
    if (r && r->bounds().SqrDistance(position) > radius * radius) continue;
    // PaintAt stands first because || would otherwise skip it for every object after the first one
    // painted.
    painted = p->PaintAt(position, radius, hardness, opacity * pressure, rotation, blend) || painted;
  }
  return painted;
}

}  // namespace engine

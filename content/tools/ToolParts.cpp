/*
 * Builds materials and drawn child objects on request, and gives the tools' physics layers their
 * names once, while static objects are initialised.
 */
#include "content/tools/ToolParts.h"

#include "engine/physics/LayerMask.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace content::tools {

using namespace engine;

// Each call makes a new material, so recolouring one leaves the others as they are; pass the same
// pointer to several parts to share it.
std::shared_ptr<Material> Lit(const Color& colour) {
  auto m = std::make_shared<Material>("Lit");
  m->SetColor(colour);
  return m;
}

GameObject* Part(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const Vec3& position, const Vec3& euler, const Vec3& scale) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(std::move(material));
  return go;
}

namespace {
// The constant exists so that its initialiser runs the lambda; its value carries no information.
const bool registered = [] {
  LayerMask::SetLayerName(kSoftPieceLayer, "SoftPiece");
  LayerMask::SetLayerName(kMorphSurfaceLayer, "MorphSurface");
  LayerMask::SetLayerName(kJellyPieceLayer, "JellyPiece");
  LayerMask::SetLayerName(kSmashedBitLayer, "SmashedBit");
  LayerMask::SetLayerName(kCreamLayer, "Cream");
  return true;
}();
}  // namespace

}  // namespace content::tools

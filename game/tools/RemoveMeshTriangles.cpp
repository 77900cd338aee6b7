/*
 * On a left press, casts a ray from the main camera through the pointer and edits the mesh it
 * hits. RemoveHitTriangle turns the hit's index into a sub-mesh and an index within it,
 * RemoveTriangle cuts three entries from a copy of that list, and the copy is written back.
 * Vertices stay in place, so the other triangles' indices remain valid.
 */
#include "game/tools/RemoveMeshTriangles.h"

#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"

namespace game {

bool RemoveMeshTriangles::RemoveTriangle(std::vector<std::uint32_t>& indices, int t) {
  // The division drops an incomplete last triple, so from + 3 cannot pass the end.
  if (t < 0 || static_cast<size_t>(t) >= indices.size() / 3) return false;
  auto from = indices.begin() + 3 * static_cast<long>(t);
  indices.erase(from, from + 3);
  return true;
}

bool RemoveMeshTriangles::RemoveHitTriangle(const engine::RaycastHit& hit) {
  engine::GameObject* target = hit.collider ? hit.collider->gameObject() : nullptr;
  auto* filter = target ? target->GetComponent<engine::MeshFilter>() : nullptr;
  if (hit.triangleIndex < 0 || !filter || !filter->sharedMesh()) {
    engine::Log::Info("the hit has no triangle of a mesh to remove");
    return false;
  }
  std::shared_ptr<engine::Mesh> mesh = filter->mesh();
  // The index counts through the sub-meshes in order.
  int t = hit.triangleIndex;
  // With sub-meshes of 10 and 5 triangles, hit index 12 skips the first (12 - 10 = 2) and removes
  // triangle 2 of the second.
  for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
    std::vector<std::uint32_t> tris = mesh->GetTriangles(sub);
    int here = static_cast<int>(tris.size() / 3);
    if (t >= here) {
      t -= here;
      continue;
    }
    RemoveTriangle(tris, t);
    mesh->SetTriangles(std::move(tris), sub);
    if (auto* collider = target->GetComponent<engine::MeshCollider>()) collider->SetSharedMesh(mesh);
    return true;
  }
  engine::Log::Info("the hit triangle is not in the mesh");
  return false;
}

void RemoveMeshTriangles::OnFrame() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Camera* camera = engine::Camera::main();
  engine::RaycastHit hit;
  if (!camera || !engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
  engine::Log::Info("Hit something");
  if (!RemoveHitTriangle(hit)) return;
  // This object shows the changed mesh as well.
  auto* own = GetComponent<engine::MeshFilter>();
  // RemoveHitTriangle returned true, so the hit object is known to have this filter with a mesh.
  auto* hitFilter = hit.collider->gameObject()->GetComponent<engine::MeshFilter>();
  if (own && own != hitFilter) own->SetSharedMesh(hitFilter->sharedMesh());
}

}  // namespace game

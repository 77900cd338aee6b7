/*
 * Cuts tagged meshes in two with a plane laid through a drawn line. DrawLine builds the world
 * plane and passes each tagged object to SliceObject, which takes the plane into the object's
 * space, has the slicer split the mesh, writes the larger part back to the target and gives the
 * smaller to an object made by CopyOf. The cuts of the latest line gather in lastCuts, whose
 * entries fit the arguments of SeparateMeshes; cutting alone leaves both parts in place.
 */
#include "game/tools/SpatulaController.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/tools/RemoveMeshTriangles.h"

namespace game {

using engine::Vec3;

void SpatulaController::OnStart() {
  if (!slicer) slicer = std::make_unique<MeshSlicer>(256);
}

void SpatulaController::OnFrame() {
  if (!Scrape || !StartTrans || !EndTrans) return;
  Vec3 end = EndTrans->position();
  // The depth is the direction from the world origin to the end point, so the plane holds the
  // origin as well as both ends of the line.
  DrawLine(StartTrans->position(), end, engine::Normalized(end));
}

int SpatulaController::DrawLine(const Vec3& start, const Vec3& end, const Vec3& depth) {
  Vec3 dir = end == start ? engine::Vectors::Right : engine::Normalized(end - start);
  // A depth along +z and a line along +x give a normal along +y. When the two are parallel the
  // cross product vanishes, which the length test below catches before anything is divided by it.
  Vec3 normal = glm::cross(depth, dir);
  lastCuts.clear();
  if (glm::length(normal) < 1e-6f) {
    if (!degenerate_) engine::Log::Warning("slice line gives no plane (no depth, or the line runs along it): no cut");
    degenerate_ = true;
    return 0;
  }
  degenerate_ = false;
  slicePlane = {engine::Normalized(normal), start};
  if (drawPlane && plane) {
    plane->transform()->SetLocalRotation(engine::FromToRotation(engine::Vectors::Up, slicePlane.normal));
    plane->transform()->SetPosition((start + end) * 0.5f);
    plane->SetActive(true);
  }
  int cut = 0;
  // Taken before any copy is made; the copies are not sliceable anyway.
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Sliceable"))
    if (SliceObject(go, slicePlane)) ++cut;
  return cut;
}

engine::GameObject* SpatulaController::SliceObject(engine::GameObject* target, const Plane& worldPlane) {
  auto* filter = target ? target->GetComponent<engine::MeshFilter>() : nullptr;
  if (!filter || !filter->sharedMesh()) return nullptr;
  if (!slicer) slicer = std::make_unique<MeshSlicer>(256);
  engine::Transform* t = target->transform();
  // A normal goes from world to local by the transpose of the local-to-world matrix, which stays
  // right under uneven scale: with a scale of (2, 1, 1), the normal (1, 1, 0) becomes (2, 1, 0)
  // before normalising. The translation only reaches the w that Vec3 drops.
  Vec3 localNormal =
      engine::Normalized(Vec3(glm::transpose(t->localToWorldMatrix()) * engine::Vec4(worldPlane.normal, 0)));
  MeshSlice cut = slicer->Slice(*filter->sharedMesh(), localNormal, t->InverseTransformPoint(worldPlane.point));
  if (!cut.crossed) return nullptr;
  // With equal areas the target keeps the positive part.
  bool keepPositive = cut.positive.area >= cut.negative.area;
  const MeshSlicePart& big = keepPositive ? cut.positive : cut.negative;
  const MeshSlicePart& small = keepPositive ? cut.negative : cut.positive;

  engine::GameObject* copy = CopyOf(target);
  biggerMesh = filter->mesh();
  big.WriteTo(*biggerMesh);
  smallerMesh = std::make_shared<engine::Mesh>();
  smallerMesh->name = biggerMesh->name + " piece";
  small.WriteTo(*smallerMesh);
  copy->GetComponent<engine::MeshFilter>()->SetMesh(smallerMesh);
  if (auto* collider = target->GetComponent<engine::MeshCollider>()) collider->SetSharedMesh(biggerMesh);
  auto* collider = copy->GetComponent<engine::MeshCollider>();
  if (!collider) {
    collider = copy->AddComponent<engine::MeshCollider>();
    collider->SetConvex(copy->GetComponent<engine::Rigidbody>() != nullptr);
  }
  collider->SetSharedMesh(smallerMesh);
  collider->SetEnabled(true);
  // The positive part comes first whichever object holds it. The copy has the target's rotation
  // and world scale, so the same local normal serves both.
  if (keepPositive)
    lastCuts.push_back({t, copy->transform(), localNormal});
  else
    lastCuts.push_back({copy->transform(), t, localNormal});
  return copy;
}

engine::GameObject* SpatulaController::CopyOf(engine::GameObject* target) {
  engine::Transform* t = target->transform();
  engine::Transform* parent = ObjectContainer ? ObjectContainer.get() : nullptr;
  engine::GameObject* copy = nullptr;
  if (target->sourcePrefab()) {
    copy = engine::Instantiate(target, t->position(), t->rotation(), parent);
  } else {
    copy = engine::GameObject::Create(target->name, parent);
    copy->transform()->SetPositionAndRotation(t->position(), t->rotation());
    copy->AddComponent<engine::MeshFilter>();
    if (auto* r = target->GetComponent<engine::Renderer>())
      copy->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(r->sharedMaterials());
  }
  copy->name = target->name + " piece";
  copy->layer = target->layer;
  // A piece is never cut again, or a held line would keep cutting what it just cut.
  copy->tag = "Untagged";
  // Local scale is the world scale divided by the parent's: a target of world scale 2 under a
  // container of scale 0.5 gets 4, and so keeps its size.
  Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1);
  copy->transform()->SetLocalScale(t->lossyScale() / parentScale);
  if (!copy->GetComponent<engine::MeshFilter>()) copy->AddComponent<engine::MeshFilter>();
  return copy;
}

void SpatulaController::SeparateMeshes(engine::Transform* positive, engine::Transform* negative,
                                       const Vec3& localNormal) {
  if (!positive || !negative) return;
  // Both parts move by the full separation, so the default 0.05 opens a gap of 0.1.
  Vec3 away = engine::Normalized(positive->TransformDirection(localNormal)) * separation;
  positive->SetPosition(positive->position() + away);
  negative->SetPosition(negative->position() - away);
}

void SpatulaController::SpawnCubes() {
  if (!CutTrans) return;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(CutTrans->position(), CutTrans->forward(), hit))
    RemoveMeshTriangles::RemoveHitTriangle(hit);
}

}  // namespace game

// A soft ingredient piece that the spatulas smash: each contact with a spatula pushes it further
// through its morph targets (the base plus weighted differences), throws out small pieces, and
// once every target is past 1 and at least five pieces are out it turns into a smashed heap.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collision.h"
#include "engine/render/Mesh.h"

namespace game {

class MeshMorphing : public engine::Component {
 public:
  struct MorphTarget {
    std::shared_ptr<engine::Mesh> MorphMesh;
    std::vector<engine::Vec3> DifVertices;  // MorphMesh minus the base, vertex by vertex
    float Weight = 0;                       // the next target begins once this exceeds 1
  };
  struct MorphSequence {
    std::shared_ptr<engine::Mesh> baseMesh;
    std::vector<MorphTarget> m_MorphTargets;
  };

  std::shared_ptr<engine::Mesh> m_MeshBase;  // base of every difference
  std::vector<MorphSequence> m_MorphSequences;
  bool m_GenerateNormals = true;
  const engine::Prefab* PieceCube = nullptr;  // the small piece thrown out
  float PiecesSpawnTime = 2;                  // seconds of contact between throws
  int pieceSpawnCount = 1;
  bool destroyPieces = true;                          // thin out the thrown pieces after finishing
  const engine::Prefab* MainSmashedPrefab = nullptr;  // the heap shown when finished
  bool rotateMainSmashedPrefab = false;
  engine::Ref<engine::Transform> mainSmashedPrefabPos;  // the heap's anchor; the piece when unset
  bool setRotation = false;
  engine::Vec3 smashedRotation{0};
  bool setScale = false;               // mirror the heap along its local x
  float smashedPrefabHeight = -1.56f;  // world height of the heap
  float UpdateLerpRate = 2;            // weight per second of frame time at each contact
  float scaleIncreaseFactor = 0.02f;   // local x and z growth per contact
  bool shouldChangeDissolveHeight = false;
  float startDissolveHeight = 0, smashedDissolveHeight = 0;

  std::shared_ptr<engine::Mesh> m_MorphedMesh;
  std::vector<float> m_LastWeights;
  std::vector<engine::Vec3> m_VertsBase, m_VertsCurrent;
  std::vector<engine::Ref<engine::GameObject>> Pieces;
  int CurrentMorphSequence = 0, CurrentMorphTarget = 0;
  float timer = 0;
  engine::Vec3 pos{0};  // last contact point
  bool hit = false, finished = false;
  int AfterFinishPiecesCount = 0;
  float CurrentWeight = 0;
  float currentProgress = 0;  // 0..1, read by the level flow

  // One contact's push through the targets, at the contact point.
  void PlaySequence(const engine::Vec3& at);

  void OnStart() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Collision& c) override;
  void OnContactStay(const engine::Collision& c) override;
  void OnContactEnd(const engine::Collision& c) override;

 private:
  void Rebuild(MorphSequence& sequence);
  void UpdateMorph(MorphSequence& sequence);
  void ApplyWeights(const MorphSequence& sequence);  // the weighted targets onto the shown mesh
  void SpawnHeap();
  engine::GameObject* ThrowPiece(const engine::Quat* turn);
  void SetDissolveHeight(float progress);
  int thinLeft_ = -1;  // pieces still to return once thinning has begun
  bool lengthReported_ = false;
};

}  // namespace game

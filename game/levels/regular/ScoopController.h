// The opening stage of a scoop level: the player pulls a scooper through a box of ice cream, the
// cream swells under it and a scoop grows as it travels; a full scoop flies into the cup. After
// the last one the box leaves, the cup tips the scoops onto the counter as the opened pieces, and
// pouring follows the stage end.
#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Prefab.h"
#include "game/catalogues/ScoopManager.h"
#include "game/levels/regular/IngredientOpening.h"
#include "game/tools/ToolSound.h"
#include "game/tools/TouchSubscription.h"

namespace game {

class VertexPullPlane;
class VertexPullInput;

class ScoopController : public IngredientOpening {
 public:
  static constexpr const char* kPlacement = "post_scoop";
  static constexpr float kBoxDrop = 20;    // the box comes down from this far above
  static constexpr float kGoneZ = 25;      // where the box and the cup leave to
  static constexpr float kTipImpulse = 5;  // each scoop's push out of the tipped cup

  // ---- Editor data.
  engine::Ref<engine::GameObject> box;
  engine::Ref<engine::GameObject> cream;  // with a VertexPullPlane and its VertexPullInput
  engine::Ref<engine::GameObject> cup;
  const engine::Prefab* scoopPrefab = nullptr;
  engine::Ref<engine::Transform> scooper;
  engine::Ref<engine::Transform> scoopPosition;       // a new scoop forms here, as its child
  engine::Ref<engine::Transform> scoopsCupPositions;  // one child per scoop: its place in the cup
  engine::Ref<engine::Transform> scoopsParent;        // the scoops once tipped out
  engine::Ref<engine::Transform> scooperEndPos;       // a stroke ends at its z
  engine::Ref<engine::Transform> cupPourPos;          // where the cup tips
  engine::AnimationCurve scoopToCupCurve;             // height added along a scoop's flight
  float inputMultiplier = 1;
  float minScale = 0.2f, maxScale = 1;  // the scoop at the start and the end of a stroke
  float scoopToCupTime = 0.5f;
  engine::Vec3 scooperDefaultAngle{0}, scooperCollectAngle{0}, cupPourAngle{0};  // Euler degrees
  int maxScoops = 3;

  // ---- Run-time state.
  LiquidMaterial scoopMaterial;
  std::vector<engine::Ref<engine::GameObject>> scoops;  // filled as the scoops form
  int scoopIndex = 0;
  float currentScale = 0;
  engine::Vec3 startPos{0};         // the scooper when the drag began
  engine::Vec3 scooperStartPos{0};  // the start of every stroke
  float distance = 0;               // a stroke's length along z
  float vertexSpeed = 0;            // the cream's inverse speed at the start; added after each scoop
  ToolSound scoopingSound;
  bool isHeld = false;
  bool canScoop = false;

  void StartStage(ScoopProperties record);
  void OnTap();
  void OnHold(bool held);
  void OnStop();
  // One frame of the stroke: the scoop grows with the scooper's travel.
  void ScoopCream();
  engine::Routine Collect();
  engine::Routine Finish();
  engine::Routine CompleteStage();

  // How many scoops this level makes: maxScoops, or fewer when the cup has fewer places.
  int scoopsToMake() const { return scoopsToMake_; }
  VertexPullPlane* Plane() const;

  void OnFrame() override;
  void OnDestroyed() override { touch_.Unsubscribe(); }

 private:
  engine::Routine BoxIn();
  engine::Routine ScooperBack();
  void ReadyForStroke();
  void SoundOn();
  void SoundOff();
  VertexPullInput* PullInput() const;
  TouchSubscription touch_;
  int scoopsToMake_ = 0;
};

}  // namespace game

// The topping-shaker family: a shaker that drops in on the first pick, follows the held finger
// inside its work area and shakes out pieces at a steady cadence until a count or Done ends the
// stage, once. The base holds what every level kind's shaker shares; a policy and a few hooks hold
// the rest (pieces' parent and scale, where it drops in, revenge effects, bar and Done, the finish).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelTypes.h"
#include "game/tools/ToolSound.h"
#include "game/tools/TouchSubscription.h"

namespace game {

// What a shaker reads of its topping record, whichever catalogue the record comes from.
struct ShakerTopping {
  std::string name;
  std::string toppingPrefab;  // resource path of one piece
  int toppingAmount = 1;      // pieces per shake
  std::vector<engine::Color> colours;
  bool randomRotation = false;
  Axis rotateAxis = Axis::None;
  std::shared_ptr<engine::Texture2D> containerTexture;
  RevengeType revengeType = RevengeType::None;

  template <class Record>
  static ShakerTopping Of(const Record& r) {
    return {r.name,           r.toppingPrefab, r.toppingAmount,    r.colours,
            r.randomRotation, r.rotateAxis,    r.containerTexture, r.revengeType};
  }
};

// What a member of the family changes about the shared behaviour.
struct ShakerPolicy {
  // The first frame resets the input's start point and clears its isRotated (the regular shaker).
  bool resetsInputOnStart = true;
  // The work area is read every frame instead of once on the first frame.
  bool boundsEachFrame = false;
  // A new piece's local scale, times the template's.
  float pieceScale = 1;
  // Revenge pieces change the customer's satisfaction and may play the goal animation.
  bool countsRevenge = true;
  // Time stands still behind "post_topping".
  bool pausesTimeAtFinish = true;
};

class ToppingShaker : public engine::Component {
 public:
  static constexpr float kDropInHeight = 10;  // the first pick drops it from this far above
  static constexpr float kDropInTime = 0.25f;
  static constexpr float kExitX = 25;  // it leaves to this world x
  static constexpr float kExitTime = 0.5f;

  // Editor data.
  engine::Ref<engine::Transform> toppingContainer;  // the shaker: first child shakes; cursor and renderer below
  engine::Ref<engine::Collider> toppingSpawnPoint;  // box in which pieces appear
  engine::Ref<engine::Collider> boundry;            // box that bounds the drag
  float delay = 0.3f;                               // seconds between shakes
  float inputMultiplier = 1;
  int maxToppingCount = 8;      // shakes that fill the bar and show Done
  int finishToppingCount = 12;  // shakes that end the stage

  // Run-time state.
  int currentToppingCount = 0;
  engine::Vec3 startPos{0};  // the container's position when the drag began
  engine::Bounds bounds;
  engine::TweenRef pourTween;  // the current shake's first tween
  ToolSound sound;
  bool inputEnabled = false;
  bool isHeld = false;
  bool isPouring = false;
  bool started = false;  // the container came in
  bool tutorialShown = false;
  bool goalChosen = false;
  bool finished = false;  // Finish ran: later shakes spawn nothing, a second Finish does nothing

  ShakerPolicy policy;

  // Ends the stage, once: the shake in flight is dropped, the container leaves, "post_topping".
  void Finish();
  // The topping being shaken; null before the first pick.
  const ShakerTopping* topping() const { return hasTopping_ ? &topping_ : nullptr; }

  void OnTap();
  void OnHold(bool held);
  void OnStop();

  void OnStart() override;
  void OnFrame() override;

 protected:
  // A pick: the container shows the topping; the first one brings the shaker in.
  void Choose(ShakerTopping topping);
  void ShowDone(bool on);
  void SetCursor(bool on);

  // Hooks.
  virtual engine::Transform* PieceParent() = 0;
  // Where the container comes to rest when it drops in.
  virtual engine::Vec3 DropInTarget() const;
  // After the satisfaction of one revenge piece: its effects on the dessert.
  virtual void OnRevengePiece(RevengeType /*type*/) {}
  // After each shake's pieces: the bar, Done and the finish by count.
  virtual void CheckCounts();
  // As the finish begins, after Done and the tutorial are off.
  virtual void OnFinishing() {}
  // The level flow's end of the topping stage ("post_topping" closed).
  virtual void CompleteStage() = 0;

 private:
  void FirstFrame();
  void Move();
  engine::Routine PourToppings();
  void PourTopping();
  void SpawnTopping();
  void SpawnPiece();
  void CountRevengePiece();
  engine::Routine CompleteTopping();
  void Continue();

  TouchSubscription touch_;
  ShakerTopping topping_;
  bool hasTopping_ = false;
  const engine::Prefab* piece_ = nullptr;
  bool firstFrameDone_ = false;
  engine::Ref<engine::GameObject> cursor_;
  engine::Ref<engine::Renderer> containerRenderer_;
};

}  // namespace game

// The snow-cone level's flow, carried by its level template: ice cubes are scooped from the tray
// into the blender, blended into snow in the cup while the finger is held, the snow is painted with
// syrup until Done, and the cup is served. One exists at a time; a newer one replaces the older
// one's object.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/levels/kinds/SnowConeCube.h"
#include "game/levels/kinds/SnowConeScoopController.h"
#include "game/levels/kinds/SnowConeSyrupController.h"
#include "game/tools/ToolSound.h"
#include "game/tools/TouchSubscription.h"

namespace game {

enum class SnowConeLevelStates { NONE = 0, SCOOP = 1, BLEND = 2, SYRUP = 3 };

class SnowConeLevelManager : public engine::Component, public Singleton<SnowConeLevelManager> {
 public:
  static constexpr float kOutDistance = 25;  // the tray leaves this far along x
  static constexpr float kOutTime = 0.5f;
  static constexpr float kCupMoveTime = 1;

  // Editor data.
  engine::Ref<SnowConeScoopController> scoopController;
  engine::Ref<engine::GameObject> tray;              // its rigid bodies are the ice cubes
  engine::Ref<engine::GameObject> mixer;             // the blender: its first collider's box holds what went in
  engine::Ref<engine::Animator> mixerAnim, cupAnim;  // each with the float "Speed"
  std::vector<engine::Ref<engine::GameObject>> mixingEffects;
  engine::Ref<engine::Transform> mixerBottom;  // the cubes sink toward it
  engine::Ref<SnowConeSyrupController> syrupController;
  engine::Ref<engine::GameObject> cup;  // served
  engine::Ref<engine::Transform> cupSyrupPosition;

  // Run-time state.
  SnowConeLevelStates currentState = SnowConeLevelStates::NONE;
  ToolSound stageCompleteSound;
  bool isHeld = false;
  std::vector<engine::Ref<SnowConeCube>> cubes;  // those that went into the blender
  ToolSound mixingSound;
  bool isMixing = false;
  float mixingProgress = 0;

  // Done, on a snow-cone level: ends the syrup once something has been poured.
  void FinishButton();
  // No caller; hands the syrup to the bottle.
  void SetSyrup(SnowConeSyrupProperties record);
  void CompleteScoopingStage();
  void CompletePouringStage();

  void OnCreated() override { AssignInstance(this); }
  void OnStart() override;
  void OnFrame() override;
  void OnDisabled() override { touch_.Unsubscribe(); }

 private:
  engine::Routine Begin();
  engine::Routine StartBlending();
  void Blend();
  engine::Routine CompleteBlending();
  void StartSyrupStage();
  engine::Routine Serve();
  void SetBlending(bool on);
  engine::Transform* Parent() const { return transform()->parent(); }

  TouchSubscription touch_;
  bool scoopDone_ = false;
  bool pourDone_ = false;
};

}  // namespace game

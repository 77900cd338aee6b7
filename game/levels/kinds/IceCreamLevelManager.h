// The ice-cream cone level's flow, carried by its level template: the cone pick, pouring,
// pressing, rolling (Regular cones), dipping (once unlocked), filling with cream, toppings (once
// unlocked) and serving. Its stage controllers do the hand work and call back here at their ends;
// this flow closes each stage's analytics step, plays the stage sound, moves the stage's machine
// away and shows the interstitial whose continuation starts the next stage.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamDipManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/Singleton.h"
#include "game/levels/kinds/IceCreamCone.h"
#include "game/levels/kinds/IceCreamConeMold.h"
#include "game/levels/kinds/IceCreamFilling.h"
#include "game/levels/kinds/IceCreamPouringController.h"
#include "game/levels/kinds/IceCreamRolling.h"
#include "game/levels/kinds/IceCreamToppingController.h"
#include "game/tools/ToolSound.h"
#include "game/tools/TouchSubscription.h"

namespace game {

enum class IceCreamLevelStates { NONE = 0, POURING, PRESSING, ROLLING, DIPPING, FILLING, TOPPING, SERVING };

class IceCreamLevelManager : public engine::Component, public Singleton<IceCreamLevelManager> {
 public:
  // Where the stage effect is moved before it plays.
  static constexpr engine::Vec3 kStageEffectSpot{30, 0, 0};
  static constexpr float kLiftTime = 0.25f;  // the cone back up after a dip

  IceCreamLevelStates currentLevelState = IceCreamLevelStates::NONE;
  ToolSound stageCompleteSound;
  engine::Ref<engine::GameObject> coneObj;  // a Regular cone's rolling sheet holds the cone as a child
  engine::Ref<IceCreamConeMold> coneMold;
  engine::Ref<IceCreamCone> cone;
  IceCreamConeProperties coneProperties;
  // Editor data.
  engine::Ref<IceCreamPouringController> pouringController;
  engine::Ref<engine::GameObject> liquidMachine;  // its child 1 shows the liquid
  engine::Ref<IceCreamRolling> rollingController;
  engine::Ref<IceCreamFilling> fillingController;
  engine::Ref<engine::GameObject> iceCreamMachine;
  engine::Ref<engine::GameObject> dippingBowl;
  engine::Ref<engine::GameObject> dippingLiquid;
  engine::Ref<engine::ParticleSystem> dippingParticles;
  float dipSensitivity = 1;  // cone depth per unit of finger travel
  engine::Ref<IceCreamToppingController> toppingController;
  float coneRotateSpeed = 30;  // degrees per second while topping

  IceCreamLiquidProperties liquidProperties;
  IceCreamDipProperties dipProperties;
  ToolSound dipInSound, dipOutSound;
  engine::Vec3 dipStartPos{0};
  bool canDip = false;
  bool dipStarted = false;
  bool isDown = false;  // in the dip pose (open end down)
  bool isDipping = false;
  bool isHeld = false;
  int step = 0;

  // Every pick as it arrives (call, record name), taken or not: what the panels calling in can check.
  std::vector<std::pair<std::string, std::string>> received;

  // The catalogues' picks.
  void SelectCone(IceCreamConeProperties record);
  void SetLiquidProperties(IceCreamLiquidProperties record);
  void StartPouringStage();
  void SetLiquid(IceCreamLiquidProperties record);
  void SetDip(IceCreamDipProperties record);
  void SetFilling(IceCreamFillingProperties record);
  void SelectTopping(ToppingProperties record);
  // The Flip and Done buttons.
  void FlipCone();
  void FinishButton();
  // The stage controllers' ends.
  void CompletePouringStage();
  void CompleteRollingStage();
  void CompleteFillingStage();
  void CompleteToppingStage();
  void StartStep(const std::string& stepName);
  void CompleteStep(const std::string& stepName);
  void PlayStageCompleteSound();
  // That many stage dots, one more with dipping unlocked.
  void SetStageProgress(int count);
  // The start routine again.
  void Init();

  void OnTap();
  void OnHold(bool held);
  void OnStop();

  void OnCreated() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine LevelStart();
  engine::Routine MoldIn();
  engine::Routine MachineIn();
  engine::Routine MachineOut();
  engine::Routine Pressing();
  void StartRolling();
  engine::Routine ToFillPose();
  void StartDipping();
  engine::Routine BowlIn();
  engine::Routine PoseCone(engine::Vec3 position, engine::Vec3 rotation, bool tutorial);
  void DipCone();
  engine::Routine Lift();
  void FinishDipCone();
  engine::Routine DipOut();
  void StartFilling();
  engine::Routine CreamMachineIn();
  engine::Routine CreamMachineOut();
  void StartToppings();
  void AfterCream();
  engine::Routine Spin();
  engine::Routine Serving();
  void StopDipParticles();

  TouchSubscription touch_;
  engine::RoutineHandle coneMove_;  // posing or lifting the cone
  bool pouringStarted_ = false;
  bool dipChosen_ = false;
  bool dipFinished_ = false;
  bool pressedInDip_ = false;  // the finger now down came down in the dipping stage
};

}  // namespace game

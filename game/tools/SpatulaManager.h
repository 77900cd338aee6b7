// The rig of the two hand-held spatulas of a regular level: owns their tool state, carries them
// from smashing through piling and spreading to scraping, moves the player's hands onto them,
// measures the scraping passes and ends the scraping stage. One rig is current at a time.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/levels/regular/PaperCup.h"
#include "game/tools/SpatulaBoxCast.h"
#include "game/tools/SpatulaSpread.h"
#include "game/tools/SpatulaState.h"
#include "game/tools/ToolSound.h"

namespace game {

class SpatulaManager : public engine::Component, public Singleton<SpatulaManager> {
 public:
  static constexpr float kSweepGap = 0.04f;  // seconds between the pieces swept into the cup

  // Gathered on the first frame, inactive ones included, in hierarchy order.
  std::vector<engine::Ref<SpatulaBoxCast>> pileControllers;  // element 1 is switched on for piling
  std::vector<engine::Ref<SpatulaSpread>> spatulas;          // element 0 leads the scraping
  std::vector<engine::Ref<PaperCup>> cups;                   // below the level's PaperCups
  SpatulaState state = SpatulaState::NONE;
  engine::Ref<engine::Animator> anim;
  std::vector<ScrappingStages> mScrappingStages;   // spatula 0's passes
  std::vector<ScrappingStages> mScrappingStages2;  // spatula 1's start points for the same passes
  int ScrappingStageIndex = 0;
  float spatulaScrapingLowerHeight = 0.2f;
  bool updateProgress = false;   // scraping progress is measured only while set
  float pieceToCupTime = 0.2f;   // seconds a scraped piece flies into the cup
  engine::AnimationCurve curve;  // height of that flight
  float currentProgress = 0;     // highest scraping progress shown
  ToolSound pilingSound;
  engine::Vec3 SpatulaPosition{0};  // the rig while piling
  engine::Vec3 RightSpatulaPosition{0};
  engine::Quat RightSpatulaRotation = engine::QuatIdentity;

  // Each physics step of the scraping and serving states: the passes and their progress.
  void OnUpdate();
  engine::Routine MoveHandsToSpatulasSmashing();
  engine::Routine ChangeToPileState();
  void ChangeToSpreadState();
  void StopPilingSound() { pilingSound.Release(); }
  engine::Routine CompleteSpreadState();
  void SetScrapState();
  engine::Routine CompleteScraping();
  engine::Routine CompleteLevel();
  engine::Routine MoveOutOfScreen();
  // Spatula 0 to end1 and spatula 1 to end2 (world pose) over 0.5 s.
  engine::Routine MoveSpatulasToPositions(engine::Ref<engine::Transform> end1, engine::Ref<engine::Transform> end2);
  void SetSpatulaPos(int index, const engine::Vec3& position);
  void ActivateSpatulas();
  // The first cup; null (logged) when the level has none.
  PaperCup* GetCurrentCup();
  void ChangeState(SpatulaState s) { state = s; }

  // The i-th spatula whose object is active, or null.
  SpatulaSpread* ActiveSpatula(int i) const;

  void OnCreated() override;
  void OnStart() override;

 private:
  engine::Routine SmashingToPiling();
  engine::Routine MoveHandsToSpatulasHolding();
  // Both hands onto the first two active spatulas' smashing or holding grips over 0.5 s, then
  // the hand pose, then `settle` seconds more.
  engine::Routine HandsOntoSpatulas(bool smashGrip, std::string pose, float settle);
  void MoveHandsToScrapping();
  // At the end of scraping every piece not yet in the cup goes there.
  void SweepPiecesIntoCup();
  SpatulaSpread* Spatula(size_t i) const;
};

}  // namespace game

// One of the rig's two spatulas. Spreading: it lowers under the finger, follows the drag inside
// the level's boundary, turns with the on-screen joystick and carries the probe the spread
// flattens under. Scraping: placed at the start of a pass, it lowers when the finger goes down
// and then runs forward on its own, faster and faster, while the finger stays down.
#pragma once
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "game/tools/ToolSound.h"
#include "game/tools/TouchSubscription.h"

namespace game {

class SpatulaManager;

class SpatulaSpread : public engine::Component {
 public:
  float spreadingInputMultiplier = 3;
  float scrapeMoveSpeed = 10;       // units per second along +z while scraping
  float scrapeSpeedMultiplier = 3;  // ScrapeSpeed gained per second of scraping
  float turnSpeed = 5;
  float lowerHeight = 0.2f;  // how far the spatula lowers
  float lowerSpeed = 0.2f;   // seconds for a full lowering or raising; 0 is at once
  engine::Ref<engine::Transform> SmashHandPoint, HoldHandPoint;
  engine::Ref<engine::BoxCollider> childCollider;  // the blade, on while the finger is down
  engine::Vec3 startPos{0};
  engine::Bounds bounds;
  float startHeight = 0;
  ToolSound scrapingSound, spreadingSound;
  bool isHeld = false;
  bool inputEnabled = true;
  bool playSounds = false;  // the spatula that plays the scraping sound and demonstrations
  float ScrapeSpeed = 0;    // read by the jelly cubes as their push speed
  engine::Vec3 scrapStartPos{0};
  bool tutorialShown = false, scrapingStarted = false, isScraping = false;

  // The spatula's own box collider (the blade's is childCollider).
  engine::BoxCollider* boxCollider() const { return GetComponent<engine::BoxCollider>(); }

  // A scraping pass from scratch: slides in from behind to the position and waits for a touch.
  void StartScrappingState(engine::Vec3 position);
  // Routines the rig runs: back to the start of the next pass, and out of the picture.
  engine::Routine MoveToScrapStart(int passIndex);
  engine::Routine MoveOutOfScreen();
  void StopSpreadingSound() { spreadingSound.Release(); }
  void StopScrapingSound() { scrapingSound.Release(); }

  // Touch events; they count only with inputEnabled while the rig spreads or scrapes.
  void OnTap();
  void OnHold(bool held);
  void OnStop();

  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  engine::Routine MoveToScrappingPos(engine::Vec3 position);
  engine::Routine ChangeHeight(bool lower);
  bool Counts() const;
  void Turn();
  void Subscribe();
  TouchSubscription touch_;
  bool pressed_ = false;  // a tap was taken since the spatula was last placed or let go
};

}  // namespace game

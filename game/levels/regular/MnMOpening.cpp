/*
 * Runs the sweet jar's opening, from filling the jar to closing the stage. StartStage spawns the
 * sweets with their physics on, lets them settle, freezes them, and takes input only after the
 * intro. OnFrame then waits for one upward swipe and starts OpenJar, which plays the lid and pour
 * animations in turn. The frozen sweets come loose through the "EnablePhysics" message, which has
 * to arrive while the pour runs if they are to fall.
 */
#include "game/levels/regular/MnMOpening.h"

#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"
#include "game/core/InputManager.h"
#include "game/core/SoundManager.h"

namespace game {

void MnMOpening::OnCreated() {
  RegisterMessage("EnablePhysics", [this] { EnablePhysics(); });
  RegisterMessage("DisablePhysics", [this] { DisablePhysics(); });
}

void MnMOpening::OnStart() {
  if (!anim) anim = GetComponent<engine::Animator>();
}

engine::Routine MnMOpening::StartStage() {
  SpawnChocolates();
  // The sweets start at random points in the air, so they need this time to drop into a heap
  // before they are made kinematic; frozen at once, they would hang where they spawned.
  co_await engine::WaitSeconds{kSettleTime};
  DisablePhysics();
  if (!anim) anim = GetComponent<engine::Animator>();
  co_await IntroThenSwipe(anim, 4);
  inputEnabled = true;
}

void MnMOpening::SpawnChocolates() {
  if (!chocolatePrefab || !spawnPoint) {
    engine::Log::Error("MnMOpening: no sweet template or spawn point; the jar stays empty");
    return;
  }
  engine::Bounds bounds = SpawnBounds(spawnPoint.get(), "MnMOpening");
  for (int i = 0; i < chocolatesToSpawn; ++i) {
    engine::GameObject* sweet = engine::PoolManager::Spawn(chocolatePrefab, jar ? jar.get() : transform());
    // A failed spawn is skipped and not retried, so chocos can end up shorter than
    // chocolatesToSpawn.
    if (!sweet) continue;
    sweet->transform()->SetPositionAndRotation(RandomPointIn(bounds), engine::QuatIdentity);
    // An empty list would have nothing to draw from: the sweet keeps the template's colour.
    if (!chocolateColours.empty()) {
      int pick = engine::Random::Range(0, static_cast<int>(chocolateColours.size()));
      if (auto* r = sweet->GetComponentInChildren<engine::Renderer>()) r->material()->SetColor(chocolateColours[pick]);
    }
    chocos.emplace_back(sweet);
    AddPiece(sweet);
  }
}

void MnMOpening::OnFrame() {
  if (!inputEnabled || isOpen) return;
  InputManager* input = InputManager::Instance();
  if (!input || !input->swipeUp) return;
  // Set before the routine starts, so a swipe still reported on the next frame cannot open the jar
  // a second time.
  isOpen = true;
  Haptic(HapticKind::MediumImpact);
  StartRoutine(OpenJar());
}

engine::Routine MnMOpening::OpenJar() {
  inputEnabled = false;
  HideTutorial();
  if (anim) anim->Play("Open", 0);
  if (SoundManager* sounds = SoundManager::Instance())
    if (engine::GameObject* sound = sounds->PlaySound(SoundType::MNMLidOpening, lid ? lid.get() : transform()))
      engine::PoolManager::Despawn(sound, kLidSoundTime);
  // Gives the animator a moment to enter the state just requested, since the wait below polls that
  // state by name.
  co_await engine::WaitSeconds{0.01f};
  co_await engine::WaitWhile{[this] { return PlaysBelowEnd(anim.get(), "Open"); }};
  if (lid) lid->gameObject()->SetActive(false);
  if (anim) anim->Play("Pour", 0);
  co_await engine::WaitSeconds{0.01f};
  co_await engine::WaitWhile{[this] { return PlaysBelowEnd(anim.get(), "Pour"); }};
  CloseStage(false, true);
  ShowInterstitial(kPlacement);
}

void MnMOpening::SetSweetsKinematic(bool kinematic) {
  for (const auto& sweet : chocos)
    if (auto* body = sweet ? sweet->GetComponent<engine::Rigidbody>() : nullptr) body->SetKinematic(kinematic);
}

void MnMOpening::DisablePhysics() { SetSweetsKinematic(true); }

void MnMOpening::EnablePhysics() {
  // The sweets are freed first, then taken out of the jar's hierarchy at their present world
  // position, so the jar's further movement no longer carries them.
  SetSweetsKinematic(false);
  for (const auto& sweet : chocos)
    if (sweet) sweet->transform()->SetParent(transform(), true);
}

}  // namespace game

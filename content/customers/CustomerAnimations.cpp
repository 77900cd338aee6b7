// The customers' clips, keyframed on the joints of CustomerRig.h: walking, waiting, taking the
// dessert, the reactions and the revenge scenes. Every clip drives every joint, so none keeps a
// pose another left behind; the effects are switched on by the clips that need them.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "content/customers/CustomerRig.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Math.h"
#include "game/core/SoundType.h"

using namespace engine;

namespace content::customers {
namespace {

// Joint angles in degrees (local Euler), and the hips' rise above their rest height.
struct Pose {
  float bob = 0;
  Vec3 spine{0};
  Vec3 head{0};
  Vec3 armL{0, 0, -6};
  Vec3 armR{0, 0, 6};
  float elbowL = -8;
  float elbowR = -8;
  float legL = 0;
  float legR = 0;
};

using Keys = std::vector<std::pair<float, Pose>>;

template <class Get>
AnimationCurve Channel(const Keys& keys, Get get) {
  std::vector<std::pair<float, float>> points;
  for (const auto& [time, pose] : keys) points.emplace_back(time, get(pose));
  return AnimationCurve::Smooth(points);
}

void Rotation(AnimationClip& clip, const char* path, const Keys& keys, Vec3 Pose::*joint) {
  AnimationCurve x = Channel(keys, [&](const Pose& p) { return (p.*joint).x; });
  AnimationCurve y = Channel(keys, [&](const Pose& p) { return (p.*joint).y; });
  AnimationCurve z = Channel(keys, [&](const Pose& p) { return (p.*joint).z; });
  clip.SetRotation(path, &x, &y, &z);
}

void Hinge(AnimationClip& clip, const char* path, const Keys& keys, float Pose::*joint) {
  AnimationCurve x = Channel(keys, [&](const Pose& p) { return p.*joint; });
  clip.SetRotation(path, &x, nullptr, nullptr);
}

std::shared_ptr<AnimationClip> Clip(const std::string& name, bool loop, const Keys& keys) {
  auto clip = std::make_shared<AnimationClip>(name, loop);
  clip->SetLength(keys.back().first);
  AnimationCurve hips = Channel(keys, [](const Pose& p) { return kHipHeight + p.bob; });
  clip->SetPosition(kHips, nullptr, &hips, nullptr);
  Rotation(*clip, kSpine, keys, &Pose::spine);
  Rotation(*clip, kHead, keys, &Pose::head);
  Rotation(*clip, kArmL, keys, &Pose::armL);
  Rotation(*clip, kArmR, keys, &Pose::armR);
  Hinge(*clip, kForearmL, keys, &Pose::elbowL);
  Hinge(*clip, kForearmR, keys, &Pose::elbowR);
  Hinge(*clip, kLegL, keys, &Pose::legL);
  Hinge(*clip, kLegR, keys, &Pose::legR);
  return clip;
}

constexpr float kStep = std::numeric_limits<float>::infinity();

// An effect comes on at `from` and stays on while the clip holds its end.
void EffectOn(AnimationClip& clip, const char* path, float from) {
  clip.SetCurve(path, CurveProperty::Active,
                AnimationCurve({Keyframe(0, 0, 0, kStep), Keyframe(from, 1), Keyframe(clip.length(), 1)}));
}

void Sound(AnimationClip& clip, float time, game::SoundType sound) {
  clip.AddEvent(time, "PlaySound", static_cast<int>(sound));
}

// Poses the clips are made of.
Pose Stand() { return {}; }

// Both hands round a cup in front of the chest.
Pose HoldCup() {
  Pose p;
  p.armL = {-52, 0, 24};
  p.armR = {-52, 0, -24};
  p.elbowL = -48;
  p.elbowR = -48;
  return p;
}

// The right hand up in front with a stick, the left at rest.
Pose HoldUp() {
  Pose p;
  p.armR = {-62, 0, -18};
  p.elbowR = -62;
  return p;
}

Pose With(Pose p, float bob, Vec3 spine, Vec3 head) {
  p.bob = bob;
  p.spine = spine;
  p.head = head;
  return p;
}

Pose Legs(Pose p, float left, float right) {
  p.legL = left;
  p.legR = right;
  return p;
}

// The right arm stretched toward someone in front.
Pose Reach(float height) {
  Pose p;
  p.armR = {-75 - height, -22, 0};
  p.elbowR = -18;
  p.spine = {8, -6, 0};
  return p;
}

// A bite: the right hand at the mouth.
Pose Bite() {
  Pose p;
  p.armR = {-112, -20, -18};
  p.elbowR = -105;
  p.head = {8, 0, 0};
  return p;
}

// Clenched fists up in front of the chest.
Pose Fists() {
  Pose p;
  p.armL = {-30, 0, -14};
  p.armR = {-30, 0, 14};
  p.elbowL = -105;
  p.elbowR = -105;
  p.head = {-6, 0, 0};
  return p;
}

// Walking: a stride every 0.4 s, arms swinging against the legs, or held round a cup.
Keys WalkKeys(bool withCup) {
  Keys keys;
  for (int i = 0; i <= 4; ++i) {
    float side = i % 4 == 0 ? 1.0f : i % 4 == 2 ? -1.0f : 0.0f;
    Pose p = withCup ? HoldCup() : Stand();
    p = Legs(p, -28 * side, 28 * side);
    p.bob = i % 2 ? 0.09f : 0;
    if (!withCup) {
      p.armL.x = 24 * side;
      p.armR.x = -24 * side;
    }
    p.spine = {3, 4 * side, 0};
    keys.emplace_back(0.2f * i, p);
  }
  return keys;
}

Keys IdleKeys() {
  return {{0, Stand()},
          {1.5f, With(Stand(), -0.03f, {2, 0, 0}, {0, 6, 2})},
          {3.0f, With(Stand(), 0, {0, 0, 0}, {0, -4, 0})},
          {4.5f, Stand()}};
}

Keys AngryKeys() {
  Pose a = Fists(), b = Fists(), c = Fists();
  b.head = {-8, 14, 0};
  b.legR = -14;
  b.bob = 0.04f;
  b.elbowL = b.elbowR = -80;
  c.head = {-8, -14, 0};
  c.elbowL = c.elbowR = -80;
  return {{0, a}, {0.3f, b}, {0.45f, a}, {0.75f, c}, {1.2f, a}};
}

Keys HappyKeys(Pose hold) {
  return {{0, hold},
          {0.25f, With(hold, 0.28f, {-6, 0, 0}, {-10, 0, 10})},
          {0.5f, With(hold, 0, {-2, 0, 0}, {0, 0, -6})},
          {0.75f, With(hold, 0.22f, {-6, 0, 0}, {-10, 0, -10})},
          {1.0f, With(hold, 0, {0, 0, 0}, {0, 0, 6})},
          {1.4f, With(hold, 0, {0, 0, 0}, {-4, 0, 0})}};
}

Keys SadKeys() {
  Pose hold = HoldCup();
  return {{0, hold},
          {0.4f, With(hold, 0, {4, 0, 0}, {10, 0, 8})},
          {0.7f, With(hold, -0.12f, {28, 0, 0}, {28, 0, 0})},
          {1.4f, With(hold, -0.12f, {24, 0, 0}, {22, 6, 0})},
          {2.2f, With(hold, -0.1f, {22, 0, 0}, {26, -6, 0})}};
}

Keys DenialKeys() {
  Pose open = Stand();
  open.armL = {-30, 0, -30};
  open.armR = {-30, 0, 30};
  open.elbowL = open.elbowR = -40;
  return {{0, Stand()},
          {0.25f, With(open, 0, {-4, 0, 0}, {0, 28, 0})},
          {0.5f, With(open, 0, {-4, 0, 0}, {0, -28, 0})},
          {0.75f, With(open, 0, {-4, 0, 0}, {0, 28, 0})},
          {1.0f, With(open, 0, {-4, 0, 0}, {0, -24, 0})},
          {1.4f, With(Stand(), 0, {0, 0, 0}, {6, 0, 0})}};
}

Keys VomitFinishKeys() {
  Pose sick = With(HoldCup(), -0.1f, {22, 0, 0}, {26, 0, 0});
  Pose wipe = Bite();
  wipe.armL = HoldCup().armL;
  wipe.elbowL = HoldCup().elbowL;
  return {{0, sick}, {0.5f, wipe}, {0.8f, With(wipe, 0, {0, 0, 0}, {0, 12, 0})}, {1.2f, HoldCup()}};
}

// The giver passes the dessert over at 0.9 s; then sulks (the victim liked it) or laughs.
Keys GiveKeys(bool laughs, float reachHeight, bool bows) {
  Pose start = reachHeight > 0 ? HoldUp() : HoldCup();
  Pose reach = Reach(reachHeight);
  if (bows) reach.spine.x += 14;
  Pose back = Stand();
  Keys keys = {{0, start}, {0.5f, With(reach, 0, reach.spine, {6, 0, 0})}, {0.9f, reach}, {1.4f, back}};
  if (laughs) {
    Pose laugh = With(Stand(), 0.05f, {-10, 0, 0}, {-18, 0, 0});
    laugh.armL = {-30, 0, 30};
    laugh.armR = {-30, 0, -30};
    laugh.elbowL = laugh.elbowR = -70;
    Pose shake = laugh;
    shake.bob = -0.04f;
    shake.spine.x = 4;
    keys.insert(keys.end(), {{1.9f, laugh}, {2.2f, shake}, {2.5f, laugh}, {2.8f, shake}, {3.1f, laugh}, {3.4f, laugh}});
  } else {
    keys.insert(keys.end(), {{2.2f, With(Stand(), -0.06f, {16, 0, 0}, {24, 0, 0})},
                             {3.4f, With(Stand(), -0.08f, {18, 0, 0}, {28, 8, 0})}});
  }
  return keys;
}

enum class Outcome { Happy, Vomit, Fire };

// The receiver takes the dessert at 0.9 s, bites at 1.5 s and reacts from 1.9 s.
Keys ReceiveKeys(Outcome outcome, float reachHeight) {
  Pose reach = Reach(reachHeight);
  Keys keys = {{0, Stand()}, {0.5f, reach}, {0.9f, reach}, {1.5f, Bite()}};
  Pose after = reachHeight > 0 ? HoldUp() : Reach(-30);
  switch (outcome) {
    case Outcome::Happy:
      for (auto& k : HappyKeys(after)) keys.emplace_back(1.9f + k.first, k.second);
      break;
    case Outcome::Vomit: {
      Pose sick = With(after, -0.12f, {20, 0, 0}, {24, 0, 0});
      Pose heave = With(after, -0.16f, {26, 0, 0}, {30, 0, 0});
      keys.insert(keys.end(), {{1.9f, sick}, {2.3f, heave}, {2.7f, sick}, {3.1f, heave}, {3.4f, sick}});
      break;
    }
    case Outcome::Fire: {
      Pose flail = With(Stand(), 0.1f, {-12, 0, 0}, {-24, 0, 0});
      flail.armL = {-150, 0, -20};
      flail.armR = {-150, 0, 20};
      Pose flap = flail;
      flap.armL = {-100, 0, -50};
      flap.armR = {-100, 0, 50};
      flap.bob = 0.3f;
      keys.insert(keys.end(), {{1.9f, flail}, {2.2f, flap}, {2.5f, flail}, {2.8f, flap}, {3.1f, flail}, {3.4f, flail}});
      break;
    }
  }
  return keys;
}

std::shared_ptr<const AnimatorController> Build(bool male) {
  auto c = std::make_shared<AnimatorController>();
  c->name = male ? "Customer (man)" : "Customer (woman)";
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> clips;
  auto add = [&](const std::string& name, bool loop, const Keys& keys) {
    clips.emplace_back(name, Clip(name, loop, keys));
    return clips.back().second;
  };
  add("Idle", true, IdleKeys());
  add("Walk", true, WalkKeys(false));
  add("WalkWithCup", true, WalkKeys(true));
  add("Revenge Angry", true, AngryKeys());
  add("ReceiveCup", false, {{0, Stand()}, {0.5f, HoldCup()}});
  add("ReceivePopsicle", false, {{0, Stand()}, {0.5f, HoldUp()}});
  add("Happy", false, HappyKeys(HoldCup()));
  auto sad = add("Sad", false, SadKeys());
  EffectOn(*sad, kVomit, 0.7f);
  Sound(*sad, 0.7f, game::SoundType::VomitNormal);
  add("Denial", false, DenialKeys());
  add("Vomit Finish", false, VomitFinishKeys());

  // The revenge scenes: the ex and the nerds ("Revenge_"), and the boss ("Boss_").
  for (const std::string prefix : {"Revenge_", "Boss_"}) {
    bool boss = prefix == "Boss_";
    for (const std::string kind : {"", "_Popsicle"}) {
      float height = kind.empty() ? 0 : 20;
      for (bool vomit : {false, true}) {
        auto give = add(prefix + (vomit ? "Give_Vomit" : "Give_Happy") + kind, false, GiveKeys(vomit, height, boss));
        give->AddEvent(0.9f, "ReceiveRevenge");
        if (vomit) give->AddEvent(2.6f, "DropCup");
      }
      add(prefix + "Receive_Happy" + kind, false, ReceiveKeys(Outcome::Happy, height));
      auto sick = add(prefix + "Receive_Vomit" + kind, false, ReceiveKeys(Outcome::Vomit, height));
      EffectOn(*sick, kVomit, 1.9f);
      Sound(*sick, 1.9f, boss ? game::SoundType::VomitNormal : game::SoundType::VomitAndLaugh);
    }
    auto fire = add(prefix + "Receive_Fire", false, ReceiveKeys(Outcome::Fire, 0));
    EffectOn(*fire, kFire, 1.9f);
    Sound(*fire, 1.9f, male ? game::SoundType::FireMan : game::SoundType::FireGirl);
  }

  // Every state has its trigger, taken from any state at once, so a wait that follows a trigger
  // measures the new state from the next frame on.
  for (const auto& [name, clip] : clips) {
    c->AddState(name, clip);
    c->AddTrigger(name);
    c->AddAnyStateTransition(name).If(name).canTransitionToSelf = true;
  }
  c->SetDefaultState("Idle");
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> CustomerController(bool male) {
  static MadeAsset<std::shared_ptr<const AnimatorController>> men([] { return Build(true); }),
      women([] { return Build(false); });
  return male ? men.Get() : women.Get();
}

}  // namespace content::customers

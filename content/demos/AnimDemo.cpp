// "AnimDemo": a bouncing sweet with a springy tail and a looping tune. It hops three times,
// spins once and hops again; each landing plays a boing from the clip's "Land" event.
#include <memory>

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#if __has_include("engine/render/Renderer.h")
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
// Defined only when the renderer's header is present. Without it the scene still animates and
// plays its sounds, but has no Camera component, light or meshes.
#define ANIM_DEMO_DRAWS 1
#endif

namespace {

using namespace engine;

// Four bars at 120 beats a minute: bass on the beat, a hi-hat between, a little tune on top.
std::shared_ptr<AudioClip> MusicLoop() {
  // In seconds: 60 / 120 = 0.5, so the sixteen beats make a loop of 8 seconds.
  const float beat = 0.5f;
  Synth s(16 * beat);
  s.wrap = true;
  // MIDI note numbers, one for each beat. The loop below reads both arrays with the same index, so
  // each needs 16 entries; a shorter one would be read past its end.
  const int bass[] = {48, 48, 55, 55, 53, 53, 50, 55, 48, 48, 55, 55, 53, 55, 48, 48};
  const int tune[] = {72, 76, 79, 76, 77, 74, 71, 74, 72, 76, 79, 84, 81, 79, 76, 72};
  for (int i = 0; i < 16; ++i) {
    // A bass note lasts 0.45 s of its 0.5 s beat. The gap lets repeated notes, such as the two 48s
    // at the start, be heard as two, and the last note ends at 7.95 s, inside the loop.
    s.Add({.start = i * beat,
           .duration = beat * 0.9f,
           .wave = Waveform::Square,
           .frequency = Synth::MidiToFrequency(static_cast<float>(bass[i])),
           .volume = 0.25f,
           .lowpass = 600});
    s.Add({.start = i * beat,
           .duration = beat * 0.6f,
           .wave = Waveform::Triangle,
           .frequency = Synth::MidiToFrequency(static_cast<float>(tune[i])),
           .volume = 0.2f,
           .vibratoRate = 5,
           .vibratoDepth = 0.1f});
    s.NoiseBurst(i * beat + beat / 2, 0.05f, 0.08f, 0, 6000);
  }
  return s.Normalize(0.7f).ToClip("demo_music");
}

std::shared_ptr<AudioClip> Boing() {
  Synth s(0.25f);
  s.Sweep(0, 0.22f, 160, 520, 0.6f);
  s.NoiseBurst(0, 0.04f, 0.3f, 2500);
  return s.Normalize(0.8f).ToClip("demo_boing");
}

std::shared_ptr<AnimatorController> Controller() {
  // One hop: up fast, hang, fall; squashed on landing and stretched on the way up.
  auto hop = std::make_shared<AnimationClip>("Hop", true);
  // The height starts and ends at 0.5, so the loop joins without a jump. A slope of 6 is how a
  // parabola that climbs 1.5 in half a second sets off (2 * 1.5 / 0.5), which gives a sharp bounce
  // at the floor.
  hop->SetCurve("Body", CurveProperty::PositionY, AnimationCurve{{0, 0.5f, 0, 6}, {0.5f, 2}, {1, 0.5f, -6, 0}});
  // Height and width change in opposite directions to keep the volume roughly steady: at 0.12 s it
  // is 1.15 * 0.93 * 0.93, about 0.99. First and last keys match for the loop's sake.
  AnimationCurve tall{{0, 0.7f}, {0.12f, 1.15f}, {0.5f, 1}, {0.9f, 1.05f}, {1, 0.7f}};
  AnimationCurve wide{{0, 1.25f}, {0.12f, 0.93f}, {0.5f, 1}, {0.9f, 0.97f}, {1, 1.25f}};
  hop->SetScale("Body", &wide, &tall, &wide);
  // Time 0 is the moment of touching down, since the loop restarts there. The name must match the
  // message that LandingSound registers.
  hop->AddEvent(0, "Land");

  auto spin = std::make_shared<AnimationClip>("Spin", false);
  // The empty path turns the animator's own object, so body and tail go round together. A full 360
  // ends facing the way it began, and Hop can take over without a visible turn.
  spin->SetCurve("", CurveProperty::RotationY, AnimationCurve::EaseInOut(0, 0, 1.2f, 360));
  spin->SetCurve("Body", CurveProperty::PositionY, AnimationCurve::Smooth({{0, 0.5f}, {0.6f, 1.2f}, {1.2f, 0.5f}}));
  // Hop ends with the body squashed to 0.7, so Spin sets the scale to 1 itself instead of leaving
  // it to what Hop wrote last.
  AnimationCurve one = AnimationCurve::Constant(0, 1.2f, 1);
  spin->SetScale("Body", &one, &one, &one);

  auto c = std::make_shared<AnimatorController>();
  c->name = "AnimDemo";
  c->AddFloat("Speed", 1);
  c->AddState("Hop", hop).speedParameter = "Speed";
  c->AddState("Spin", spin);
  // Exit times count plays of the clip: three hops of 1 s, then one spin of 1.2 s.
  c->AddTransition("Hop", "Spin").ExitTime(3);
  c->AddTransition("Spin", "Hop").ExitTime(1);
  return c;
}

// Plays the landing sound when the clip says so.
class LandingSound : public Component {
 public:
  std::shared_ptr<AudioClip> boing;
  void OnCreated() override {
    // The handler reads boing when the event arrives, so Build can set it after the component is
    // created. It uses the source that also loops the music; with no source on the object the
    // landing is silent.
    RegisterMessage("Land", [this] {
      if (auto* s = GetComponent<AudioSource>()) s->PlayOneShot(boing, 0.7f);
    });
  }
};

#ifdef ANIM_DEMO_DRAWS
// Makes a new material on each call, so colouring one object leaves the others alone.
void Paint(GameObject* go, std::shared_ptr<Mesh> mesh, const Color& colour) {
  go->AddComponent<MeshFilter>(std::move(mesh));
  auto material = std::make_shared<Material>();
  material->SetColor(colour);
  go->AddComponent<MeshRenderer>(material);
}
#endif

void Build(Scene&) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform()->SetPosition({-2.5f, 2.6f, -6.5f});
  camera->transform()->LookAt(Vec3(0, 1, 0));
  camera->AddComponent<AudioListener>();

  GameObject* sweet = GameObject::Create("Sweet");
  auto* anim = sweet->AddComponent<Animator>();
  anim->controller = Controller();
  auto* music = sweet->AddComponent<AudioSource>();
  music->clip = MusicLoop();
  music->loop = true;
  music->volume = 0.5f;
  sweet->AddComponent<LandingSound>()->boing = Boing();

  // The clips find this object by the path "Body" below the animator, so a rename here must be
  // made in Controller too.
  GameObject* body = GameObject::Create("Body", sweet->transform());
  // Half a unit up is the sphere's radius, so it rests on the floor, at the clips' lowest height.
  body->transform()->SetLocalPosition({0, 0.5f, 0});
  // The tail: each link's first child is the next link, and it trails the hops and the spin.
  Transform* link = body->transform();
  GameObject* tail = nullptr;
  for (int i = 0; i < 4; ++i) {
    GameObject* next = GameObject::Create("Tail" + std::to_string(i), link);
    next->transform()->SetLocalPosition(i == 0 ? Vec3(0.35f, 0.1f, 0.3f) : Vec3(0.22f, 0.12f, 0.16f));
    if (!tail) tail = next;
    link = next->transform();
  }
  // Only the first link carries the component, which is why tail keeps that link while the loop
  // above moves link down the chain.
  auto* wag = tail->AddComponent<SecondaryMotion>();
  wag->stiffness = 90;
  wag->damping = 6;

#ifdef ANIM_DEMO_DRAWS
  camera->AddComponent<Camera>()->backgroundColor = Color{0.98f, 0.9f, 0.85f, 1};
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  RenderSettings::SetAmbientLight(Color{0.35f, 0.33f, 0.38f, 1});
  Paint(GameObject::Create("Floor"), Shapes::Disc(4), Color{0.55f, 0.78f, 0.62f, 1});
  Paint(body, Shapes::Sphere(0.5f), Color{0.95f, 0.45f, 0.62f, 1});
  int i = 0;
  // Walks the chain by first child until there is none, shrinking the balls from 0.14 to 0.065. A
  // link must therefore have no other child ahead of the next link.
  for (Transform* t = tail->transform(); t; t = t->GetChild(0), ++i)
    Paint(t->gameObject(), Shapes::Sphere(0.14f - 0.025f * i), Color{0.98f, 0.8f, 0.3f, 1});
#endif
}

const bool registered = [] {
  engine::SceneManager::Register("AnimDemo", Build);
  return true;
}();

}  // namespace

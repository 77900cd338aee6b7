// "SoftBodyDemo": a 7 x 7 x 7 lattice body falls past two balls onto the floor "PlaneSoft", beside a
// 7 x 1 sheet and a small body squeezed by a breathing box. A tap drops the big body again.
#include <algorithm>
#include <deque>

#include "content/demos/ToolDemoKit.h"
#include "content/demos/ToolDemoStage.h"
#include "content/tools/ToolParts.h"
#include "engine/input/Input.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/tools/SoftBody.h"
#include "game/tools/SoftBodyTest.h"

namespace {

using namespace engine;
using game::SoftBody;

constexpr const char* kDemo = "SoftBodyDemo";

float CentreY(const SoftBody& b) {
  float y = 0;
  for (auto& m : b._lattice) y += m.position.y;
  return b._lattice.empty() ? 0 : y / static_cast<float>(b._lattice.size());
}

float LowestY(const SoftBody& b) {
  float y = 1e9f;
  for (auto& m : b._lattice) y = std::min(y, m.position.y);
  return y;
}

// Logs the fall, the landing of the sheet and when the big body has come to rest; a tap drops it again.
class SoftBodyDemoDriver : public Component {
 public:
  Ref<SoftBody> body;
  Ref<SoftBody> sheet;

  void OnStart() override { log_("a 7 x 7 x 7 body falls past two balls onto the floor"); }

  void OnFrame() override {
    if (!body || !sheet) return;
    if (Input::GetMouseButtonDown(0)) {
      body->Build();
      heights_.clear();
      atRest_ = false;
      frames_ = 0;
      log_("body dropped again");
    }
    ++frames_;
    if (!sheetDown_ && LowestY(*sheet) <= sheet->_yFix + 1e-4f) {
      sheetDown_ = true;
      log_("sheet on the floor");
    }
    heights_.push_back(CentreY(*body));
    if (heights_.size() > 60) heights_.pop_front();
    if (atRest_ || heights_.size() < 60 || LowestY(*body) > body->_yFix + 0.01f) return;
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    if (*hi - *lo < 0.005f) {
      atRest_ = true;
      log_("body at rest after " + std::to_string(frames_) + " frames");
    }
  }

 private:
  content::demos::DemoLog log_{kDemo};
  std::deque<float> heights_;
  bool atRest_ = false;
  bool sheetDown_ = false;
  int frames_ = 0;
};

// pos is local to parent when there is one.
SoftBody* Body(const char* name, const Vec3& pos, int x, int y, int z, const Vec3& size, const Color& c,
               Transform* parent = nullptr) {
  auto* go = content::tools::Part(name, parent, nullptr, content::tools::Lit(c), pos);
  auto* b = go->AddComponent<SoftBody>();
  b->resolutionX = x;
  b->resolutionY = y;
  b->resolutionZ = z;
  b->size = size;
  b->timeStep = 0;  // the frame time: livelier than the slow default step
  return b;
}

void Build(Scene&) {
  content::demos::CameraAndLights({0, 5.2f, -5.4f}, {0, -0.4f, 0.3f}, {0.95f, 0.88f, 0.92f, 1});
  // The floor the bodies meet, and just under it the counter that shows it.
  GameObject::Create("PlaneSoft")->transform()->SetPosition({0, -1, 0});
  content::tools::Part("Counter", nullptr, Shapes::PlaneGrid(24, 24, 12, 12),
                       content::tools::Lit({0.62f, 0.56f, 0.52f, 1}), {0, -1.01f, 0});
  for (float x : {-0.8f, 0.85f}) {
    auto* ball = content::tools::Part("SphereSoft", nullptr, Shapes::Sphere(0.5f, 24, 16),
                                      content::tools::Lit({0.45f, 0.6f, 0.95f, 1}), {x, -0.45f, 0.8f});
    ball->transform()->SetLocalScale(Vec3(0.7f));
  }
  SoftBody* body = Body("Soft Body", {0, 1.6f, 0.7f}, 7, 7, 7, Vec3(1), {0.95f, 0.45f, 0.55f, 1});
  SoftBody* sheet = Body("Soft Sheet", {-1.1f, 0.4f, -1.3f}, 7, 1, 1, {1.4f, 1, 0.8f}, {0.98f, 0.8f, 0.35f, 1});
  // A sheet may land folded: its material shows both sides.
  sheet->GetComponent<MeshRenderer>()->SetSharedMaterial(
      content::demos::ShaderMaterial("Dissolve", {0.98f, 0.8f, 0.35f, 1}));

  // A small body inside a breathing box: the box's scale squeezes it in x and z.
  auto* squeezer = GameObject::Create("Breathing Box");
  squeezer->transform()->SetPosition({1.15f, -0.55f, -1.3f});
  auto* breath = squeezer->AddComponent<game::SoftBodyTest>();
  breath->maxScaleX = 0.7f;
  breath->maxScaleZ = 0.7f;
  breath->LengthX = 0.5f;
  breath->LengthZ = 0.5f;
  squeezer->transform()->SetLocalScale({0.7f, 1, 0.7f});
  Body("Squeezed Body", Vec3(0), 4, 4, 4, Vec3(0.8f), {0.5f, 0.85f, 0.55f, 1}, squeezer->transform());

  auto* driver = GameObject::Create("Demo Driver")->AddComponent<SoftBodyDemoDriver>();
  driver->body = body;
  driver->sheet = sheet;
}

const bool registered = [] {
  SceneManager::Register("SoftBodyDemo", Build);
  return true;
}();

}  // namespace

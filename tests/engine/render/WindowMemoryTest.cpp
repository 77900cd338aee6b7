// A long window run off-screen must not keep frames piling up in the driver: the software
// renderer's swap does not wait, so without a limit on frames in flight every frame's commands
// stayed queued (about 0.3 MB a frame at this small size).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/OverlayList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/TexturePatterns.h"
#include "engine/render/gl/GlWindow.h"

using namespace engine;

namespace {

const bool offscreen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return true;
}();

// A field of /proc/self/status in kB, or -1.
long StatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

// Starts the peak over from the current size, so earlier tests in this process do not count.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Small, so the frames cost little to draw; the queue grew by every frame whatever its size.
constexpr int kWidth = 90, kHeight = 160;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

TEST(WindowMemory, ThreeThousandFramesStayWithinTheirBudget) {
  // The sanitizer keeps freed blocks in quarantine, so its peak says nothing about the driver.
  if (kSanitized) GTEST_SKIP() << "peak memory is not meaningful under the address sanitizer";
  Engine eng;
  {
    BuildScope scope;
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 4, -8});
    cam->transform()->SetEulerAngles({25, 0, 0});
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>();
    auto floor = std::make_shared<Material>("Lit");
    floor->SetMainTexture(TexturePatterns::Checker(64, 8, Colors::White, {0.5f, 0.5f, 0.5f, 1}));
    auto* f = GameObject::Create("Floor");
    f->AddComponent<MeshFilter>(Shapes::PlaneGrid(10, 10, 10, 10));
    f->AddComponent<MeshRenderer>(floor);
    auto glass = std::make_shared<Material>("Transparent");
    glass->SetColor({0.5f, 0.8f, 1, 0.5f});
    auto* g = GameObject::Create("Glass");
    g->transform()->SetPosition({0, 1, 0});
    g->AddComponent<MeshFilter>(Shapes::Sphere(1, 24, 16));
    g->AddComponent<MeshRenderer>(glass);
    auto* ps = GameObject::Create("Puff")->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 30;
  }
  OverlayQuad q;
  q.corners[0] = {10, 10};
  q.corners[1] = {10, 60};
  q.corners[2] = {60, 60};
  q.corners[3] = {60, 10};
  q.color = Colors::Red;
  CurrentOverlay().quads = {q};

  GlWindow window;
  WindowOptions o;
  o.width = kWidth;
  o.height = kHeight;
  ASSERT_TRUE(window.Open(o));
  auto frame = [&] {
    window.Frame(1.0f / 60);
    window.Present();
  };
  // The driver's own share (programs, buffers, first uploads) comes with the first frames.
  for (int i = 0; i < 100; ++i) frame();
  ResetPeak();
  long start = StatusKb("VmHWM");
  ASSERT_GT(start, 0);
  // Back to back, as a screenshot run or a slow display would ask for them.
  for (int i = 100; i < 3000; ++i) frame();
  long peak = StatusKb("VmHWM");
  CurrentOverlay().Clear();
  RecordProperty("peak_kb", std::to_string(peak));
  EXPECT_LT(peak - start, 16 * 1024) << "peak grew from " << start << " kB to " << peak << " kB";
  EXPECT_LT(peak, 150 * 1024);
}

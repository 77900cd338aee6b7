// The "DissolveLine" shader through the OpenGL backend, fed by DissolveByLine: what it cuts away
// off-screen matches the cut rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/gl/GlWindow.h"
#include "game/tools/DissolveByLine.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Draws a bar with the "DissolveLine" material into a small off-screen window, saves the picture
// and checks a few points of it against DissolveByLine::IsCut. The shader and the C++ rule are
// thereby held to the same answer: changing one without the other fails here. Each case builds its
// own engine and scene, runs the window for two frames, reads the screenshot back and turns every
// sample into shown or cut.
const bool offscreen = [] {
  // This runs during static initialisation, ahead of any test that opens a window. The last
  // argument of 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return true;
}();

const engine::Color kBackground{0.1f, 0.2f, 0.3f, 1};

// The samples lie on the bar but away from the cut edges. Along the line, a distance of 2 from x =
// -2 puts the edge at x = 0; measured from the vertical line, a distance of 1 puts edges at x = -1
// and 1. The nearest sample is 0.2 away, so blending at an edge can't change the result.
const float kSamples[] = {-1.6f, -1.2f, -0.5f, 0.5f, 1.2f, 1.6f};

class DissolveLineGl : public ::testing::Test {
 protected:
  // The screen size is static and outlives the test, so it's put back to 540 x 960.
  void TearDown() override { engine::Screen::SetSize(540, 960); }

  // A bar from x = -2 to 2 before the camera, cut by a line from origin to target, drawn off-screen:
  // whether the picture shows the bar (rather than the background) at each sample's x.
  std::vector<bool> Shows(const Vec3& origin, const Vec3& target, float distance, bool reverse, bool fromLine) {
    engine::Engine eng;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = kBackground;
    engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    auto* bar = engine::GameObject::Create("Bar");
    bar->AddComponent<engine::MeshFilter>(engine::Shapes::Box({4, 1, 0.2f}));
    auto mat = std::make_shared<engine::Material>("DissolveLine");
    mat->SetColor({0.9f, 0.5f, 0.1f, 1});
    bar->AddComponent<engine::MeshRenderer>(mat);
    auto* line = bar->AddComponent<DissolveByLine>();
    auto* o = engine::GameObject::Create("Origin");
    auto* t = engine::GameObject::Create("Target");
    o->transform()->SetPosition(origin);
    t->transform()->SetPosition(target);
    line->origin = o->transform();
    line->target = t->transform();
    line->distance = distance;
    line->reverse = reverse;
    line->fromLine = fromLine;
    // The component gets the same material object the renderer draws with; a copy would leave the
    // drawn one without the line's values.
    line->materials = {mat};
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    auto path = std::filesystem::temp_directory_path() / ("dissolve_line_" + std::to_string(::getpid()) + ".png");
    engine::WindowOptions w;
    w.width = 120;
    w.height = 120;
    w.frames = 2;
    w.screenshotPath = path.string();
    EXPECT_EQ(engine::RunWindow(eng, w), 0);
    auto shot = engine::LoadTexture(path.string());
    std::filesystem::remove(path);
    std::vector<bool> out;
    // An unreadable screenshot gives an empty list, which the caller's size check reports before
    // any sample is compared.
    if (!shot) return out;
    for (float x : kSamples) {
      // The bar is 0.2 deep and the camera looks from z = -10, so z = -0.1 is its front face, the
      // surface the picture shows.
      Vec3 s = camera->WorldToScreenPoint({x, 0, -0.1f});
      engine::Color c = shot->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
      // Lighting alters the bar's colour, so a pixel counts as bar when it's clearly unlike the
      // background, not when it equals the material's colour.
      out.push_back(glm::length(Vec3(c) - Vec3(kBackground)) > 0.1f);
    }
    return out;
  }
};

TEST_F(DissolveLineGl, FragmentsAreCutByTheirDistanceAlongOrFromTheLine) {
  struct Case {
    const char* name;
    Vec3 origin, target;
    float distance;
    bool reverse, fromLine;
  };
  const Case cases[] = {
      {"along, below the distance", {-2, 0, 0}, {2, 0, 0}, 2, false, false},
      {"along, reversed", {-2, 0, 0}, {2, 0, 0}, 2, true, false},
      {"from the line", {0, -5, 0}, {0, 5, 0}, 1, false, true},
      {"from the line, reversed", {0, -5, 0}, {0, 5, 0}, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> shows = Shows(c.origin, c.target, c.distance, c.reverse, c.fromLine);
    ASSERT_EQ(shows.size(), std::size(kSamples));
    for (size_t i = 0; i < shows.size(); ++i) {
      float x = kSamples[i];
      // The rule is asked about the same front-face point that was sampled, since depth could
      // otherwise shift the distance from the line.
      bool cut = DissolveByLine::IsCut({x, 0, -0.1f}, c.origin, c.target, c.distance, 1, c.reverse, c.fromLine);
      EXPECT_EQ(shows[i], !cut) << "at x = " << x;
    }
  }
}

}  // namespace
}  // namespace game::testing

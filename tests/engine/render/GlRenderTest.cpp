// Renders small scenes through the OpenGL backend off-screen and checks pixels at known places.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/OverlayList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TexturePatterns.h"
#include "engine/render/gl/GlWindow.h"

using namespace engine;

namespace {

// Window tests never need a display.
const bool offscreen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return true;
}();

using Rgb = glm::ivec3;

class GlRender : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSettings::SetAmbientLight({0.25f, 0.25f, 0.25f, 1});
    CurrentOverlay().Clear();
  }
  void TearDown() override {
    CurrentOverlay().Clear();
    Screen::SetSize(540, 960);
  }

  Camera* MakeCamera(const Vec3& pos, const Vec3& euler, const Color& background) {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    auto* c = go->AddComponent<Camera>();
    c->backgroundColor = background;
    return c;
  }
  // A light travelling along +z: full strength on faces that look at a camera on the -z side.
  void MakeLight() {
    auto* l = GameObject::Create("Sun")->AddComponent<Light>();
    l->intensity = 1;
  }
  GameObject* MakeMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, const Vec3& pos) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>(std::move(mat));
    return go;
  }
  static std::shared_ptr<Material> Mat(const char* shader, const Color& c) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor(c);
    return m;
  }

  // Runs the window for a few frames and returns its last picture.
  std::shared_ptr<Texture2D> Shoot(int w, int h, int frames = 2) {
    auto path = std::filesystem::temp_directory_path() /
                (std::string("render_gl_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    WindowOptions o;
    o.width = w;
    o.height = h;
    o.frames = frames;
    o.screenshotPath = path.string();
    EXPECT_EQ(RunWindow(eng, o), 0);
    auto t = LoadTexture(path.string());
    std::filesystem::remove(path);
    return t;
  }

  static Rgb Pixel(const Texture2D& t, const Vec2& p) {
    Color c = t.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return {Mathf::RoundToInt(c.r * 255), Mathf::RoundToInt(c.g * 255), Mathf::RoundToInt(c.b * 255)};
  }
  // The picture's pixel where the main camera sees the world point.
  static Rgb At(const Texture2D& t, const Vec3& world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return Pixel(t, {s.x, s.y});
  }
  static void ExpectRgb(const Rgb& got, const Rgb& want, int tol = 4) {
    EXPECT_NEAR(got.r, want.r, tol) << "red";
    EXPECT_NEAR(got.g, want.g, tol) << "green";
    EXPECT_NEAR(got.b, want.b, tol) << "blue";
  }

  Engine eng;
};

}  // namespace

TEST_F(GlRender, LitTexturedAndTransparentObjects) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, {0.1f, 0.2f, 0.3f, 1});
  MakeLight();
  // Lit: 0.5 red under ambient 0.25 plus a full light gives 0.625.
  MakeMesh("Lit", Shapes::Box(), Mat("Lit", {0.5f, 0, 0, 1}), {-1.5f, 2, 0});
  // Textured: a 2 x 2 checker, yellow at the bottom-left of each face.
  auto checker = TexturePatterns::Checker(2, 2, {1, 1, 0, 1}, {1, 0, 1, 1});
  checker->filterMode = FilterMode::Point;
  auto tex = Mat("Unlit", Colors::White);
  tex->SetMainTexture(checker);
  MakeMesh("Textured", Shapes::Box(), tex, {1.5f, 2, 0});
  // Transparent: half-opaque blue over an opaque green box behind it and over the background.
  MakeMesh("Behind", Shapes::Box({2, 2, 1}), Mat("Unlit", Colors::Green), {0, -2, 3});
  MakeMesh("Glass", Shapes::Box({4, 1, 0.2f}), Mat("Transparent", {0, 0, 0.8f, 0.5f}), {0, -2, 0});
  // Hidden: opaque but entirely behind the green box.
  MakeMesh("Hidden", Shapes::Box({0.5f, 0.5f, 0.5f}), Mat("Unlit", Colors::Red), {0, -1.5f, 5});

  auto shot = Shoot(90, 160);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 90);
  ASSERT_EQ(shot->height(), 160);
  ExpectRgb(Pixel(*shot, {2, 2}), {26, 51, 77});
  ExpectRgb(At(*shot, {-1.5f, 2, -0.5f}), {159, 0, 0});
  ExpectRgb(At(*shot, {1.25f, 1.75f, -0.5f}), {255, 255, 0});
  ExpectRgb(At(*shot, {1.75f, 1.75f, -0.5f}), {255, 0, 255});
  ExpectRgb(At(*shot, {1.75f, 2.25f, -0.5f}), {255, 255, 0});
  ExpectRgb(At(*shot, {0, -2, -0.1f}), {0, 128, 128});
  ExpectRgb(At(*shot, {1.8f, -2, -0.1f}), {13, 26, 166});
  ExpectRgb(At(*shot, {0, -1.5f, 2.5f}), {0, 255, 0});
}

// The backend skips uniforms and bindings that the last draw left in place: whatever it keeps
// must be right for the next draw, and whatever changes must be set again.
TEST_F(GlRender, WhatOneDrawLeavesSetFitsTheNext) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, Colors::Black);
  auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
  sun->cullingMask = ~(1u << 8);
  // One material, drawn twice in a row: on a lit layer, then on one the light skips.
  auto red = Mat("Lit", {0.5f, 0, 0, 1});
  MakeMesh("Lit", Shapes::Box(), red, {-3, 2, 0});
  MakeMesh("Unlit layer", Shapes::Box(), red, {-1, 2, 0.5f})->layer = 8;
  // A textured material, then a plain one: the checker must not stay bound.
  auto checker = TexturePatterns::Checker(2, 2, {1, 1, 0, 1}, {1, 0, 1, 1});
  checker->filterMode = FilterMode::Point;
  auto textured = Mat("Unlit", Colors::White);
  textured->SetMainTexture(checker);
  MakeMesh("Textured", Shapes::Box(), textured, {1, 2, 1});
  MakeMesh("Plain", Shapes::Box(), Mat("Unlit", Colors::White), {3, 2, 1.5f});
  // One renderer, two sub-meshes (boxes left and right) with their own materials.
  auto pair = std::make_shared<Mesh>(*Shapes::Box());
  auto right = Shapes::Box();
  for (Vec3& v : pair->vertices) v.x -= 1;
  auto base = static_cast<std::uint32_t>(pair->vertices.size());
  for (Vec3 v : right->vertices) pair->vertices.push_back(v + Vec3(1, 0, 0));
  pair->normals.insert(pair->normals.end(), right->normals.begin(), right->normals.end());
  pair->uv.insert(pair->uv.end(), right->uv.begin(), right->uv.end());
  pair->subMeshes.emplace_back();
  for (std::uint32_t i : right->subMeshes[0]) pair->subMeshes[1].push_back(base + i);
  pair->RecalculateBounds();
  auto* both = MakeMesh("Pair", pair, Mat("Unlit", Colors::Green), {0, -2, 0});
  both->GetComponent<MeshRenderer>()->SetSharedMaterials({Mat("Unlit", Colors::Green), Mat("Unlit", Colors::Blue)});

  auto shot = Shoot(160, 160, 3);
  ASSERT_TRUE(shot);
  ExpectRgb(At(*shot, {-3, 2, -0.5f}), {159, 0, 0});
  ExpectRgb(At(*shot, {-1, 2, 0}), {32, 0, 0});  // ambient only
  ExpectRgb(At(*shot, {0.75f, 1.75f, 0.5f}), {255, 255, 0});
  ExpectRgb(At(*shot, {1.25f, 1.75f, 0.5f}), {255, 0, 255});
  ExpectRgb(At(*shot, {2.75f, 1.75f, 1}), {255, 255, 255});
  ExpectRgb(At(*shot, {3.25f, 1.75f, 1}), {255, 255, 255});
  ExpectRgb(At(*shot, {-1, -2, -0.5f}), {0, 255, 0});
  ExpectRgb(At(*shot, {1, -2, -0.5f}), {0, 0, 255});
}

TEST_F(GlRender, QueuesHeightCutMixAndSkinnedMeshes) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, Colors::Black);
  // Two overlapping transparent quads: the higher queue draws last whatever the distance.
  auto front = Mat("Transparent", {1, 0, 0, 1});
  auto back = Mat("Transparent", {0, 0, 1, 1});
  back->SetRenderQueue(3100);
  RenderSettings::SetAmbientLight(Colors::White);  // lit colours come out as they are
  MakeMesh("Front", Shapes::Box({1, 1, 0.1f}), front, {-2, 2, -1});
  MakeMesh("Back", Shapes::Box({1, 1, 0.1f}), back, {-2, 2, 1});
  // Dissolve: cut away above the object's own height 0 (the box's middle).
  auto cut = Mat("Dissolve", Colors::Green);
  cut->SetFloat("_Height", 0);
  MakeMesh("Cut", Shapes::Box({1, 2, 1}), cut, {2, 2, 0});
  // Mix: base colour below _Height blended toward _Color by _Interpolation.
  auto mix = Mat("Mix", {1, 1, 1, 1});
  mix->SetColor("_BaseColor", {0, 0, 1, 1});
  mix->SetFloat("_Height", 0);
  mix->SetFloat("_Interpolation", 0.5f);
  MakeMesh("Mix", Shapes::Box({1, 2, 1}), mix, {-2, -2, 0});
  // A skinned quad raised by its blend shape.
  auto quad = Shapes::Box({1, 1, 0.1f});
  ASSERT_TRUE(quad->AddBlendShape("Up", std::vector<Vec3>(quad->vertices.size(), Vec3(0, 2, 0))));
  auto* skin = GameObject::Create("Skin");
  skin->transform()->SetPosition({2, -3, 0});
  auto* smr = skin->AddComponent<SkinnedMeshRenderer>(quad);
  smr->SetSharedMaterial(Mat("Unlit", {1, 1, 0, 1}));
  smr->SetBlendShapeWeight(0, 100);

  // Triangles naming missing vertices are left out (said once), the rest is drawn.
  auto broken = Shapes::Box({1, 1, 0.1f});
  broken->subMeshes[0].insert(broken->subMeshes[0].end(), {0, 1, 999});
  MakeMesh("Broken", broken, Mat("Unlit", {1, 0, 1, 1}), {0, -3.5f, 0});

  LogCapture log;
  auto shot = Shoot(90, 160, 3);
  ASSERT_TRUE(shot);
  EXPECT_EQ(log.Count("missing vertices"), 1);
  ExpectRgb(At(*shot, {0, -3.5f, -0.05f}), {255, 0, 255});
  ExpectRgb(At(*shot, {-2, 2, -1.05f}), {0, 0, 255});
  ExpectRgb(At(*shot, {2, 1.5f, -0.5f}), {0, 255, 0});
  ExpectRgb(At(*shot, {2, 2.5f, -0.5f}), {0, 0, 0});
  ExpectRgb(At(*shot, {-2, -2.5f, -0.5f}), {128, 128, 255});
  ExpectRgb(At(*shot, {-2, -1.5f, -0.5f}), {0, 0, 255});
  ExpectRgb(At(*shot, {2, -1, -0.05f}), {255, 255, 0});
  ExpectRgb(At(*shot, {2, -3, -0.05f}), {0, 0, 0});
}

TEST_F(GlRender, ProjectorMarksTheSurfaceBelowIt) {
  MakeCamera({0, 10, 0}, {90, 0, 0}, Colors::Black);
  MakeMesh("Floor", Shapes::PlaneGrid(10, 10), Mat("Unlit", Colors::White), {0, 0, 0});
  auto* go = GameObject::Create("Cursor");
  go->transform()->SetPosition({1, 5, 0});
  go->transform()->SetEulerAngles({90, 0, 0});
  auto* p = go->AddComponent<Projector>();
  p->orthographic = true;
  p->orthographicSize = 1;
  p->material = Mat("Projector", {1, 0, 0, 1});
  auto shot = Shoot(90, 160);
  ASSERT_TRUE(shot);
  ExpectRgb(At(*shot, {1.5f, 0, 0.5f}), {255, 0, 0});
  ExpectRgb(At(*shot, {-1.5f, 0, 0}), {255, 255, 255});
  ExpectRgb(At(*shot, {3, 0, 3}), {255, 255, 255});
}

TEST_F(GlRender, ParticlesAndTheOverlayAreDrawn) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, Colors::Black);
  {
    BuildScope scope;
    auto* ps = GameObject::Create("Puff")->AddComponent<ParticleSystem>();
    ps->transform()->SetPosition({0, 2, 0});
    ps->main.startLifetime = 10;
    ps->main.startSpeed = 0;
    ps->main.startSize = 3;
    ps->main.startColor = MinMaxGradient(Color(0, 1, 0, 1));
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 1}};
    ps->shape.enabled = false;
  }
  // The interface: a red square, and a green full-screen quad clipped to a small rect.
  OverlayQuad red;
  red.corners[0] = {10, 10};
  red.corners[1] = {10, 30};
  red.corners[2] = {30, 30};
  red.corners[3] = {30, 10};
  red.color = Colors::Red;
  OverlayQuad green = red;
  green.corners[0] = {0, 0};
  green.corners[1] = {0, 160};
  green.corners[2] = {90, 160};
  green.corners[3] = {90, 0};
  green.color = Colors::Green;
  green.clip = true;
  green.clipRect = {60, 130, 20, 20};
  CurrentOverlay().quads = {red, green};

  auto shot = Shoot(90, 160);
  ASSERT_TRUE(shot);
  Rgb centre = At(*shot, {0, 2, 0});
  EXPECT_GT(centre.g, 200);
  EXPECT_LT(centre.r, 10);
  ExpectRgb(At(*shot, {0, -3, 0}), {0, 0, 0});
  ExpectRgb(Pixel(*shot, {20, 20}), {255, 0, 0});
  ExpectRgb(Pixel(*shot, {70, 140}), {0, 255, 0});
  ExpectRgb(Pixel(*shot, {70, 100}), {0, 0, 0});
}

TEST_F(GlRender, RenderTextureReadBackAndJpeg) {
  Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Colors::Green);
  auto rt = std::make_shared<RenderTexture>(32, 16);
  cam->targetTexture = rt;
  // Most of the view, so the JPEG's 8 x 8 blocks at the centre are all red.
  MakeMesh("Box", Shapes::Box({10, 8, 1}), Mat("Unlit", Colors::Red), {0, 0, 0});
  GlWindow window;
  WindowOptions o;
  o.width = 40;
  o.height = 40;
  ASSERT_TRUE(window.Open(o));
  window.Frame(1.0f / 60);
  Texture2D pic(32, 16, Colors::Blue);
  RenderTexture::SetActive(rt.get());
  ASSERT_TRUE(ReadPixels(pic, {0, 0, 32, 16}, 0, 0));
  RenderTexture::SetActive(nullptr);
  pic.Apply();
  ExpectRgb(Pixel(pic, {16, 8}), {255, 0, 0});
  ExpectRgb(Pixel(pic, {1, 1}), {0, 255, 0});
  // A read partly outside the source only fills what exists.
  Texture2D part(4, 4, Colors::Blue);
  RenderTexture::SetActive(rt.get());
  ASSERT_TRUE(ReadPixels(part, {30, 14, 4, 4}, 0, 0));
  RenderTexture::SetActive(nullptr);
  ExpectRgb(Pixel(part, {0, 0}), {0, 255, 0});
  ExpectRgb(Pixel(part, {3, 3}), {0, 0, 255});

  auto jpg = DecodeImage(EncodeJpeg(pic, 90));
  ASSERT_TRUE(jpg);
  Rgb c = Pixel(*jpg, {16, 8});
  EXPECT_GT(c.r, 230);
  EXPECT_LT(c.g, 30);
  // The screen itself was not drawn into by that camera.
  Texture2D screen(1, 1);
  ASSERT_TRUE(window.ReadScreen(screen));
  ExpectRgb(Pixel(screen, {20, 20}), {0, 0, 0});
  window.Present();
}

TEST_F(GlRender, MouseBecomesTheFingerWithTheOriginAtTheBottomLeft) {
  GlWindow window;
  WindowOptions o;
  o.width = 90;
  o.height = 160;
  ASSERT_TRUE(window.Open(o));
  EXPECT_EQ(Screen::width(), 90);
  EXPECT_EQ(Screen::height(), 160);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 10;
  e.button.y = 20;  // from the top
  SDL_PushEvent(&e);
  ASSERT_TRUE(window.PollEvents());
  window.Frame(1.0f / 60);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::mousePosition(), Vec3(10, 139, 0));
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  SDL_PushEvent(&e);
  ASSERT_TRUE(window.PollEvents());
  window.Frame(1.0f / 60);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window.PollEvents());
}

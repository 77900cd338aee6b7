/*
 * Plays one-second linear curves through an Animator for 30 frames and checks that they reach a
 * child's material and another child's blend shape. Curves are bound by child path and property
 * name, and 30 frames of 1/60 s stop at 0.5 s, so the expected values are the curves' midpoints.
 * Results are read back from the renderer's material after the run, because animating swaps the
 * shared one for the renderer's own.
 */
#include <gtest/gtest.h>

#include "AnimTestUtil.h"
#include "engine/anim/render/RenderProperties.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

TEST(RenderProperties, ClipsDriveMaterialValuesAndBlendShapes) {
  RegisterRenderAnimatedProperties();
  RegisterRenderAnimatedProperties();  // twice is harmless
  Engine eng;
  auto shared = std::make_shared<Material>();
  shared->SetColor(Color{0.1f, 0.2f, 0.3f, 1});

  GameObject* root = GameObject::Create("Jelly");
  GameObject* piece = GameObject::Create("Piece", root->transform());
  piece->AddComponent<MeshFilter>(std::make_shared<Mesh>());
  auto* renderer = piece->AddComponent<MeshRenderer>(shared);
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices.resize(3);
  mesh->blendShapes.push_back({"Smash", std::vector<Vec3>(3, Vec3(0, -1, 0)), {}});
  GameObject* heap = GameObject::Create("Heap", root->transform());
  auto* skinned = heap->AddComponent<SkinnedMeshRenderer>(mesh);

  auto clip = std::make_shared<AnimationClip>("dissolve", false);
  // Runs from -1 to 1 over a second, so halfway it reads 0.
  clip->SetCustomCurve("Piece", "material._Height", AnimationCurve::Linear(0, -1, 1, 1));
  clip->SetCustomCurve("Piece", "material._Color.g", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCustomCurve("Heap", "blendShape.Smash", AnimationCurve::Linear(0, 0, 1, 100));
  // The mesh has no such shape; the failed binding must be logged once, not on each of the 30
  // frames.
  clip->SetCustomCurve("Heap", "blendShape.Missing", AnimationCurve::Linear(0, 0, 1, 100));
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddState("Dissolve", clip);
  // Created before the Animator so that a message logged while it binds is counted too.
  LogCapture log;
  auto* a = root->AddComponent<Animator>();
  a->controller = ctrl;
  eng.RunFrames(30);

  auto own = renderer->sharedMaterial();
  EXPECT_NE(own, shared) << "the animated renderer got its own material";
  EXPECT_NEAR(own->GetFloat("_Height"), 0, 1e-4f);
  Color c = own->GetColor("_Color");
  EXPECT_NEAR(c.g, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(c.r, 0.1f) << "other channels keep their value";
  EXPECT_FLOAT_EQ(shared->GetColor("_Color").g, 0.2f) << "the shared material is untouched";
  EXPECT_NEAR(skinned->GetBlendShapeWeight(0), 50, 1e-2f);
  EXPECT_EQ(log.Count("blendShape.Missing"), 1);
}

}  // namespace
}  // namespace engine

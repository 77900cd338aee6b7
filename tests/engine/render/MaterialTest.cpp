/*
 * Checks materials and colour gradients without starting an engine or a window. Materials are
 * built from a shader name and then read and changed by property name, which shows what comes from
 * the shader and what the material keeps itself. The gradient tests sample fixed times and compare
 * each channel.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"

using namespace engine;

TEST(Material, PropertiesByNameWithShaderDefaults) {
  Material m("Dissolve");
  EXPECT_EQ(m.shader()->name(), "Dissolve");
  EXPECT_TRUE(m.HasProperty("_Height"));
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_FALSE(m.HasProperty("_Speed"));
  EXPECT_EQ(m.color(), Colors::White);
  EXPECT_GT(m.GetFloat("_Height"), 100) << "an untouched threshold shows everything";
  m.SetFloat("_Height", 0.25f);
  m.SetColor({1, 0, 0, 0.5f});
  m.SetVector("_Origin", {1, 2, 3, 4});
  EXPECT_FLOAT_EQ(m.GetFloat("_Height"), 0.25f);
  EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(m.GetVector("_Origin"), Vec4(1, 2, 3, 4)) << "kept although the shader has no such property";
  // Storing a value does not declare it: HasProperty still says no after SetVector has kept
  // _Origin.
  EXPECT_FALSE(m.HasProperty("_Origin"));
  EXPECT_EQ(m.GetFloat("_Nothing"), 0);
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);

  auto tex = std::make_shared<Texture2D>(2, 2);
  m.SetTexture("_MainTex", tex);
  m.SetTextureScale("_MainTex", {2, 3});
  m.SetTextureOffset("_MainTex", {0.5f, 0});
  EXPECT_EQ(m.mainTexture(), tex);
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(2, 3));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0.5f, 0));

  // A copy is independent.
  auto copy = m.Clone();
  copy->SetFloat("_Height", 9);
  EXPECT_FLOAT_EQ(m.GetFloat("_Height"), 0.25f);
}

TEST(Material, EachBuiltInShaderDeclaresItsProperties) {
  struct Case {
    const char* shader;
    std::vector<const char*> has;
    int queue;
  };
  const Case cases[] = {
      {"Lit", {"_Color", "_MainTex"}, 2000},
      {"Standard", {"_Color", "_MainTex"}, 2000},
      {"Unlit", {"_Color", "_MainTex"}, 2000},
      {"Transparent", {"_Color", "_MainTex"}, 3000},
      {"Liquid", {"_Color", "_MainTex", "_Speed"}, 2000},
      {"Dissolve", {"_Height"}, 2000},
      {"Bumped", {"_BumpMap", "_Height"}, 2000},
      {"Mix", {"_MainTex", "_BaseTex", "_BaseColor", "_Height", "_Interpolation"}, 2000},
      {"Particles", {"_Color", "_MainTex"}, 3000},
      {"Projector", {"_Color", "_MainTex"}, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shader);
    Material m(c.shader);
    for (const char* p : c.has) EXPECT_TRUE(m.HasProperty(p)) << p;
    EXPECT_EQ(m.renderQueue(), c.queue);
  }
}

TEST(Material, RenderQueueDecidesBlending) {
  Material m("Lit");
  EXPECT_FALSE(m.transparent());
  // 4000 blends and 2500 does not, so the limit lies between them; the built-in blending shaders
  // start at 3000.
  m.SetRenderQueue(4000);
  EXPECT_EQ(m.renderQueue(), 4000);
  EXPECT_TRUE(m.transparent());
  m.SetRenderQueue(2500);
  EXPECT_FALSE(m.transparent());
  // -1 drops the override, so the shader's own queue of 2000 shows through again.
  m.SetRenderQueue(-1);
  EXPECT_EQ(m.renderQueue(), 2000);
}

TEST(Material, UnknownShaderFallsBackWithAWarning) {
  LogCapture log;
  Material m("NoSuchShader");
  EXPECT_EQ(m.shader(), Shader::Default());
  LogLevel warn = LogLevel::Warning;
  EXPECT_EQ(log.Count("NoSuchShader", &warn), 1);
}

TEST(Gradient, EvaluatesBetweenSortedKeys) {
  // Red at 1 is given before blue at 0 so that sorting matters. Alpha has its own keys, 0 at time
  // 0 and 1 at time 0.5, and the alpha inside the colour keys plays no part.
  Gradient g({{{1, 0, 0, 1}, 1}, {{0, 0, 1, 1}, 0}}, {{0, 0}, {1, 0.5f}});
  EXPECT_EQ(g.colorKeys().front().time, 0) << "keys are sorted";
  struct Case {
    float t;
    Color expect;
  };
  // Times outside the keys take the nearest end. At 0.25 the colour is a quarter of the way from
  // blue to red while alpha is already halfway to its key at 0.5.
  for (Case c : {Case{-1, {0, 0, 1, 0}}, Case{0, {0, 0, 1, 0}}, Case{0.25f, {0.25f, 0, 0.75f, 0.5f}},
                 Case{0.75f, {0.75f, 0, 0.25f, 1}}, Case{2, {1, 0, 0, 1}}}) {
    Color got = g.Evaluate(c.t);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expect[i], 1e-5f) << "t " << c.t << " channel " << i;
  }
  EXPECT_EQ(Gradient().Evaluate(0.3f), Colors::White);
  // The second argument mixes the two colours, so 0.5 gives mid grey.
  MinMaxGradient two(Color(0, 0, 0, 1), Color(1, 1, 1, 1));
  EXPECT_EQ(two.Evaluate(0, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

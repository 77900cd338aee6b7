#include <algorithm>
#include <fstream>
#include <set>

#include "UiFixture.h"
#include "engine/text/Unicode.h"

namespace engine::test {
namespace {

TextSettings Settings(float size, std::shared_ptr<Font> font = Fonts::Default()) {
  TextSettings s;
  s.font = std::move(font);
  s.fontSize = size;
  return s;
}

int NonSpaceCount(const std::string& utf8) {
  int n = 0;
  for (char32_t c : DecodeUtf8(utf8))
    if (c != U' ') ++n;
  return n;
}

TEST(TextLayoutTest, EveryLanguageOfTheGameLaysOutWithRealGlyphs) {
  struct Case {
    const char* language;
    std::string text;
  };
  const Case cases[] = {
      {"en", "SOUND: ON"},
      {"zh_TW", "解鎖於第 3 天"},
      {"zh_CN", "解锁于第 3 天"},
      {"fr", "Débloqué au jour 3 à l'été"},
      {"de", "Freigeschaltet an Tag 3: Süßigkeiten"},
      {"it", "Sblocca al giorno 3, perché"},
      {"ja", "3日目にロック解除"},
      {"pt_BR", "Desbloqueia no dia 3, ação"},
      {"ru", "Откроется на 3-й день"},
      {"es_ES", "Se desbloquea el día 3, ¡ñam!"},
      {"tr", "3. günde açılır: İyi, ığdır"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    for (auto font : {Fonts::Default(), Fonts::Bold(), Fonts::CJK()}) {
      TextLayout l = LayoutText(c.text, Settings(40, font), {0, 0, 0, 0});
      EXPECT_EQ(l.missingGlyphs, 0) << font->name;
      EXPECT_EQ(static_cast<int>(l.glyphs.size()), NonSpaceCount(c.text)) << font->name;
      EXPECT_GT(l.size.x, 0);
    }
  }
}

// Droid Sans Fallback carries only a few Hangul syllables; Korean comes from Nanum Gothic.
TEST(TextLayoutTest, KoreanLaysOutWithTheKoreanFont) {
  if (!std::ifstream(Fonts::kNanumGothic).good())
    GTEST_SKIP() << "Korean needs " << Fonts::kNanumGothic << " (package fonts-nanum)";
  const std::string text = "3일차에 잠금 해제";
  for (auto font : {Fonts::Default(), Fonts::Bold(), Fonts::CJK()}) {
    TextLayout l = LayoutText(text, Settings(40, font), {0, 0, 0, 0});
    EXPECT_EQ(l.missingGlyphs, 0) << font->name;
    EXPECT_EQ(static_cast<int>(l.glyphs.size()), NonSpaceCount(text)) << font->name;
  }
}

TEST(TextLayoutTest, CjkGlyphsHaveTheirOwnShapesAndFullWidths) {
  const std::string text = "日本語のテキスト";
  auto font = Fonts::Default();
  TextLayout l = LayoutText(text, Settings(50, font), {0, 0, 0, 0});
  ASSERT_EQ(l.glyphs.size(), 8u);
  EXPECT_EQ(l.missingGlyphs, 0);
  // The advances come from the fallback face's metrics: an ideograph is about an em wide.
  float sum = 0;
  for (char32_t c : DecodeUtf8(text)) sum += Font::Advance(font->FindGlyph(c)) * 50;
  EXPECT_NEAR(l.size.x, sum, 0.01f);
  EXPECT_NEAR(sum / 8, 50, 5);
  // Distinct characters bake distinct bitmaps (a missing-glyph box would repeat one).
  std::set<std::pair<float, float>> uvs;
  for (auto& g : l.glyphs) uvs.insert({g.uvMin.x, g.uvMin.y});
  EXPECT_EQ(uvs.size(), 8u);
  // And the Latin face is not the one drawing them.
  EXPECT_NE(font->FindGlyph(U'日').face, font->FindGlyph(U'A').face);
}

TEST(TextLayoutTest, AutomaticSizingFitsALongStringIntoItsBox) {
  TextSettings s = Settings(36);
  s.autoSize = true;
  s.sizeMin = 10;
  s.sizeMax = 120;
  s.alignment = Alignment::MiddleCenter;
  const Rect box{0, 0, 300, 100};
  const std::string text = "Make a dessert for my boss: he fired me on my birthday and I want revenge!";
  TextLayout l = LayoutText(text, s, box);
  EXPECT_TRUE(l.fits);
  EXPECT_GT(l.fontSize, 10);
  EXPECT_LT(l.fontSize, 120);
  EXPECT_GT(l.lineCount, 1);
  for (auto& g : l.glyphs) {
    EXPECT_GE(g.min.x, box.x - 1);
    EXPECT_LE(g.max.x, box.x + box.width + 1);
    EXPECT_GE(g.min.y, box.y - 1);
    EXPECT_LE(g.max.y, box.y + box.height + 1);
  }
  // The next size up would not fit: the search found the largest.
  s.autoSize = false;
  s.fontSize = l.fontSize + 0.5f;
  EXPECT_FALSE(LayoutText(text, s, box).fits);
  // A short word takes the largest size the box allows.
  s.autoSize = true;
  TextLayout shortText = LayoutText("OK", s, box);
  EXPECT_TRUE(shortText.fits);
  EXPECT_GT(shortText.fontSize, 60);
  // A string that cannot fit even at the minimum stays at the minimum.
  TextLayout huge = LayoutText(std::string(400, 'W'), s, {0, 0, 100, 20});
  EXPECT_FALSE(huge.fits);
  EXPECT_EQ(huge.fontSize, 10);
}

TEST(TextLayoutTest, WrapsAtSpacesOrBetweenCjkCharactersAndAligns) {
  TextSettings s = Settings(20);
  // Three words that fit two to a line.
  float word = PreferredTextSize("AAAA", s, 0).x,
        space = PreferredTextSize("A A", s, 0).x - PreferredTextSize("AA", s, 0).x;
  Rect box{0, 0, word * 2 + space + 1, 0};
  TextLayout l = LayoutText("AAAA AAAA AAAA", s, box);
  EXPECT_EQ(l.lineCount, 2);
  s.wrap = false;
  EXPECT_EQ(LayoutText("AAAA AAAA AAAA", s, box).lineCount, 1);
  s.wrap = true;
  // Without spaces, CJK text still breaks; forced breaks always do.
  EXPECT_GT(LayoutText("日本語日本語日本語日本語", s, {0, 0, 80, 0}).lineCount, 1);
  EXPECT_EQ(LayoutText("a\nb\n\nc", s, {0, 0, 0, 0}).lineCount, 4);

  // The nine alignments place the block at the box's sides and centre.
  const Rect big{0, 0, 400, 200};
  for (int a = 0; a < 9; ++a) {
    s.alignment = static_cast<Alignment>(a);
    TextLayout al = LayoutText("Hi", s, big);
    Vec2 f = AlignmentFactors(s.alignment);
    SCOPED_TRACE(a);
    EXPECT_NEAR(al.origin.x, (big.width - al.size.x) * f.x, 0.01f);
    EXPECT_NEAR(al.origin.y, (big.height - al.size.y) * f.y, 0.01f);
  }
  // Line spacing stretches the distance between baselines.
  s.alignment = Alignment::TopLeft;
  float h1 = LayoutText("a\nb", s, big).size.y;
  s.lineSpacing = 2;
  float h2 = LayoutText("a\nb", s, big).size.y;
  float single = LayoutText("a", s, big).size.y;
  EXPECT_NEAR(h2 - single, 2 * (h1 - single), 0.01f);
}

class TextComponentTest : public UiFixture {};

TEST_F(TextComponentTest, AMissingFontFileIsAnErrorAndTheTextDrawsNothing) {
  LogCapture log;
  auto font = Font::Load("/nonexistent/Missing.ttf");
  EXPECT_FALSE(font->valid());
  EXPECT_EQ(log.Errors(), 1);
  Text* t = UI::NewText("T", root(), "Hello", 40, {0, 0}, {400, 100});
  t->font = font;
  eng.Step();
  EXPECT_TRUE(CurrentOverlay().quads.empty());
  EXPECT_TRUE(t->layout().glyphs.empty());
  // Loading it again does not repeat the error.
  Font::Load("/nonexistent/Missing.ttf");
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(TextComponentTest, GlyphsAreBakedForTheirSizeOnScreen) {
  Text* t = UI::NewText("T", root(), "Hg", 100, {0, 0}, {600, 200});
  eng.Step();
  ASSERT_EQ(CurrentOverlay().quads.size(), 2u);
  const OverlayQuad& q = CurrentOverlay().quads[0];
  EXPECT_TRUE(q.alphaTexture);
  // At half a pixel per unit a 100-unit glyph is 50 pixels on screen, baked at 52: texels
  // nearly match pixels (and are never magnified).
  float pixelsWide = q.corners[2].x - q.corners[0].x;
  float texelsWide = (q.uvs[2].x - q.uvs[0].x) * q.texture->width();
  EXPECT_NEAR(pixelsWide / texelsWide, 50.0f / 52, 0.02f);
  EXPECT_EQ(Font::BakeSize(50), 52);
  EXPECT_EQ(Font::BakeSize(20), 20);
  EXPECT_EQ(Font::BakeSize(1000), 160);
  // Automatic sizing reports the size it chose.
  t->enableAutoSizing = true;
  t->fontSizeMin = 10;
  t->fontSizeMax = 300;
  eng.Step();
  EXPECT_GT(t->renderedFontSize(), 100);
}

TEST_F(TextComponentTest, OutlineDrawsUnderTheGlyphs) {
  Text* t = UI::NewText("T", root(), "A", 60, {0, 0}, {200, 100});
  t->outlineWidth = 3;
  t->outlineColor = Colors::Red;
  t->color = Colors::White;
  eng.Step();
  const auto& quads = CurrentOverlay().quads;
  ASSERT_EQ(quads.size(), 9u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(quads[i].color, Colors::Red);
  EXPECT_EQ(quads[8].color, Colors::White);
}

TEST_F(TextComponentTest, SceneTextLaysOutAroundItsObject) {
  GameObject* go = GameObject::Create("Label");
  auto* label = go->AddComponent<TextMesh3D>();
  label->text = "Привет";
  label->fontSize = 0.5f;
  const TextLayout& l = label->layout();
  ASSERT_EQ(l.glyphs.size(), 6u);
  // Centred on the object, in world units.
  EXPECT_NEAR(l.origin.x + l.size.x / 2, 0, 1e-3f);
  EXPECT_NEAR(l.origin.y + l.size.y / 2, 0, 1e-3f);
  EXPECT_LT(l.size.x, 0.5f * 6);
  EXPECT_NE(l.glyphs[0].texture, nullptr);
}

}  // namespace
}  // namespace engine::test

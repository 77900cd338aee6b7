// The interface's pictures are painted once per process: a later session, after the unload that
// lets go of every sprite no one holds, gets new sprites over the very textures of the first, with
// the same pixels; a picture registered or put again at a path is the one a load gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/InterfaceSprites.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Assets.h"
#include "tests/game/ui/ScreenFixture.h"

namespace game::testing {
namespace {

using engine::Assets;
using engine::Sprite;
using engine::Texture2D;

class PaintedSpritesTest : public ScreenFixture {};

// What the first session showed of one picture. The sprite and texture are held weakly so that
// this record does not itself keep them alive through the unload; the pixels, border, rect and
// name are copies to compare with later.
struct Seen {
  std::string path;
  std::weak_ptr<Sprite> sprite;
  std::weak_ptr<Texture2D> texture;
  std::vector<std::uint8_t> pixels;
  engine::Vec4 border;
  engine::Rect rect;
  std::string name;
};

TEST_F(PaintedSpritesTest, ALaterSessionGetsTheFirstPicturesWithoutPaintingAgain) {
  Boot(3);
  std::vector<Seen> seen;
  for (const std::string& path : Assets<Sprite>::Paths()) {
    // rfind with position 0 tests for a prefix: only paths that begin with one of the two folders
    // are taken.
    if (path.rfind("UI/", 0) != 0 && path.rfind("Revenge/", 0) != 0) continue;
    std::shared_ptr<Sprite> s = Assets<Sprite>::Load(path);
    ASSERT_TRUE(s && s->texture) << path;
    seen.push_back({path, s, s->texture, s->texture->pixels(), s->border, s->rect, s->name});
  }
  // With an empty or short list the loops below would pass without checking much.
  ASSERT_GT(seen.size(), 40u) << "the interface's pictures are registered";

  // The session ends before the unload, since the screens would otherwise still hold their sprites
  // and nothing could be let go.
  Restart();
  engine::AssetCaches::UnloadUnused();
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.path);
    EXPECT_TRUE(s.sprite.expired()) << "the unload still lets go of a sprite no one holds";
    EXPECT_FALSE(s.texture.expired()) << "its painted texture stays";
  }

  Boot(3);
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.path);
    std::shared_ptr<Sprite> again = Assets<Sprite>::Load(s.path);
    ASSERT_TRUE(again && again->texture);
    // Compares the texture objects and not their contents: a repainted texture with equal pixels
    // would fail here.
    EXPECT_EQ(again->texture, s.texture.lock()) << "painted again";
    EXPECT_EQ(again->texture->pixels(), s.pixels);
    EXPECT_EQ(again->border, s.border);
    EXPECT_EQ(glm::vec4(again->rect.x, again->rect.y, again->rect.width, again->rect.height),
              glm::vec4(s.rect.x, s.rect.y, s.rect.width, s.rect.height));
    EXPECT_EQ(again->name, s.name);
  }
}

std::shared_ptr<Sprite> Plain(const engine::Color& colour) {
  auto texture = Texture2D::Create(4, 4, [&](int, int) { return colour; });
  return Sprite::FromTexture(texture);
}

TEST(PaintedSpriteTest, APictureGivenAgainAtThePathIsTheOneLoaded) {
  // The replacement is tried in three ways: as a finished sprite, as a plain loader and as another
  // painted picture.
  struct Case {
    const char* name;
    void (*replace)(const std::string& path, const std::shared_ptr<Sprite>& other);
  };
  const Case cases[] = {
      {"put", [](const std::string& p, const std::shared_ptr<Sprite>& o) { Assets<Sprite>::Put(p, o); }},
      {"registered",
       [](const std::string& p, const std::shared_ptr<Sprite>& o) { Assets<Sprite>::Register(p, [o] { return o; }); }},
      {"painted", [](const std::string& p,
                     const std::shared_ptr<Sprite>& o) { content::ui::RegisterPainted(p, [o] { return o; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("Test/Painted/") + c.name;
    int paints = 0;
    // The painter counts its own runs, which shows whether a load painted anew or reused the
    // texture.
    content::ui::RegisterPainted(path, [&paints] {
      ++paints;
      return Plain(engine::Colors::Red);
    });
    // The loaded sprite is a temporary that dies with this statement, so only the weak pointer is
    // left and the unload below is free to drop the sprite.
    std::weak_ptr<Texture2D> first = Assets<Sprite>::Load(path)->texture;
    engine::AssetCaches::UnloadUnused();
    std::shared_ptr<Sprite> again = Assets<Sprite>::Load(path);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(again->texture, first.lock());
    // Nothing in the test holds the first picture any longer when the other one takes its path.
    again.reset();

    std::shared_ptr<Sprite> other = Plain(engine::Colors::Blue);
    c.replace(path, other);
    // The first round loads straight after the replacement, the second after an unload, when the
    // path has to be resolved again and the old texture could return.
    for (int unload = 0; unload < 2; ++unload) {
      std::shared_ptr<Sprite> loaded = Assets<Sprite>::Load(path);
      ASSERT_TRUE(loaded && loaded->texture);
      EXPECT_EQ(loaded->texture, other->texture) << "the first picture came back";
      EXPECT_EQ(loaded->texture->GetPixel(0, 0), engine::Colors::Blue);
      loaded.reset();
      engine::AssetCaches::UnloadUnused();
    }
    // Neither the replacement nor the later loads ran the first painter again.
    EXPECT_EQ(paints, 1);
  }
}

}  // namespace
}  // namespace game::testing

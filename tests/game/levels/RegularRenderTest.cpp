// The regular level on screen, rendered off-screen through OpenGL in the real restaurant: the board
// and the pieces in the counter's well are seen from the pouring shot (not the counter's cover),
// and the open cup from the toppings shot.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RegularFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/gl/WindowApp.h"

namespace game::testing {
namespace {

using engine::Vec3;

const bool offscreen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return true;
}();

class RegularRenderTest : public RegularFixture {
 protected:
  void SetUp() override {
    RegularFixture::SetUp();
    engine::Instantiate(engine::Prefabs::Load("LevelScene/Restaurant"));
  }
  std::shared_ptr<engine::Texture2D> Shoot() {
    auto path = std::filesystem::temp_directory_path() /
                (std::string("regular_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    engine::WindowOptions o;
    o.width = 180;
    o.height = 320;
    o.frames = 80;  // past the camera's blend
    o.screenshotPath = path.string();
    EXPECT_EQ(engine::RunWindow(*eng, o), 0);
    auto t = engine::LoadTexture(path.string());
    std::filesystem::remove(path);
    return t;
  }
  // The picture's colour where the main camera sees the world point.
  static engine::Color At(const engine::Texture2D& t, const Vec3& world) {
    Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return t.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  static bool Warm(const engine::Color& c) { return c.r > c.g + 0.05f && c.g > c.b + 0.05f; }
};

TEST_F(RegularRenderTest, ThePouringShotSeesTheBoardAndThePiecesInTheWell) {
  IngredientLevelManager* flow = Load(IngredientType::Cookie);
  Opened(flow, 4);
  flow->currentLevelState = LevelStates::OPENING;
  flow->StartPouringStage();
  auto shot = Shoot();
  ASSERT_TRUE(shot);
  ASSERT_EQ(Camera(), 8);
  // The board's maple, well inside the shot, and a cookie's dough where it lies.
  engine::Color board = At(*shot, {0.8f, -1.5f, -0.9f});
  EXPECT_TRUE(Warm(board)) << board.r << " " << board.g << " " << board.b;
  EXPECT_GT(board.r, 0.6f);
  Vec3 cookie = flow->IngredientPieces[0]->transform()->position() + Vec3(0, 0.07f, 0);
  engine::Color dough = At(*shot, cookie);
  EXPECT_TRUE(Warm(dough)) << dough.r << " " << dough.g << " " << dough.b;
  EXPECT_LT(dough.b, board.b) << "darker and warmer than the board";
}

TEST_F(RegularRenderTest, TheToppingShotSeesTheOpenCup) {
  IngredientLevelManager* flow = Load(IngredientType::Jelly);
  flow->PaperCups->SetActive(true);
  if (auto* cameras = CameraManager::Instance()) cameras->ActivateCamera(5);
  auto shot = Shoot();
  ASSERT_TRUE(shot);
  auto* cup = flow->PaperCups->transform()->GetChild(0);
  // The paper wall below the rim, and the inside of the far wall through the open top.
  engine::Color wall = At(*shot, cup->position() + Vec3(0, 0.35f, 0.6f));
  engine::Color inside = At(*shot, cup->position() + Vec3(0, 0.9f, -0.45f));
  engine::Color background = engine::Camera::main()->backgroundColor;
  for (const engine::Color& c : {wall, inside}) {
    EXPECT_GT(std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b), 0.1f);
  }
  EXPECT_FALSE(Warm(wall) && wall.b < 0.5f) << "paper, not the board behind it";
}

}  // namespace
}  // namespace game::testing

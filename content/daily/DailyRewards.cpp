#include "content/daily/DailyRewards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "content/upgrades/UpgradeLooks.h"
#include "engine/core/Assets.h"

using namespace engine;

namespace content::daily {

namespace {

constexpr int kIconSize = 96;
const Color kFace{1, 0.86f, 0.3f, 1};
const Color kFaceRing{0.93f, 0.68f, 0.14f, 1};
const Color kSide{0.9f, 0.63f, 0.13f, 1};
const Color kEdge{0.62f, 0.38f, 0.06f, 1};

// Coin stacks side by side, tallest in the middle; each coin a flat cylinder seen from a little
// above.
struct Stack {
  float x;
  int coins;
};
constexpr float kCoinRx = 0.3f, kCoinRy = 0.1f, kCoinStep = 0.11f, kCoinThick = 0.09f;

std::vector<Stack> StacksOf(int level) {
  switch (level) {
    case 1: return {{0, 3}};
    case 2: return {{0, 6}};
    case 3: return {{-0.32f, 4}, {0.32f, 6}};
    case 4: return {{-0.62f, 4}, {0, 7}, {0.62f, 3}};
    default: return {{-0.62f, 6}, {0, 9}, {0.62f, 5}};
  }
}

// The colour of the stack standing on base at (x, y), or nothing where it is not.
std::optional<Color> StackPixel(const Stack& s, float base, float x, float y) {
  float dx = (x - s.x) / kCoinRx;
  if (std::fabs(dx) > 1) return std::nullopt;
  float half = kCoinRy * std::sqrt(1 - dx * dx);  // the ellipse's half height at this x
  float top = base + (s.coins - 1) * kCoinStep + kCoinThick;
  float dy = (y - top) / kCoinRy;
  if (dx * dx + dy * dy <= 1) return dx * dx + dy * dy > 0.45f ? kFaceRing : kFace;
  for (int i = s.coins - 1; i >= 0; --i) {
    float bottom = base + i * kCoinStep;
    if (y <= bottom + kCoinThick && y >= bottom - half) return y < bottom - half + 0.02f ? kEdge : kSide;
  }
  return std::nullopt;
}

bool Sparkle(float x, float y) {
  float dx = std::fabs(x - 0.66f), dy = std::fabs(y - 0.7f);
  return (dx < 0.03f && dy < 0.2f) || (dy < 0.03f && dx < 0.2f) || dx + dy < 0.08f;
}

std::shared_ptr<Sprite> PaintStacks(const std::string& path, int level) {
  std::vector<Stack> stacks = StacksOf(level);
  // The tallest stack stands in the middle of the picture.
  int tallest = 0;
  for (const Stack& s : stacks) tallest = std::max(tallest, s.coins);
  const float base = -((tallest - 1) * kCoinStep + kCoinThick) / 2;
  auto texture = Texture2D::Create(kIconSize, kIconSize, [&](int px, int py) {
    float x = (static_cast<float>(px) + 0.5f) / kIconSize * 2 - 1,
          y = (static_cast<float>(py) + 0.5f) / kIconSize * 2 - 1;
    if (level >= kCoinStacks && Sparkle(x, y)) return Color(1, 0.93f, 0.45f, 1);
    std::optional<Color> c;
    for (const Stack& s : stacks)
      if (auto hit = StackPixel(s, base, x, y)) c = hit;
    return c.value_or(Color(1, 1, 1, 0));
  });
  auto sprite = Sprite::FromTexture(texture);
  sprite->name = path;
  return sprite;
}

std::string StackPath(int level) { return "Icons/Daily/Coins" + std::to_string(level); }

const bool registered = [] {
  for (int level = 1; level <= kCoinStacks; ++level) {
    std::string path = StackPath(level);
    Assets<Sprite>::Register(path, [path, level] { return PaintStacks(path, level); });
  }
  return true;
}();

}  // namespace

std::shared_ptr<Sprite> CoinsIcon(int coins) {
  // 100 coins a stack step: 100 the smallest, 500 and more the largest.
  int level = (std::clamp(coins, 1, kCoinStacks * 100) + 99) / 100;
  return Assets<Sprite>::Load(StackPath(level));
}

game::DailyRewards::Pictures Pictures() { return {CoinsIcon, content::upgrades::Icon}; }

std::vector<game::DailyItem> LoadDailyItems() { return game::DailyRewards::Load(Pictures()); }

}  // namespace content::daily

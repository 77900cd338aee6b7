// Every sprite of the interface, drawn in code from soft-edged shapes and registered by resource
// path: backgrounds, icons of the menus, the five level kinds, badges, the tutorial hand, the day
// and stage dots, one drop per liquid for the goal panel, and the revenge pictures.
#include "content/ui/InterfaceSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "content/ui/SpritePainter.h"
#include "engine/core/Assets.h"

namespace content::ui {
namespace {

using engine::Assets;
using engine::Sprite;
using engine::Vec4;
using game::LevelType;

// Channels run from 0 to 255, but alpha is already 0 to 1.
Color Rgb(int r, int g, int b, float a = 1) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a); }
// Multiplies the alpha rather than replacing it, so fades combine: a highlight of 0.45 inside a
// picture drawn at 0.4 ends at 0.18.
Color Faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

const Color kInk = Rgb(112, 58, 64);
const Color kWhite = Rgb(255, 255, 255);
const Color kGold = Rgb(255, 196, 60);
const Color kGoldDark = Rgb(214, 140, 30);
const Color kGreen = Rgb(110, 200, 100);
const Color kPink = Rgb(246, 116, 158);
const Color kRed = Rgb(232, 72, 72);

// On signed distances, negative inside a shape, Max keeps the overlap of two shapes and Min joins
// them. Most of the clipped and merged shapes below are built this way, and abs(d) - w turns an
// outline into a band reaching w to either side.
float Max(float a, float b) { return std::max(a, b); }
float Min(float a, float b) { return std::min(a, b); }

// Maps unit coordinates (-1..1 around centre, y up) to pixels.
struct Frame {
  Vec2 centre;
  float scale;
  // A point is moved to the centre, while the one-argument form below scales a bare length. With
  // centre {80, 80} and scale 72, f(0.5f, -0.5f) is (116, 44) and f(0.5f) is 36.
  Vec2 operator()(float x, float y) const { return centre + Vec2(x, y) * scale; }
  float operator()(float length) const { return length * scale; }
};

// Backgrounds.

std::shared_ptr<Sprite> PanelSprite() {
  SpritePainter p(96, 96);
  p.RoundRect({2, 2}, {94, 94}, 30, Rgb(230, 200, 205));
  // The white face starts 4 pixels higher than the tinted shape under it, which leaves a thin
  // shaded rim along the bottom.
  p.RoundRect({2, 6}, {94, 94}, 30, kWhite);
  // The border of 36 takes in the whole corner, which ends at 2 + 30 = 32, so stretching does not
  // distort the curve.
  return p.ToSprite(SpritePath::kPanel, Vec4(36));
}

std::shared_ptr<Sprite> ButtonSprite() {
  SpritePainter p(96, 96);
  // Painted in neutral grey and white because the image colour tints it: the 10 pixels of grey
  // left below the face become a darker lip of whatever colour the button has.
  p.RoundRect({2, 2}, {94, 90}, 32, Rgb(170, 170, 170));
  p.RoundRect({2, 12}, {94, 94}, 32, kWhite);
  return p.ToSprite(SpritePath::kButton, Vec4(38, 40, 38, 38));
}

std::shared_ptr<Sprite> PillSprite() {
  SpritePainter p(96, 64);
  // The radius of 31 is half the 62 pixel height, which makes both ends full half circles.
  p.RoundRect({1, 1}, {95, 63}, 31, kWhite);
  return p.ToSprite(SpritePath::kPill, Vec4(32, 31, 32, 31));
}

std::shared_ptr<Sprite> BubbleSprite() {
  SpritePainter p(128, 128);
  p.RoundRect({2, 2}, {126, 126}, 46, kInk);
  // Inset by 6 on all sides with a radius smaller by 6, so the ink rim keeps the same width around
  // the corners.
  p.RoundRect({8, 8}, {120, 120}, 40, kWhite);
  return p.ToSprite(SpritePath::kBubble, Vec4(50));
}

// Laid over the lower edge of the body, whose rim its white inside covers.
std::shared_ptr<Sprite> BubbleTailSprite() {
  SpritePainter p(96, 96);
  // The upper points lie above the 96 pixel canvas, so its top edge cuts both triangles and no ink
  // line is drawn where the tail meets the body.
  p.Polygon({{8, 100}, {84, 100}, {20, 2}}, kInk);
  p.Polygon({{21, 100}, {70, 100}, {25, 20}}, kWhite);
  return p.ToSprite(SpritePath::kBubbleTail);
}

std::shared_ptr<Sprite> LockStripSprite() {
  SpritePainter p(96, 64);
  p.RoundRect({1, 1}, {95, 63}, 18, Rgb(70, 52, 70, 0.92f));
  p.RoundRect({6, 6}, {90, 58}, 14, Rgb(96, 74, 96, 0.92f));
  return p.ToSprite(SpritePath::kLockStrip, Vec4(24));
}

std::shared_ptr<Sprite> CircleSprite() {
  SpritePainter p(128, 128);
  // White, so that the colour of the image decides how it looks; the 2 pixels left around the disc
  // give its soft edge room.
  p.Disc({64, 64}, 62, kWhite);
  return p.ToSprite(SpritePath::kCircle);
}

std::shared_ptr<Sprite> FrameSprite() {
  SpritePainter p(128, 128);
  p.RoundRect({3, 3}, {125, 125}, 36, Rgb(255, 214, 120));
  // Removes the middle entirely, leaving a 10 pixel band through which whatever lies behind the
  // frame stays visible.
  p.Cut([](Vec2 q) { return Sdf::RoundRect(q, {13, 13}, {115, 115}, 28); });
  return p.ToSprite(SpritePath::kFrame, Vec4(40));
}

// Small pictures.

void DrawStar(SpritePainter& p, Frame f, const Color& colour, float inner = 0.45f) {
  std::vector<Vec2> pts;
  // Ten corners 36 degrees apart alternate between radius 1 and inner. Starting at 90 degrees puts
  // the first tip straight up.
  for (int i = 0; i < 10; ++i) {
    float a = glm::radians(90.0f + 36.0f * static_cast<float>(i));
    float r = i % 2 == 0 ? 1.0f : inner;
    pts.push_back(f(r * std::cos(a), r * std::sin(a)));
  }
  p.Polygon(pts, colour);
}

std::shared_ptr<Sprite> CoinSprite() {
  SpritePainter p(128, 128);
  p.Disc({64, 62}, 60, kGoldDark);
  // The lighter disc sits 4 pixels higher than the dark one, so the dark edge shows mostly at the
  // bottom and gives the coin thickness.
  p.Disc({64, 66}, 58, kGold);
  p.Ring({64, 66}, 44, 6, Rgb(240, 170, 40));
  DrawStar(p, Frame{{64, 66}, 30}, Rgb(255, 232, 140));
  p.Ellipse({42, 96}, {14, 8}, Faded(kWhite, 0.6f));
  return p.ToSprite(SpritePath::kCoin);
}

std::shared_ptr<Sprite> DotSprite() {
  SpritePainter p(64, 64);
  p.Disc({32, 32}, 30, kWhite);
  p.Disc({32, 32}, 24, kRed);
  return p.ToSprite(SpritePath::kDot);
}

std::shared_ptr<Sprite> StarSprite() {
  SpritePainter p(128, 128);
  DrawStar(p, Frame{{64, 60}, 62}, kGoldDark, 0.5f);
  DrawStar(p, Frame{{64, 64}, 56}, kGold, 0.5f);
  return p.ToSprite(SpritePath::kStar);
}

std::shared_ptr<Sprite> SmileySprite() {
  SpritePainter p(128, 128);
  p.Disc({64, 64}, 60, kGoldDark);
  p.Disc({64, 66}, 56, Rgb(255, 214, 80));
  p.Ellipse({44, 78}, {7, 11}, kInk);
  p.Ellipse({84, 78}, {7, 11}, kInk);
  // A band around a circle of radius 30, cut to the part below y = 56, which leaves the curve of
  // the mouth.
  p.Shape([](Vec2 q) { return Max(std::abs(Sdf::Disc(q, {64, 62}, 30)) - 5, q.y - 56); }, kInk);
  p.Disc({34, 56}, 9, Faded(kPink, 0.5f));
  p.Disc({94, 56}, 9, Faded(kPink, 0.5f));
  return p.ToSprite(SpritePath::kSmiley);
}

// A pointing hand, finger up, as the tutorials move it.
std::shared_ptr<Sprite> HandSprite() {
  SpritePainter p(128, 160);
  const Color skin = Rgb(255, 220, 190), edge = Rgb(150, 100, 80);
  auto hand = [](Vec2 q, float grow) {
    float finger = Sdf::Segment(q, {58, 80}, {58, 146}, 26 + grow);
    // A segment takes its full width, while the palm is given by its corners, so each side moves
    // by half of grow. With grow at 8 all three parts swell by 4 pixels.
    float palm = Sdf::RoundRect(q, {34 - grow / 2, 12 - grow / 2}, {100 + grow / 2, 92 + grow / 2}, 26 + grow / 2);
    float thumb = Sdf::Segment(q, {36, 60}, {16, 86}, 22 + grow);
    return Min(finger, Min(palm, thumb));
  };
  // The swollen hand is painted first and the true size over it. Because each pass draws the union
  // of the parts, the outline runs around the whole hand with no lines where finger, palm and
  // thumb join.
  p.Shape([&](Vec2 q) { return hand(q, 8); }, edge);
  p.Shape([&](Vec2 q) { return hand(q, 0); }, skin);
  for (float x : {72.0f, 86.0f}) p.Line({x, 62}, {x, 86}, 3, Faded(edge, 0.6f));
  p.Ellipse({58, 136}, {6, 8}, Rgb(255, 238, 225));
  return p.ToSprite(SpritePath::kHand);
}

// Icons, white art in a round badge colour chosen by the screen, or coloured where they read better.

std::shared_ptr<Sprite> SettingsIcon() {
  SpritePainter p(128, 128);
  const Color c = kWhite;
  Vec2 o{64, 64};
  p.Shape(
      [&](Vec2 q) {
        float d = Sdf::Disc(q, o, 38);
        for (int i = 0; i < 8; ++i) {
          float a = glm::radians(45.0f * static_cast<float>(i));
          Vec2 dir{std::cos(a), std::sin(a)};
          // Eight teeth, 45 degrees apart. They start at radius 36, inside the disc of 38, so they
          // merge with it without a gap.
          d = Min(d, Sdf::Segment(q, o + dir * 36.0f, o + dir * 50.0f, 18));
        }
        return d;
      },
      c);
  // A real hole rather than a painted dot, so the badge colour behind the icon shows through.
  p.Cut([&](Vec2 q) { return Sdf::Disc(q, o, 16); });
  return p.ToSprite(SpritePath::kSettings);
}

std::shared_ptr<Sprite> ShopIcon() {
  SpritePainter p(128, 128);
  p.RoundRect({22, 14}, {106, 74}, 6, kWhite);
  p.RoundRect({52, 14}, {76, 50}, 4, Rgb(240, 160, 110));
  p.RoundRect({82, 38}, {98, 56}, 3, Rgb(140, 200, 240));
  // Five stripes of 20 pixels cover x = 14 to 114, red first. The disc at the foot of each stripe,
  // in its own colour, makes the scalloped edge.
  for (int i = 0; i < 5; ++i) {
    float x0 = 14 + i * 20.0f;
    Color c = i % 2 == 0 ? kRed : kWhite;
    p.Polygon({{x0, 112}, {x0 + 20, 112}, {x0 + 20, 80}, {x0, 80}}, c);
    p.Disc({x0 + 10, 80}, 10, c);
  }
  return p.ToSprite(SpritePath::kShop);
}

std::shared_ptr<Sprite> UpgradeIcon() {
  SpritePainter p(128, 128);
  p.Line({30, 20}, {60, 62}, 12, Rgb(150, 95, 60));
  p.Shape([](Vec2 q) { return Sdf::RoundRect(q, {50, 56}, {84, 104}, 10); }, kWhite);
  // Painted last, so the arrow overlaps the shapes before it.
  p.Polygon({{96, 116}, {120, 84}, {106, 84}, {106, 56}, {86, 56}, {86, 84}, {72, 84}}, kGreen);
  return p.ToSprite(SpritePath::kUpgrade);
}

std::shared_ptr<Sprite> DailyRewardIcon() {
  SpritePainter p(128, 128);
  p.RoundRect({22, 14}, {106, 78}, 8, kRed);
  p.RoundRect({16, 70}, {112, 92}, 6, Rgb(250, 100, 100));
  p.RoundRect({56, 14}, {72, 92}, 2, kGold);
  p.Ellipse({48, 102}, {18, 11}, kGold);
  p.Ellipse({80, 102}, {18, 11}, kGold);
  p.Disc({64, 96}, 8, kGoldDark);
  return p.ToSprite(SpritePath::kDailyReward);
}

std::shared_ptr<Sprite> GalleryIcon() {
  SpritePainter p(128, 128);
  p.RoundRect({12, 20}, {116, 108}, 12, kWhite);
  p.RoundRect({22, 30}, {106, 98}, 6, Rgb(150, 210, 250));
  p.Shape(
      [](Vec2 q) {
        return Max(Sdf::Polygon(q, {{22, 30}, {56, 76}, {78, 52}, {94, 66}, {106, 52}, {106, 30}}), 0.0f);
      },
      Rgb(110, 190, 110));
  p.Disc({84, 84}, 9, kGold);
  return p.ToSprite(SpritePath::kGallery);
}

std::shared_ptr<Sprite> SoundIcon() {
  SpritePainter p(128, 128);
  p.Polygon({{18, 48}, {40, 48}, {70, 20}, {70, 108}, {40, 80}, {18, 80}}, kWhite);
  // Two bands around the same centre, kept where x is above 80, which leaves arcs opening away
  // from the speaker.
  for (float r : {22.0f, 40.0f})
    p.Shape([r](Vec2 q) { return Max(std::abs(Sdf::Disc(q, {70, 64}, r)) - 5, 80 - q.x); }, kWhite);
  return p.ToSprite(SpritePath::kSound);
}

std::shared_ptr<Sprite> VibrationIcon() {
  SpritePainter p(128, 128);
  p.RoundRect({42, 14}, {86, 114}, 10, kWhite);
  p.RoundRect({48, 26}, {80, 98}, 4, Rgb(120, 120, 150));
  // The sign mirrors one zigzag: it runs from x = 30 out to 22 on the left and from 98 out to 106
  // on the right.
  for (float s : {-1.0f, 1.0f}) {
    float x = 64 + s * 34;
    p.Polyline({{x, 40}, {x + s * 8, 52}, {x, 64}, {x + s * 8, 76}, {x, 88}}, 5, kWhite);
  }
  return p.ToSprite(SpritePath::kVibration);
}

std::shared_ptr<Sprite> PrivacyIcon() {
  SpritePainter p(128, 128);
  p.Polygon({{64, 116}, {108, 100}, {104, 52}, {64, 12}, {24, 52}, {20, 100}}, kWhite);
  p.Polyline({{44, 64}, {58, 48}, {86, 80}}, 10, Rgb(110, 170, 230));
  return p.ToSprite(SpritePath::kPrivacy);
}

std::shared_ptr<Sprite> CloseIcon() {
  SpritePainter p(96, 96);
  p.Line({26, 26}, {70, 70}, 14, kWhite);
  p.Line({26, 70}, {70, 26}, 14, kWhite);
  return p.ToSprite(SpritePath::kClose);
}

std::shared_ptr<Sprite> PlayIcon() {
  SpritePainter p(96, 96);
  p.Polygon({{28, 16}, {80, 48}, {28, 80}}, kWhite);
  return p.ToSprite(SpritePath::kPlay);
}

std::shared_ptr<Sprite> VideoIcon() {
  SpritePainter p(128, 96);
  p.RoundRect({6, 10}, {122, 86}, 18, kWhite);
  p.Polygon({{50, 28}, {88, 48}, {50, 68}}, kPink);
  return p.ToSprite(SpritePath::kVideo);
}

std::shared_ptr<Sprite> PadlockIcon() {
  SpritePainter p(96, 112);
  // The upper part of a ring of radius 24 around x = 48. The two lines below continue it downwards
  // at x = 24 and 72, and the body painted after them hides their ends.
  p.Shape([](Vec2 q) { return Max(std::abs(Sdf::Disc(q, {48, 64}, 24)) - 7, 60 - q.y); }, Rgb(200, 200, 210));
  p.Line({24, 52}, {24, 66}, 14, Rgb(200, 200, 210));
  p.Line({72, 52}, {72, 66}, 14, Rgb(200, 200, 210));
  p.RoundRect({12, 6}, {84, 62}, 12, kGold);
  p.Disc({48, 40}, 9, kGoldDark);
  p.Line({48, 36}, {48, 20}, 8, kGoldDark);
  return p.ToSprite(SpritePath::kPadlock);
}

std::shared_ptr<Sprite> CrownIcon() {
  SpritePainter p(128, 96);
  p.Polygon({{14, 14}, {114, 14}, {122, 78}, {90, 46}, {64, 86}, {38, 46}, {6, 78}}, kGoldDark);
  p.Polygon({{18, 20}, {110, 20}, {116, 70}, {90, 40}, {64, 78}, {38, 40}, {12, 70}}, kGold);
  for (Vec2 c : {Vec2{34, 28}, Vec2{64, 28}, Vec2{94, 28}}) p.Disc(c, 6, kRed);
  return p.ToSprite(SpritePath::kCrown);
}

std::shared_ptr<Sprite> TickIcon() {
  SpritePainter p(128, 128);
  p.Disc({64, 64}, 60, kWhite);
  p.Disc({64, 64}, 52, kGreen);
  p.Polyline({{38, 66}, {56, 46}, {92, 84}}, 14, kWhite);
  return p.ToSprite(SpritePath::kTick);
}

std::shared_ptr<Sprite> CrossIcon() {
  SpritePainter p(128, 128);
  p.Disc({64, 64}, 60, kWhite);
  p.Disc({64, 64}, 52, kRed);
  p.Line({44, 44}, {84, 84}, 14, kWhite);
  p.Line({44, 84}, {84, 44}, 14, kWhite);
  return p.ToSprite(SpritePath::kCross);
}

std::shared_ptr<Sprite> FlipIcon() {
  SpritePainter p(128, 128);
  // The second pass is the first turned by half a circle around the centre, so both arrows stay
  // alike when a number is changed.
  for (float s : {1.0f, -1.0f}) {
    p.Shape(
        [s](Vec2 q) {
          float arc = std::abs(Sdf::Disc(q, {64, 64}, 38)) - 6;
          // For s = 1 this keeps y of 60 and above, for s = -1 y of 68 and below. The 4 pixels
          // past the middle let each arc run into the base of its arrow head.
          return Max(arc, s * (64 - q.y) - 4);
        },
        kWhite);
    // For s = 1 the head has its base at y = 68 and its point at (102, 36), facing down; for s =
    // -1 the point is at (26, 92), facing up.
    Vec2 tip{64 + s * 38, 64 - s * 14};
    p.Polygon({{tip.x - 16, 64 + s * 4}, {tip.x + 16, 64 + s * 4}, tip - Vec2(0, s * 14)}, kWhite);
  }
  return p.ToSprite(SpritePath::kFlip);
}

// Badges of the item buttons (the panels put their words over them).

std::shared_ptr<Sprite> BadgeNew() {
  SpritePainter p(128, 64);
  p.RoundRect({2, 2}, {126, 62}, 30, kWhite);
  p.RoundRect({6, 6}, {122, 58}, 26, kRed);
  // The borders leave a middle 68 pixels wide to stretch, so the badge can grow with the word laid
  // over it.
  return p.ToSprite(SpritePath::kBadgeNew, Vec4(30));
}

std::shared_ptr<Sprite> BadgeVIP() {
  SpritePainter p(128, 64);
  p.RoundRect({2, 2}, {126, 62}, 30, kGoldDark);
  p.RoundRect({6, 8}, {122, 60}, 26, kGold);
  return p.ToSprite(SpritePath::kBadgeVIP, Vec4(30));
}

std::shared_ptr<Sprite> BadgeVideo() {
  SpritePainter p(96, 96);
  p.Disc({48, 48}, 46, kWhite);
  p.Disc({48, 48}, 40, Rgb(90, 150, 240));
  p.Polygon({{38, 28}, {68, 48}, {38, 68}}, kWhite);
  return p.ToSprite(SpritePath::kBadgeVideo);
}

std::shared_ptr<Sprite> BadgeRevenge() {
  SpritePainter p(96, 96);
  p.Disc({48, 48}, 46, kWhite);
  p.Disc({48, 48}, 40, Rgb(140, 80, 200));
  // A little flame.
  p.Shape(
      [](Vec2 q) {
        return Min(Sdf::Disc(q, {48, 40}, 16), Sdf::Polygon(q, {{32, 44}, {64, 44}, {52, 80}, {46, 62}}));
      },
      Rgb(255, 150, 60));
  p.Disc({48, 38}, 8, Rgb(255, 220, 100));
  return p.ToSprite(SpritePath::kBadgeRevenge);
}

// Laid over the video badge while no video is ready: the same disc in grey, the play sign faint.
std::shared_ptr<Sprite> BadgeNoVideo() {
  SpritePainter p(96, 96);
  p.Disc({48, 48}, 46, Rgb(235, 235, 238));
  p.Disc({48, 48}, 40, Rgb(150, 150, 158));
  p.Polygon({{38, 28}, {68, 48}, {38, 68}}, Rgb(210, 210, 214));
  return p.ToSprite(SpritePath::kBadgeNoVideo);
}

std::shared_ptr<Sprite> ItemHighlight() {
  SpritePainter p(96, 96);
  // A band of 5 pixels to either side of the outline. The rectangle is inset by 7, so the band
  // still ends 2 pixels inside the canvas, and its empty middle leaves the item visible.
  p.Shape([](Vec2 q) { return std::abs(Sdf::RoundRect(q, {7, 7}, {89, 89}, 30)) - 5; }, kWhite);
  return p.ToSprite(SpritePath::kItemHighlight, Vec4(40));
}

// The five level kinds, in unit coordinates around a centre.

void DrawKind(SpritePainter& p, LevelType type, Frame f, float alpha) {
  // Fades each colour separately so that one alpha dims the whole picture. Every colour used below
  // has to pass through it, or that part would stay solid in a faded day dot.
  auto A = [alpha](Color c) { return Faded(c, alpha); };
  switch (type) {
    case LevelType::Regular: {
      std::vector<Vec2> cup{f(-0.56f, 0.12f), f(0.56f, 0.12f), f(0.4f, -0.86f), f(-0.4f, -0.86f)};
      p.Polygon(cup, A(Rgb(248, 140, 170)));
      for (float x : {-0.22f, 0.18f})
        p.Shape(
            [&, x](Vec2 q) {
              // The slanted stripe is longer than the cup at both ends, and Max trims it to the
              // cup's outline.
              return Max(Sdf::Polygon(q, cup), Sdf::Segment(q, f(x, 0.2f), f(x - 0.06f, -0.9f), f(0.12f)));
            },
            A(Rgb(255, 205, 218)));
      p.Ellipse(f(0, 0.34f), {f(0.5f), f(0.32f)}, A(Rgb(250, 222, 160)));
      p.Ellipse(f(-0.12f, 0.44f), {f(0.16f), f(0.08f)}, A(Rgb(255, 245, 220)));
      // Comes after cup and scoop because it covers the line where they meet.
      p.RoundRect(f(-0.64f, 0.04f), f(0.64f, 0.2f), f(0.08f), A(Rgb(255, 180, 200)));
      p.Disc(f(0.05f, 0.74f), f(0.14f), A(kRed));
      break;
    }
    case LevelType::Popsicle:
      p.RoundRect(f(-0.1f, -0.96f), f(0.1f, -0.3f), f(0.1f), A(Rgb(222, 176, 118)));
      p.RoundRect(f(-0.44f, -0.46f), f(0.44f, 0.92f), f(0.42f), A(Rgb(255, 128, 110)));
      p.Shape(
          [&](Vec2 q) {
            // Repaints the same rounded body below y = 0.18 in a second colour. Reusing the exact
            // outline keeps the two colours flush at the sides.
            return Max(Sdf::RoundRect(q, f(-0.44f, -0.46f), f(0.44f, 0.92f), f(0.42f)), q.y - f(0, 0.18f).y);
          },
          A(Rgb(255, 196, 90)));
      p.RoundRect(f(-0.3f, -0.2f), f(-0.14f, 0.66f), f(0.08f), A(Faded(kWhite, 0.45f)));
      break;
    case LevelType::IceCreamCone: {
      std::vector<Vec2> cone{f(-0.46f, 0.08f), f(0.46f, 0.08f), f(0, -0.96f)};
      p.Polygon(cone, A(Rgb(226, 164, 92)));
      // Each t gives one line leaning each way, trimmed to the cone, and together the eight lines
      // form the lattice.
      for (float t : {-0.6f, -0.2f, 0.2f, 0.6f}) {
        p.Shape(
            [&, t](Vec2 q) {
              return Max(Sdf::Polygon(q, cone), Sdf::Segment(q, f(t - 0.7f, 0.3f), f(t + 0.3f, -1.1f), f(0.05f)));
            },
            A(Rgb(186, 118, 60)));
        p.Shape(
            [&, t](Vec2 q) {
              return Max(Sdf::Polygon(q, cone), Sdf::Segment(q, f(t + 0.7f, 0.3f), f(t - 0.3f, -1.1f), f(0.05f)));
            },
            A(Rgb(186, 118, 60)));
      }
      p.Disc(f(0, 0.36f), f(0.46f), A(Rgb(250, 150, 190)));
      // Three small discs in the scoop's colour give its lower edge a wavy outline over the top of
      // the cone.
      for (float x : {-0.3f, 0.0f, 0.3f}) p.Disc(f(x, 0.06f), f(0.13f), A(Rgb(250, 150, 190)));
      p.Ellipse(f(-0.16f, 0.54f), {f(0.13f), f(0.08f)}, A(Faded(kWhite, 0.6f)));
      break;
    }
    case LevelType::SnowCone: {
      p.Polygon({f(-0.52f, 0.02f), f(0.52f, 0.02f), f(0.3f, -0.92f), f(-0.3f, -0.92f)}, A(Rgb(225, 238, 255)));
      p.Polygon({f(-0.46f, -0.2f), f(0.46f, -0.2f), f(0.42f, -0.38f), f(-0.42f, -0.38f)}, A(Rgb(120, 170, 240)));
      // The part of a disc above y = 0. The next shape reuses it with a higher limit of 0.3, so
      // the red top follows the same curve.
      auto dome = [&](Vec2 q) { return Max(Sdf::Disc(q, f(0, 0.02f), f(0.58f)), f(0, 0.0f).y - q.y); };
      p.Shape(dome, A(Rgb(110, 160, 250)));
      p.Shape([&](Vec2 q) { return Max(dome(q), f(0, 0.3f).y - q.y); }, A(Rgb(240, 80, 110)));
      for (Vec2 s : {Vec2{-0.3f, 0.2f}, Vec2{0.1f, 0.42f}, Vec2{0.32f, 0.14f}, Vec2{-0.06f, 0.12f}})
        p.Disc(f(s.x, s.y), f(0.05f), A(Faded(kWhite, 0.8f)));
      break;
    }
    case LevelType::Waffle: {
      // Kept as a function because the body and its grooves are all measured from it.
      auto waffle = [&](Vec2 q) { return Sdf::RoundRect(q, f(-0.78f, -0.66f), f(0.78f, 0.42f), f(0.22f)); };
      p.Shape(waffle, A(Rgb(240, 176, 84)));
      for (float t : {-0.4f, 0.0f, 0.4f}) {
        // Adding 0.06 to the distance shrinks the outline by that much, so the grooves stop short
        // of the waffle's edge.
        p.Shape([&, t](Vec2 q) { return Max(waffle(q) + f(0.06f), Sdf::Segment(q, f(t, -1), f(t, 1), f(0.06f))); },
                A(Rgb(200, 130, 50)));
        p.Shape(
            [&, t](Vec2 q) {
              // The body runs from -0.66 to 0.42, so its middle is at -0.12; the shift centres the
              // three horizontal grooves on it.
              return Max(waffle(q) + f(0.06f), Sdf::Segment(q, f(-1, t - 0.12f), f(1, t - 0.12f), f(0.06f)));
            },
            A(Rgb(200, 130, 50)));
      }
      p.Ellipse(f(0, 0.46f), {f(0.42f), f(0.2f)}, A(Rgb(255, 250, 240)));
      p.Ellipse(f(0, 0.62f), {f(0.26f), f(0.14f)}, A(Rgb(255, 250, 240)));
      p.Disc(f(0.08f, 0.8f), f(0.12f), A(kRed));
      break;
    }
    // None and unknown kinds draw nothing.
    default: break;
  }
}

std::shared_ptr<Sprite> KindIcon(LevelType type) {
  SpritePainter p(160, 160);
  // A scale of 72 in a half width of 80 leaves 8 pixels around the unit square.
  DrawKind(p, type, Frame{{80, 80}, 72}, 1);
  return p.ToSprite(KindIconPath(type));
}

// Day dots: a level of the day still to come, in play and done, with its kind's picture.

std::shared_ptr<Sprite> DayDot(DayDotState state, LevelType type) {
  SpritePainter p(96, 96);
  Vec2 c{48, 48};
  // Without a kind the dot keeps its discs but gets no picture, and a completed one shows a large
  // tick instead.
  bool kind = type != LevelType::None;
  switch (state) {
    case DayDotState::Default:
      p.Disc(c, 40, Rgb(200, 190, 195));
      p.Disc(c, 34, kWhite);
      if (kind) DrawKind(p, type, Frame{c, 24}, 0.4f);
      break;
    // The level in play stands out by size as well as colour: its outer radius is 46 against 40
    // and 42, and its picture is scaled by 27 instead of 24.
    case DayDotState::InProgress:
      p.Disc(c, 46, kWhite);
      p.Disc(c, 40, Rgb(255, 214, 90));
      if (kind) DrawKind(p, type, Frame{c, 27}, 1);
      break;
    case DayDotState::Completed:
      p.Disc(c, 42, kWhite);
      p.Disc(c, 36, kGreen);
      if (kind) {
        DrawKind(p, type, Frame{c, 24}, 1);
        // With a picture in the middle, the tick moves to a small disc at the lower right so that
        // it does not cover it.
        p.Disc({72, 26}, 16, kWhite);
        p.Polyline({{64, 27}, {70, 20}, {80, 32}}, 5, kGreen);
      } else {
        p.Polyline({{32, 50}, {44, 36}, {66, 60}}, 10, kWhite);
      }
      break;
  }
  return p.ToSprite(DayDotPath(state, type));
}

// Stage dots.

std::shared_ptr<Sprite> StageDot(int which) {
  SpritePainter p(64, 64);
  Vec2 c{32, 32};
  // 0 is still to come, 1 is current, and any other value is completed. The path chosen at the end
  // and the registration loop use the same numbering, so the three must change together.
  if (which == 0) {
    p.Disc(c, 22, Rgb(200, 190, 195));
    p.Disc(c, 17, kWhite);
  } else if (which == 1) {
    p.Disc(c, 30, kWhite);
    p.Disc(c, 25, kPink);
    p.Disc(c, 9, kWhite);
  } else {
    p.Disc(c, 26, kWhite);
    p.Disc(c, 21, kGreen);
    p.Polyline({{21, 33}, {29, 24}, {44, 40}}, 6, kWhite);
  }
  return p.ToSprite(which == 0   ? SpritePath::kStageDefault
                    : which == 1 ? SpritePath::kStageCurrent
                                 : SpritePath::kStageCompleted);
}

// Liquid drops, by liquid type (Milk 1 to HotSauce 14).

struct Liquid {
  // Serves both as the last part of the resource path and as the key LiquidDrop compares for its
  // patterns, so renaming a liquid changes its path and can lose its pattern.
  const char* name;
  Color colour;
};
// Row i holds liquid type i + 1, so rows must not be reordered. If kLiquidTypes grew without a new
// row, the extra names would be null pointers, which LiquidDropPath cannot append.
const std::array<Liquid, kLiquidTypes> kLiquids{{
    {"Milk", Rgb(250, 248, 240)},
    {"ChocolateMilk", Rgb(140, 84, 52)},
    {"KiwiJuice", Rgb(140, 204, 64)},
    {"StrawberryMilk", Rgb(255, 150, 178)},
    {"Mango", Rgb(255, 184, 50)},
    {"Grape", Rgb(140, 76, 166)},
    {"Orange", Rgb(255, 140, 38)},
    {"Bubblegum", Rgb(255, 128, 204)},
    {"Blueberry", Rgb(76, 100, 216)},
    {"Rainbow", Rgb(255, 255, 255)},
    {"Abstract_1", Rgb(120, 200, 230)},
    {"Abstract_2", Rgb(60, 170, 160)},
    {"Disgusting", Rgb(120, 128, 50)},
    {"HotSauce", Rgb(216, 26, 26)},
}};

float Drop(Vec2 q, float grow) {
  // A disc joined with a triangle whose point is at y = 92. grow pushes both outwards; at 4 the
  // point reaches 96, still inside the 104 pixel canvas.
  return Min(Sdf::Disc(q, {48, 40}, 30 + grow), Sdf::Polygon(q, {{48, 92 + grow}, {22 - grow, 48}, {74 + grow, 48}}));
}

Color Hue(float h) {
  // Keeps the fraction, so the hue wraps: 1.25 and -0.75 both become 0.25. Then 0 gives red, since
  // r clamps to 1 and the others to 0, and one third gives green.
  h = h - std::floor(h);
  float r = std::clamp(std::abs(h * 6 - 3) - 1, 0.0f, 1.0f);
  float g = std::clamp(2 - std::abs(h * 6 - 2), 0.0f, 1.0f);
  float b = std::clamp(2 - std::abs(h * 6 - 4), 0.0f, 1.0f);
  return Color(r, g, b, 1);
}

std::shared_ptr<Sprite> LiquidDrop(int type) {
  // Expects a type from 1 to kLiquidTypes and does not check it; the registration loop passes just
  // that range.
  const Liquid& liquid = kLiquids[static_cast<size_t>(type - 1)];
  SpritePainter p(96, 104);
  Color rim = liquid.colour * 0.7f;
  // The multiplication above scaled alpha too, so it is set back to solid.
  rim.a = 1;
  // Milk is nearly white and gets a rim of its own in place of the darkened colour.
  if (type == 1) rim = Rgb(190, 185, 175);
  p.Shape([](Vec2 q) { return Drop(q, 4); }, rim);
  p.Shape([](Vec2 q) { return Drop(q, 0); }, liquid.colour);
  std::string name = liquid.name;
  // Colours by height. The canvas is 104 high, so the hue stays below 0.95 and does not come round
  // to red again at the top. It has to run before the highlight, which should stay white.
  if (name == "Rainbow") p.Tint([](Vec2 q) { return Hue(q.y / 110.0f); });
  if (name == "Abstract_1")
    for (int i = -2; i < 4; ++i)
      p.Shape(
          [i](Vec2 q) {
            // Stripes start 24 pixels apart and lean right by 80 over the height. Starting at i =
            // -2 lets the leaning lines cover the left side as well, and Max trims them to the
            // drop.
            return Max(Drop(q, 0), Sdf::Segment(q, {i * 24.0f, 0}, {i * 24.0f + 80, 110}, 8));
          },
          kPink);
  if (name == "Abstract_2")
    for (Vec2 c : {Vec2{36, 30}, Vec2{60, 46}, Vec2{40, 56}, Vec2{56, 24}, Vec2{48, 74}})
      p.Disc(c, 5, Rgb(255, 226, 80));
  if (name == "Disgusting")
    for (Vec2 c : {Vec2{38, 34}, Vec2{58, 48}, Vec2{52, 26}}) p.Ring(c, 5, 3, Rgb(90, 60, 30));
  if (name == "HotSauce")
    p.Shape(
        [](Vec2 q) {
          return Sdf::Polygon(q, {{40, 22}, {58, 22}, {54, 50}, {48, 36}, {42, 48}});
        },
        Rgb(255, 170, 40));
  // Painted after the patterns, so the shine lies over all of them.
  p.Ellipse({36, 50}, {7, 11}, Faded(kWhite, 0.7f));
  return p.ToSprite(LiquidDropPath(type));
}

// Revenge pictures: a broken heart for the ex, the boss, the nerds.

std::shared_ptr<Sprite> RevengeEx() {
  SpritePainter p(256, 256);
  p.RoundRect({4, 4}, {252, 252}, 48, Rgb(255, 214, 226));
  // Two discs make the lobes and a triangle the point, joined into one outline so that no seams
  // show.
  auto heart = [](Vec2 q) {
    float lobes = Min(Sdf::Disc(q, {92, 150}, 52), Sdf::Disc(q, {164, 150}, 52));
    return Min(lobes, Sdf::Polygon(q, {{44, 136}, {212, 136}, {128, 36}}));
  };
  p.Shape(heart, Rgb(220, 40, 70));
  p.Ellipse({90, 166}, {16, 22}, Faded(kWhite, 0.5f));
  std::vector<Vec2> crack{{128, 200}, {112, 164}, {140, 128}, {116, 92}, {132, 40}};
  // The crack is the union of the segments between neighbouring points, starting from a distance
  // large enough to count as outside. Cutting goes through the card as well as the heart, so the
  // background of the screen shows in it.
  p.Cut([&](Vec2 q) {
    float d = 1e9f;
    for (size_t i = 1; i < crack.size(); ++i) d = Min(d, Sdf::Segment(q, crack[i - 1], crack[i], 10));
    return d;
  });
  return p.ToSprite("Revenge/Ex");
}

std::shared_ptr<Sprite> RevengeBoss() {
  SpritePainter p(256, 256);
  p.RoundRect({4, 4}, {252, 252}, 48, Rgb(200, 208, 222));
  p.RoundRect({56, 4}, {200, 96}, 40, Rgb(60, 66, 90));
  p.Polygon({{104, 96}, {152, 96}, {128, 66}}, kWhite);
  p.Polygon({{120, 92}, {136, 92}, {142, 30}, {128, 16}, {114, 30}}, kRed);
  p.Disc({128, 150}, 62, Rgb(255, 214, 180));
  // A slightly larger disc set 10 pixels above the head's, kept above y = 196, which forms a cap
  // of hair that follows the head.
  p.Shape([](Vec2 q) { return Max(Sdf::Disc(q, {128, 160}, 64), 196 - q.y); }, Rgb(90, 80, 80));
  p.Line({90, 164}, {116, 154}, 8, kInk);
  p.Line({166, 164}, {140, 154}, 8, kInk);
  p.Disc({104, 142}, 7, kInk);
  p.Disc({152, 142}, 7, kInk);
  p.Shape([](Vec2 q) { return Max(std::abs(Sdf::Disc(q, {128, 96}, 22)) - 4, q.y - 108); }, kInk);
  return p.ToSprite("Revenge/Boss");
}

std::shared_ptr<Sprite> RevengeNerd() {
  SpritePainter p(256, 256);
  p.RoundRect({4, 4}, {252, 252}, 48, Rgb(206, 236, 200));
  p.RoundRect({60, 4}, {196, 90}, 40, Rgb(90, 150, 220));
  p.Disc({128, 146}, 64, Rgb(250, 220, 190));
  p.Shape([](Vec2 q) { return Max(Sdf::Disc(q, {128, 156}, 66), 184 - q.y); }, Rgb(150, 100, 60));
  for (float x : {100.0f, 156.0f}) {
    p.Ring({x, 146}, 22, 8, kInk);
    p.Disc({x, 146}, 8, kInk);
  }
  // Runs from 122 to 134, exactly the facing points of the two circles of radius 22 around x = 100
  // and 156, and so joins them.
  p.Line({122, 148}, {134, 148}, 6, kInk);
  // The part of the ring below y = 112, which curves upwards at its ends.
  p.Shape([](Vec2 q) { return Max(std::abs(Sdf::Disc(q, {128, 116}, 18)) - 4, q.y - 112); }, kInk);
  p.RoundRect({16, 20}, {72, 84}, 6, Rgb(220, 90, 90));
  p.RoundRect({22, 26}, {66, 78}, 4, kWhite);
  return p.ToSprite("Revenge/Nerd");
}

// These words become parts of resource paths, so changing one moves the sprites registered under
// it. Unknown kinds share the name of None.
const char* KindName(LevelType type) {
  switch (type) {
    case LevelType::Regular: return "Regular";
    case LevelType::Popsicle: return "Popsicle";
    case LevelType::IceCreamCone: return "IceCreamCone";
    case LevelType::SnowCone: return "SnowCone";
    case LevelType::Waffle: return "Waffle";
    default: return "None";
  }
}

// Drives the registration of kind icons and day dots, so a new kind belongs here as well as in
// DrawKind and KindName. None is listed because days have dots without a kind.
constexpr LevelType kAllTypes[] = {LevelType::None,         LevelType::Regular,  LevelType::Popsicle,
                                   LevelType::IceCreamCone, LevelType::SnowCone, LevelType::Waffle};

// Runs while this file's globals are initialised. It must stay below kLiquids, whose names
// LiquidDropPath reads at that moment. Just the painters are stored here; a sprite is drawn when
// it is first loaded.
const bool registered = [] {
  RegisterPainted(SpritePath::kPanel, PanelSprite);
  RegisterPainted(SpritePath::kButton, ButtonSprite);
  RegisterPainted(SpritePath::kPill, PillSprite);
  RegisterPainted(SpritePath::kBubble, BubbleSprite);
  RegisterPainted(SpritePath::kBubbleTail, BubbleTailSprite);
  RegisterPainted(SpritePath::kLockStrip, LockStripSprite);
  RegisterPainted(SpritePath::kCircle, CircleSprite);
  RegisterPainted(SpritePath::kFrame, FrameSprite);
  RegisterPainted(SpritePath::kCoin, CoinSprite);
  RegisterPainted(SpritePath::kDot, DotSprite);
  RegisterPainted(SpritePath::kStar, StarSprite);
  RegisterPainted(SpritePath::kSmiley, SmileySprite);
  RegisterPainted(SpritePath::kHand, HandSprite);
  RegisterPainted(SpritePath::kSettings, SettingsIcon);
  RegisterPainted(SpritePath::kShop, ShopIcon);
  RegisterPainted(SpritePath::kUpgrade, UpgradeIcon);
  RegisterPainted(SpritePath::kDailyReward, DailyRewardIcon);
  RegisterPainted(SpritePath::kGallery, GalleryIcon);
  RegisterPainted(SpritePath::kSound, SoundIcon);
  RegisterPainted(SpritePath::kVibration, VibrationIcon);
  RegisterPainted(SpritePath::kPrivacy, PrivacyIcon);
  RegisterPainted(SpritePath::kClose, CloseIcon);
  RegisterPainted(SpritePath::kPlay, PlayIcon);
  RegisterPainted(SpritePath::kVideo, VideoIcon);
  RegisterPainted(SpritePath::kPadlock, PadlockIcon);
  RegisterPainted(SpritePath::kCrown, CrownIcon);
  RegisterPainted(SpritePath::kTick, TickIcon);
  RegisterPainted(SpritePath::kCross, CrossIcon);
  RegisterPainted(SpritePath::kFlip, FlipIcon);
  RegisterPainted(SpritePath::kBadgeNew, BadgeNew);
  RegisterPainted(SpritePath::kBadgeVIP, BadgeVIP);
  RegisterPainted(SpritePath::kBadgeVideo, BadgeVideo);
  RegisterPainted(SpritePath::kBadgeRevenge, BadgeRevenge);
  RegisterPainted(SpritePath::kBadgeNoVideo, BadgeNoVideo);
  RegisterPainted(SpritePath::kItemHighlight, ItemHighlight);
  // The lambda copies i, as it runs long after the loop has ended; the loops below copy their
  // variables for the same reason.
  for (int i = 0; i < 3; ++i)
    RegisterPainted(i == 0   ? SpritePath::kStageDefault
                    : i == 1 ? SpritePath::kStageCurrent
                             : SpritePath::kStageCompleted,
                    [i] { return StageDot(i); });
  for (LevelType type : kAllTypes) {
    // None has an empty icon path, so there is nothing to register it under.
    if (type != LevelType::None) RegisterPainted(KindIconPath(type), [type] { return KindIcon(type); });
    // Three states for six kinds make 18 dots, each drawn separately because the picture is part
    // of the sprite.
    for (DayDotState state : {DayDotState::Default, DayDotState::InProgress, DayDotState::Completed})
      RegisterPainted(DayDotPath(state, type), [state, type] { return DayDot(state, type); });
  }
  for (int type = 1; type <= kLiquidTypes; ++type)
    RegisterPainted(LiquidDropPath(type), [type] { return LiquidDrop(type); });
  // The revenge paths are spelled out both here and in their painters, so the two must be changed
  // together.
  RegisterPainted("Revenge/Ex", RevengeEx);
  RegisterPainted("Revenge/Boss", RevengeBoss);
  RegisterPainted("Revenge/Nerd", RevengeNerd);
  return true;
}();

}  // namespace

std::string KindIconPath(LevelType type) {
  // Popsicle gives "UI/Kinds/Popsicle". Callers have to expect an empty string for None.
  return type == LevelType::None ? std::string() : std::string("UI/Kinds/") + KindName(type);
}

std::string DayDotPath(DayDotState state, LevelType type) {
  const char* s = state == DayDotState::Default      ? "Default"
                  : state == DayDotState::InProgress ? "InProgress"
                                                     : "Completed";
  // A completed waffle gives "UI/DayDots/Completed/Waffle". Unlike the kind icon, None has a real
  // path here.
  return std::string("UI/DayDots/") + s + "/" + KindName(type);
}

std::string LiquidDropPath(int liquidType) {
  // Types outside the table, such as 0, give an empty path instead of reading past its ends. Type
  // 4 gives "UI/LiquidDrops/StrawberryMilk".
  if (liquidType < 1 || liquidType > kLiquidTypes) return std::string();
  return std::string("UI/LiquidDrops/") + kLiquids[static_cast<size_t>(liquidType - 1)].name;
}

void RegisterPainted(const std::string& path, std::function<std::shared_ptr<Sprite>()> paint) {
  // The lambda is mutable because it keeps the painted sprite between loads, so the costly drawing
  // happens on the first one.
  Assets<Sprite>::Register(path, [paint = std::move(paint), painted = std::shared_ptr<const Sprite>()]() mutable {
    if (!painted) painted = paint();
    // Hands out a copy, so a caller that changes its sprite leaves the kept one as it was. If
    // paint returns null, the load returns null and the next load tries again.
    return painted ? std::make_shared<Sprite>(*painted) : nullptr;
  });
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path) { return Assets<Sprite>::Load(path); }

}  // namespace content::ui

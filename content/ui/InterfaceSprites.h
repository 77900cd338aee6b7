// The resource paths of the interface's sprites, every one drawn in code (InterfaceSprites.cpp).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "game/core/LevelTypes.h"

namespace content::ui {

namespace SpritePath {
// Sliced backgrounds.
inline constexpr const char* kPanel = "UI/Panel";    // white card with a soft rim
inline constexpr const char* kButton = "UI/Button";  // white button with a shaded lower lip
inline constexpr const char* kPill = "UI/Pill";      // white pill, for counters and labels
inline constexpr const char* kBubble = "UI/Bubble";  // speech bubble body
inline constexpr const char* kLockStrip = "UI/LockStrip";
// Plain pictures.
inline constexpr const char* kBubbleTail = "UI/BubbleTail";
inline constexpr const char* kCircle = "UI/Circle";
inline constexpr const char* kFrame = "UI/Frame";  // a ring, the frame of a kind button
inline constexpr const char* kCoin = "UI/Coin";
inline constexpr const char* kDot = "UI/Dot";  // the red notification dot
inline constexpr const char* kHand = "UI/Hand";
inline constexpr const char* kSmiley = "UI/Smiley";
inline constexpr const char* kStar = "UI/Star";
// Icons.
inline constexpr const char* kSettings = "UI/Icons/Settings";
inline constexpr const char* kShop = "UI/Icons/Shop";
inline constexpr const char* kUpgrade = "UI/Icons/Upgrade";
inline constexpr const char* kDailyReward = "UI/Icons/DailyReward";
inline constexpr const char* kGallery = "UI/Icons/Gallery";
inline constexpr const char* kSound = "UI/Icons/Sound";
inline constexpr const char* kVibration = "UI/Icons/Vibration";
inline constexpr const char* kPrivacy = "UI/Icons/Privacy";
inline constexpr const char* kClose = "UI/Icons/Close";
inline constexpr const char* kPlay = "UI/Icons/Play";
inline constexpr const char* kVideo = "UI/Icons/Video";
inline constexpr const char* kPadlock = "UI/Icons/Padlock";
inline constexpr const char* kCrown = "UI/Icons/Crown";
inline constexpr const char* kTick = "UI/Icons/Tick";
inline constexpr const char* kCross = "UI/Icons/Cross";
inline constexpr const char* kFlip = "UI/Icons/Flip";
// Badges of the item buttons.
inline constexpr const char* kBadgeNew = "UI/Badges/New";
inline constexpr const char* kBadgeVIP = "UI/Badges/VIP";
inline constexpr const char* kBadgeVideo = "UI/Badges/Video";
inline constexpr const char* kBadgeRevenge = "UI/Badges/Revenge";
inline constexpr const char* kBadgeNoVideo = "UI/Badges/NoVideo";     // greys the video badge out
inline constexpr const char* kItemHighlight = "UI/Badges/Highlight";  // sliced ring round the pick
// Stage dots.
inline constexpr const char* kStageDefault = "UI/StageDots/Default";
inline constexpr const char* kStageCurrent = "UI/StageDots/Current";
inline constexpr const char* kStageCompleted = "UI/StageDots/Completed";
}  // namespace SpritePath

enum class DayDotState { Default, InProgress, Completed };

// "UI/Kinds/Popsicle"; None has no icon and gives "".
std::string KindIconPath(game::LevelType type);
// "UI/DayDots/InProgress/Waffle"; one per state and LevelType, None included.
std::string DayDotPath(DayDotState state, game::LevelType type);
// "UI/LiquidDrops/Milk"; liquid types 1 to 14.
std::string LiquidDropPath(int liquidType);
inline constexpr int kLiquidTypes = 14;

// Registers a sprite drawn in code. Painting is slow and its picture never changes, so the first
// picture's texture is kept for the program's life: a sprite made again after unused assets were
// unloaded (or in a later session) is a new sprite over the same texture, which each window
// uploads once.
void RegisterPainted(const std::string& path, std::function<std::shared_ptr<engine::Sprite>()> paint);
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);

}  // namespace content::ui

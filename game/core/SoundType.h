// The game's sound identifiers, passed by every subsystem to SoundManager. Values are stored in
// editor data and sent by number from animation events, so they never change.
#pragma once
#include <string_view>

namespace game {

enum class SoundType {
  LidOpening = 0,
  LiquidPour = 1,
  Smashing = 2,
  Piling = 3,
  Spreading = 4,
  Scraping = 5,
  StageCompletion = 6,
  LevelCompletion = 7,
  CashAppear = 8,
  CashReach = 9,
  WatermelonCutting = 10,
  BananaPeeling = 11,
  WrapperOpening = 12,
  ChipsCrack = 13,
  ShapeCut = 14,
  PouringCup = 15,
  Rolling = 16,
  MNMLidOpening = 17,
  Bar = 18,
  Star = 19,
  Upgrade = 20,
  Button = 21,
  Freeze = 22,
  Shaker = 23,
  PopsicleSyrup = 24,
  CreamFilling = 25,
  DipIn = 26,
  DipOut = 27,
  BoxOpen = 28,
  BGM = 29,
  Coins = 30,
  VomitAndLaugh = 31,
  VomitNormal = 32,
  DropIntoDough = 33,
  DoughMix = 34,
  DoughPour = 35,
  WaffleSpread = 36,
  WhippedCream = 37,
  FireMan = 38,
  FireGirl = 39,
};

inline constexpr int kSoundTypeCount = 40;

// The member's name ("LiquidPour"); "SoundType(N)" text is left to callers for other values.
constexpr std::string_view SoundTypeName(SoundType type) {
  // clang-format off
  constexpr std::string_view names[kSoundTypeCount] = {
      "LidOpening", "LiquidPour", "Smashing", "Piling", "Spreading", "Scraping", "StageCompletion",
      "LevelCompletion", "CashAppear", "CashReach", "WatermelonCutting", "BananaPeeling", "WrapperOpening",
      "ChipsCrack", "ShapeCut", "PouringCup", "Rolling", "MNMLidOpening", "Bar", "Star", "Upgrade", "Button",
      "Freeze", "Shaker", "PopsicleSyrup", "CreamFilling", "DipIn", "DipOut", "BoxOpen", "BGM", "Coins",
      "VomitAndLaugh", "VomitNormal", "DropIntoDough", "DoughMix", "DoughPour", "WaffleSpread", "WhippedCream",
      "FireMan", "FireGirl"};
  // clang-format on
  int i = static_cast<int>(type);
  return i >= 0 && i < kSoundTypeCount ? names[i] : std::string_view{};
}

}  // namespace game

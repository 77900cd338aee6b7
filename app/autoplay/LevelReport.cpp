#include "app/autoplay/LevelReport.h"

#include <cstdio>

namespace autoplay {

std::string KindName(game::LevelType kind) {
  switch (kind) {
    case game::LevelType::None: return "no kind";
    case game::LevelType::Regular: return "regular";
    case game::LevelType::Popsicle: return "popsicle";
    case game::LevelType::IceCreamCone: return "ice-cream cone";
    case game::LevelType::SnowCone: return "snow cone";
    case game::LevelType::Waffle: return "waffle";
  }
  return "kind " + std::to_string(static_cast<int>(kind));
}

namespace {

std::string Kind(const LevelReport& r) {
  std::string kind = KindName(r.kind);
  if (r.scoop) kind += " (scoop)";
  if (r.vip) kind += " VIP";
  if (r.revenge) kind += " revenge";
  return kind;
}

std::string Head(const LevelReport& r) { return "level " + std::to_string(r.index) + " of " + std::to_string(r.of); }

// The kind is known once the level has started.
std::string Place(const LevelReport& r) {
  std::string place = "day " + std::to_string(r.day) + ", count " + std::to_string(r.count);
  return r.kind == game::LevelType::None ? place : place + ", " + Kind(r);
}

}  // namespace

std::string LevelReport::Where() const { return Head(*this) + " (" + Place(*this) + ")"; }

std::string LevelReport::Line() const {
  std::string chosen;
  for (const std::string& p : picks) chosen += (chosen.empty() ? "" : ", ") + p;
  char tail[96];
  std::snprintf(tail, sizeof tail, "; %d stars, %+d coins, %.1f s", stars, coins, seconds);
  return Head(*this) + ": " + Place(*this) + ", picks " + (chosen.empty() ? "-" : chosen) + tail;
}

}  // namespace autoplay

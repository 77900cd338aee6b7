/*
 * Turns a LevelReport into the text of an autoplay run: Where for messages that place a level,
 * Line for its closing summary. Both join the same head and place, so a level reads alike in
 * either, and the kind is left out while it is still None.
 */
#include "app/autoplay/LevelReport.h"

#include <algorithm>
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
  // A value outside the enumerators still gets a name, such as "kind 9".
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

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

}  // namespace

std::string LevelReport::Where() const { return Head(*this) + " (" + Place(*this) + ")"; }

std::string LevelReport::Line() const {
  std::string chosen = Joined(picks);
  char tail[96];
  // The plus flag always prints a sign: a gain of 137 reads "+137", a loss of 40 "-40", no change
  // "+0".
  std::snprintf(tail, sizeof tail, "; %d stars, %+d coins, %.1f s", stars, coins, seconds);
  std::string line = Head(*this) + ": " + Place(*this) + ", picks " + (chosen.empty() ? "-" : chosen) + tail;
  return road.empty() ? line : line + "; " + Joined(road);
}

// The first mention keeps its place in the order; a stop's press function may run more than once
// in a level, and its repeats are dropped here.
void LevelReport::Note(const std::string& choice) {
  if (std::find(road.begin(), road.end(), choice) == road.end()) road.push_back(choice);
}

}  // namespace autoplay

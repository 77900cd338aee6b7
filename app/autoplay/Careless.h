// The careless ways of the built-in player (--careless): now and then, by its own seed, it taps
// whatever it sees, double-taps, presses before a stage is ready, lifts in the middle of a drag
// and idles, then finds its way back and plays on. The gestures themselves are the Player's;
// here are the counts and the stray taps, which need to know the game's screens.
#pragma once
#include <string>
#include <vector>

#include "app/autoplay/Player.h"
#include "engine/core/GameObject.h"

namespace autoplay {

// What a careless player did over a level: "7 stray taps, 1 double tap, 2 lifts".
std::string CarelessText(const CarelessCounts& done);

// The interface elements a finger could press now: shown, interactable, on top where they are;
// not the development row, nor what leaves the game (a web page, the share sheet).
std::vector<engine::GameObject*> TappableElements();

// Taps one of TappableElements by the careless draw, then FindWayBack; `tapped` (if given) gets
// the element, none when nothing could be tapped.
engine::Routine StrayTap(Player* player, engine::Ref<engine::GameObject>* tapped = nullptr);

// Closes whatever screen a stray tap may have opened (the settings, the gallery, the upgrade
// screen, the daily reward, the shop scene) until none is open.
engine::Routine FindWayBack(Player* player);
// A screen off the level's road is open: the settings, the gallery or the shop scene.
bool AwayFromPlay();

// Now and then (one chance in `odds`), a few seconds with the finger off the glass.
engine::Routine MaybeIdle(Player* player, int odds);

}  // namespace autoplay

// A cut jelly piece that the scraping spatulas push into the cup.
#pragma once
#include "engine/core/Core.h"

namespace game {

class JellyCubeRb : public engine::Component {
 public:
  // --- Stand-in for the pile collector of the scraping run: it keeps what it is handed; the
  // piece's own issue builds the push and the flight. ---
  bool touched = false;          // a spatula has touched it
  int stops = 0;                 // Stop calls
  bool stoppedToFinish = false;  // the last Stop's finish
  void Stop(bool finish) {
    ++stops;
    stoppedToFinish = finish;
  }
  // --- End of the tools' stand-in block. ---
};

}  // namespace game

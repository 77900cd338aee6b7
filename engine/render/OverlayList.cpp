/*
 * Holds the one overlay list, built on the first call and shared by every caller.
 */
#include "engine/render/OverlayList.h"

namespace engine {

OverlayList& CurrentOverlay() {
  static OverlayList list;
  return list;
}

}  // namespace engine

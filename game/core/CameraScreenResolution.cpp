/*
 * Picks one of three fields of view for each camera from its lens's aspect and writes it back,
 * skipping entries without a camera.
 */
#include "game/core/CameraScreenResolution.h"

namespace game {

float CameraScreenResolution::FieldOfViewFor(const CameraProperties& p, float aspect) {
  if (aspect <= 0.5f) return p.iPhoneX;
  if (aspect <= 0.6f) return p.iPhhone6;
  return p.iPad;
}

void CameraScreenResolution::Init() {
  for (CameraProperties& p : vCam) {
    if (!p.camera) continue;
    engine::LensSettings& lens = p.camera->lens;
    lens.fieldOfView = FieldOfViewFor(p, lens.Aspect());
  }
}

}  // namespace game

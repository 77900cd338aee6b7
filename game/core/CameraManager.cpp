#include "game/core/CameraManager.h"

namespace game {

void CameraManager::ActivateCamera(int index) {
  active_ = index >= 0 && index < static_cast<int>(vCams.size()) ? index : -1;
  for (size_t i = 0; i < vCams.size(); ++i)
    if (vCams[i]) vCams[i]->SetActive(static_cast<int>(i) == index);
}

}  // namespace game

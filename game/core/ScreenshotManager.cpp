#include "game/core/ScreenshotManager.h"

namespace game {

std::shared_ptr<engine::Texture2D> ScreenshotManager::GetThumbnail(int) {
  return std::make_shared<engine::Texture2D>(2, 2, engine::Color(0, 0, 0, 0));
}

void ScreenshotManager::ShareScreenshot(int index) {
  ++sharesAsked;
  engine::Log::Info("share asked for screenshot " + std::to_string(index));
}

}  // namespace game

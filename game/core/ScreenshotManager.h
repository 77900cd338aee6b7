// Pictures of the player's finished desserts: on the end screen two cameras render the dessert
// into their targets, each picture is kept as a numbered pair of JPEG files (full picture and
// thumbnail) in screenshots/ of the player's folder, the gallery shows the thumbnails and shares
// the full pictures. Survives scene loads; a newer instance takes over. The cameras stay off but
// during a capture.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

namespace game {

class ScreenshotManager : public engine::Component, public Singleton<ScreenshotManager> {
 public:
  // The number of saved pairs, also the index of the next one.
  static inline PersistedInt SCREENSHOTINDEX{"ScreenshotIndex", 0, kMaxCount};

  // Designer's data: the cameras, each drawing into a render target of its own.
  engine::Ref<engine::Camera> screenshotCamera;
  engine::Ref<engine::Camera> thumbnailCamera;
  std::string shareSubject = "My dessert";
  std::string shareMessage = "Look at the dessert I made!";

  // The latest capture, JPEG; empty when there is none (or it was saved).
  std::vector<std::uint8_t> currentScreenshotBytes;
  std::vector<std::uint8_t> currentThumbnailBytes;
  int screenshotIndex = 0;

  // Runs SaveScreenJPG to its end.
  engine::Routine TakeScreenshot();
  // Both cameras on for one frame, their targets read and encoded, the cameras off again.
  engine::Routine SaveScreenJPG();
  // Writes the captured pair at the current index and moves the index on; nothing without a
  // capture. A pair that cannot be written is logged and keeps the index and the bytes.
  void SaveScreenshot();
  // TakeScreenshot, then SaveScreenshot: the end screen's capture, run here so that a choice
  // on the end screen (which stops the screen's routines) cannot cut it short.
  engine::Routine SaveCreation();

  // The saved pictures of an index; an empty 2 x 2 picture when the file is missing or damaged.
  static std::shared_ptr<engine::Texture2D> GetThumbnail(int index);
  static std::shared_ptr<engine::Texture2D> GetScreenshot(int index);
  // Shares the saved picture of the index through the share sheet; nothing when it is missing.
  static void ShareScreenshot(int index);
  // The target's pixels as a new picture; the active render target stays as it was.
  static std::shared_ptr<engine::Texture2D> ToTexture2D(engine::RenderTexture& target);

  // Where the pictures of an index are kept: screenshots/ in the player's folder.
  static std::filesystem::path Folder();
  static std::filesystem::path ScreenshotPath(int index);
  static std::filesystem::path ThumbnailPath(int index);

  void OnCreated() override;
  void OnStart() override;

 private:
  void EnableCameras(bool on);
};

}  // namespace game

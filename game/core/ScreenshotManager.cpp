/*
 * Captures two camera targets as JPEG bytes, stores them as numbered file pairs and reads or
 * shares them later by index. SaveCreation chains the steps: SaveScreenJPG fills the two byte
 * buffers, then SaveScreenshot writes them and advances the persisted SCREENSHOTINDEX. The buffers
 * are the only link between capture and save, so a save without a capture does nothing. Loading
 * and sharing are static and work from the index alone.
 */
#include "game/core/ScreenshotManager.h"

#include <string_view>
#include <system_error>

#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/ShareSheet.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Files.h"

namespace game {

namespace {
namespace fs = std::filesystem;

constexpr int kJpegQuality = 90;

// The loaders return this transparent picture in place of null, so their callers need no null
// check.
std::shared_ptr<engine::Texture2D> Empty() {
  return std::make_shared<engine::Texture2D>(2, 2, engine::Color(0, 0, 0, 0));
}

std::shared_ptr<engine::Texture2D> Load(const fs::path& path) {
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be examined counts as missing.
  if (!fs::is_regular_file(path, ec)) return Empty();
  std::shared_ptr<engine::Texture2D> picture = engine::LoadTexture(path.string());
  return picture ? picture : Empty();
}

// The view does not own the bytes: the vector must stay alive and unchanged while it is used.
std::string_view Bytes(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The camera's target, encoded; empty (logged) when it has none.
std::vector<std::uint8_t> Capture(engine::Camera* camera, const char* what) {
  if (!camera || !camera->targetTexture) {
    engine::Log::Error(std::string("screenshots: the ") + what + " camera has no render target");
    return {};
  }
  std::shared_ptr<engine::Texture2D> picture = ScreenshotManager::ToTexture2D(*camera->targetTexture);
  return engine::EncodeJpeg(*picture, kJpegQuality);
}
}  // namespace

void ScreenshotManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  // The result can be ignored: under the default NewestWins policy the newcomer is always
  // accepted.
  AssignInstance(this);
  screenshotIndex = SCREENSHOTINDEX.Get();
}

void ScreenshotManager::OnStart() { EnableCameras(false); }

void ScreenshotManager::EnableCameras(bool on) {
  for (const auto& camera : {screenshotCamera, thumbnailCamera})
    if (camera) camera->SetEnabled(on);
}

engine::Routine ScreenshotManager::TakeScreenshot() { co_await SaveScreenJPG(); }

engine::Routine ScreenshotManager::SaveScreenJPG() {
  // The cameras must be on before the wait so that they draw during this frame; the targets are
  // read only once the frame has ended.
  EnableCameras(true);
  co_await engine::WaitEndOfFrame{};
  currentScreenshotBytes = Capture(screenshotCamera.get(), "screenshot");
  currentThumbnailBytes = Capture(thumbnailCamera.get(), "thumbnail");
  EnableCameras(false);
}

engine::Routine ScreenshotManager::SaveCreation() {
  co_await TakeScreenshot();
  SaveScreenshot();
}

void ScreenshotManager::SaveScreenshot() {
  if (currentScreenshotBytes.empty() && currentThumbnailBytes.empty()) return;
  // The index comes from the persisted counter; screenshotIndex only mirrors it.
  const int index = SCREENSHOTINDEX.Get();
  // A pair with an empty half would be a 0-byte file the gallery cannot show: keep neither.
  if (currentScreenshotBytes.empty() || currentThumbnailBytes.empty()) {
    engine::Log::Error(std::string("screenshots: the ") + (currentThumbnailBytes.empty() ? "thumbnail" : "screenshot") +
                       " capture is empty; picture " + std::to_string(index) + " is not saved");
    currentScreenshotBytes.clear();
    currentThumbnailBytes.clear();
    return;
  }
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  const fs::path screenshot = ScreenshotPath(index);
  // The screenshot goes first, and if it fails the thumbnail is not attempted. On either failure
  // the index stays, so a retry with the kept bytes targets the same two names.
  if (!engine::WriteFileAtomic(screenshot, Bytes(currentScreenshotBytes)) ||
      !engine::WriteFileAtomic(ThumbnailPath(index), Bytes(currentThumbnailBytes))) {
    // A half-written pair is no pair: the next save writes this index again.
    fs::remove(screenshot, ec);
    engine::Log::Error("screenshots: could not save picture " + std::to_string(index) + " in " + Folder().string());
    return;
  }
  // Advanced only after both writes succeed: saving pair 4 sets the counter to 5. Clearing the
  // buffers then makes a repeated call return early instead of storing the same picture twice.
  SCREENSHOTINDEX.Set(index + 1);
  screenshotIndex = index + 1;
  currentScreenshotBytes.clear();
  currentThumbnailBytes.clear();
}

std::shared_ptr<engine::Texture2D> ScreenshotManager::GetThumbnail(int index) {
  return index < 0 ? Empty() : Load(ThumbnailPath(index));
}

std::shared_ptr<engine::Texture2D> ScreenshotManager::GetScreenshot(int index) {
  return index < 0 ? Empty() : Load(ScreenshotPath(index));
}

void ScreenshotManager::ShareScreenshot(int index) {
  if (index < 0) return;
  const fs::path file = ScreenshotPath(index);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  // Sharing works without a live manager; the subject and message are then empty.
  ScreenshotManager* self = Instance();
  const std::string subject = self ? self->shareSubject : std::string();
  const std::string message = self ? self->shareMessage : std::string();
  engine::services::ShareSheet::ShareFile(file, subject, message, "",
                                          [](const std::string& result, const std::string& target) {
                                            engine::Log::Info("Share result: " + result + ", selected app: " + target);
                                          });
}

std::shared_ptr<engine::Texture2D> ScreenshotManager::ToTexture2D(engine::RenderTexture& target) {
  return target.ToTexture2D();
}

fs::path ScreenshotManager::Folder() { return engine::DataPaths::persistentDataPath() / "screenshots"; }
fs::path ScreenshotManager::ScreenshotPath(int index) {
  return Folder() / ("Screenshot_" + std::to_string(index) + ".jpg");
}
fs::path ScreenshotManager::ThumbnailPath(int index) {
  return Folder() / ("Thumbnail_" + std::to_string(index) + ".jpg");
}

}  // namespace game

// Pictures of finished desserts: the capture by the two cameras, the pair of JPEG files in the
// player's folder with the running index, reading them back for the gallery, and sharing them
// through the desktop's share sheet (the file's path to the clipboard, its folder opened).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Services.h"
#include "engine/services/ShareSheet.h"
#include "engine/services/WebPage.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "game/core/ScreenshotManager.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::services::ShareSheet::sharesAsked;

// Each test works in a data folder of its own with preferences held in memory. Services,
// preferences and the data directory are reached through static calls and outlive one test, so
// SetUp() starts them afresh and TearDown() puts the services and the directory back.
class ScreenshotManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::services::ResetForTests();
    engine::Prefs::OpenInMemory();
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folder. The remove_all() below clears what a run that broke off may have left under
    // the same name.
    home = fs::temp_directory_path() / ("dessert-shots-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home);
    engine::DataPaths::SetDataDir(home);
    Start();
  }
  void TearDown() override {
    // The engine goes first, so the manager and its cameras are gone before the data directory is
    // unset and the folder deleted.
    eng.reset();
    engine::DataPaths::SetDataDir({});
    engine::services::ResetForTests();
    fs::remove_all(home);
  }

  // The manager with its two cameras, as the "Level" scene has it, after its first frame.
  void Start(engine::EngineConfig config = {}) {
    // The old engine must be gone before the new one is built. With the assignment alone,
    // make_unique would construct the second engine while the first was still alive.
    eng.reset();
    eng = std::make_unique<engine::Engine>(config);
    engine::GameObject* go = engine::GameObject::Create("ScreenshotManager");
    manager = go->AddComponent<ScreenshotManager>();
    // The two cameras differ in both size and colour, so a test can tell if their pictures were
    // swapped.
    manager->screenshotCamera = MakeCamera("Screenshot Camera", go, 512, {0.9f, 0.3f, 0.5f, 1});
    manager->thumbnailCamera = MakeCamera("Thumbnail Camera", go, 128, {0.2f, 0.6f, 0.9f, 1});
    eng->Step();
  }
  static engine::Camera* MakeCamera(const char* name, engine::GameObject* parent, int size, engine::Color background) {
    auto* camera = engine::GameObject::Create(name, parent->transform())->AddComponent<engine::Camera>();
    camera->backgroundColor = background;
    camera->targetTexture = std::make_shared<engine::RenderTexture>(size, size);
    return camera;
  }
  // Captures and steps until the capture is through.
  void Capture() {
    // Five frames are a bound, not a measured time: a capture that hangs ends in the failed
    // assertion instead of an endless loop. The assertion leaves only this helper, so the calling
    // test still runs on after it.
    engine::RoutineHandle capture = manager->StartRoutine(manager->TakeScreenshot());
    for (int i = 0; i < 5 && capture.IsRunning(); ++i) eng->Step();
    ASSERT_FALSE(capture.IsRunning());
  }
  static bool CamerasOff(ScreenshotManager* m) {
    return !m->screenshotCamera->enabled() && !m->thumbnailCamera->enabled();
  }

  fs::path home;
  std::unique_ptr<engine::Engine> eng;
  // Belongs to the current engine's scene. Start() replaces it together with the engine, so a copy
  // taken before a second Start() must not be used.
  ScreenshotManager* manager = nullptr;
};

TEST_F(ScreenshotManagerTest, ACaptureLeavesBothCamerasOffAndTheActiveTargetAsItWas) {
  EXPECT_TRUE(CamerasOff(manager)) << "off from the first frame";
  // A target unrelated to the cameras makes the restoring visible. Had the active target been null
  // beforehand, a capture that merely cleared it would pass too.
  engine::RenderTexture other(16, 16);
  engine::RenderTexture::SetActive(&other);
  // The routine runs up to its first wait inside StartRoutine(), which is why the cameras are
  // already on before the engine steps.
  engine::RoutineHandle capture = manager->StartRoutine(manager->TakeScreenshot());
  EXPECT_TRUE(manager->screenshotCamera->enabled() && manager->thumbnailCamera->enabled()) << "on for the frame";
  eng->Step();
  EXPECT_FALSE(capture.IsRunning());
  EXPECT_TRUE(CamerasOff(manager));
  EXPECT_EQ(engine::RenderTexture::active(), &other);
  // The active target is global and points at a local object here, so it is cleared before that
  // object goes out of scope.
  engine::RenderTexture::SetActive(nullptr);
  // Each picture is its camera's view at its target's size.
  struct Case {
    const std::vector<std::uint8_t>* bytes;
    int size;
    engine::Color colour;
  };
  for (const Case& c : {Case{&manager->currentScreenshotBytes, 512, manager->screenshotCamera->backgroundColor},
                        Case{&manager->currentThumbnailBytes, 128, manager->thumbnailCamera->backgroundColor}}) {
    auto picture = engine::DecodeImage(*c.bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), c.size);
    EXPECT_EQ(picture->height(), c.size);
    // The middle pixel, (256, 256) of the screenshot and (64, 64) of the thumbnail, shows the
    // background since the test puts nothing in front of the cameras. The tolerance of 0.03 is
    // about 7 steps of 255, room for 8-bit rounding and JPEG loss.
    engine::Color p = picture->GetPixel(c.size / 2, c.size / 2);
    EXPECT_NEAR(p.r, c.colour.r, 0.03f);
    EXPECT_NEAR(p.g, c.colour.g, 0.03f);
    EXPECT_NEAR(p.b, c.colour.b, 0.03f);
  }
  // FF D8 is the marker that opens a JPEG stream.
  EXPECT_EQ(manager->currentScreenshotBytes[0], 0xFF) << "a JPEG";
  EXPECT_EQ(manager->currentScreenshotBytes[1], 0xD8);
}

TEST_F(ScreenshotManagerTest, ASaveWritesOnePairPerCaptureInThePlayersFolder) {
  manager->SaveScreenshot();
  EXPECT_EQ(ScreenshotManager::SCREENSHOTINDEX.Get(), 0) << "nothing captured, nothing saved";
  EXPECT_FALSE(fs::exists(ScreenshotManager::Folder() / "Screenshot_0.jpg"));

  Capture();
  manager->SaveScreenshot();
  // The stored index is the number the next picture will get: the first pair is written as 0 and
  // the index then moves to 1.
  EXPECT_EQ(ScreenshotManager::SCREENSHOTINDEX.Get(), 1);
  EXPECT_EQ(manager->screenshotIndex, 1);
  EXPECT_EQ(ScreenshotManager::Folder(), home / "screenshots") << "inside the player's folder";
  EXPECT_EQ(ScreenshotManager::ScreenshotPath(0), home / "screenshots" / "Screenshot_0.jpg");
  EXPECT_EQ(ScreenshotManager::ThumbnailPath(0), home / "screenshots" / "Thumbnail_0.jpg");
  EXPECT_EQ(ScreenshotManager::GetScreenshot(0)->width(), 512);
  EXPECT_EQ(ScreenshotManager::GetThumbnail(0)->width(), 128);
  EXPECT_EQ(ScreenshotManager::GetThumbnail(0)->height(), 128);

  // A successful save uses up the capture, so this second call has nothing to write and must not
  // move the index.
  manager->SaveScreenshot();
  EXPECT_EQ(ScreenshotManager::SCREENSHOTINDEX.Get(), 1) << "twice after one capture writes once";
  EXPECT_FALSE(fs::exists(ScreenshotManager::ScreenshotPath(1)));

  Capture();
  manager->SaveScreenshot();
  EXPECT_EQ(ScreenshotManager::SCREENSHOTINDEX.Get(), 2);
  EXPECT_TRUE(fs::exists(ScreenshotManager::ThumbnailPath(1)));
  int files = 0;
  // Each regular file adds 1, so a temporary file left over from writing would push the count
  // above 4.
  for (const auto& entry : fs::directory_iterator(home / "screenshots")) files += entry.is_regular_file();
  EXPECT_EQ(files, 4) << "two pairs and nothing else";
}

TEST_F(ScreenshotManagerTest, AFailedWriteKeepsTheIndexAndTheCapture) {
  ScreenshotManager::SCREENSHOTINDEX.Set(3);
  // A plain file of that name keeps the folder from being created. The stream is a temporary and
  // closes at the end of the statement, so the file is in place before the save.
  std::ofstream(home / "screenshots") << "a file where the folder should be";
  Capture();
  engine::LogCapture log;
  manager->SaveScreenshot();
  EXPECT_EQ(log.Count("could not save picture 3"), 1);
  EXPECT_EQ(ScreenshotManager::SCREENSHOTINDEX.Get(), 3);
  EXPECT_FALSE(manager->currentScreenshotBytes.empty());
  // Once the folder can be made, the same capture is saved at the same index.
  fs::remove(home / "screenshots");
  manager->SaveScreenshot();
  EXPECT_EQ(ScreenshotManager::SCREENSHOTINDEX.Get(), 4);
  EXPECT_TRUE(fs::exists(ScreenshotManager::ScreenshotPath(3)));
}

TEST_F(ScreenshotManagerTest, AnEmptyHalfOfTheCaptureWritesNoFileAndIsLogged) {
  for (bool thumbnailEmpty : {true, false}) {
    SCOPED_TRACE(thumbnailEmpty ? "empty thumbnail" : "empty screenshot");
    // Both rounds share one fixture. Without clearing the folder and setting the index back to 2,
    // the second round would find the files and the index 3 left by the first.
    fs::remove_all(home / "screenshots");
    ScreenshotManager::SCREENSHOTINDEX.Set(2);
    engine::Camera* camera = thumbnailEmpty ? manager->thumbnailCamera.get() : manager->screenshotCamera.get();
    // This copy keeps the render target alive while the camera has none, so that it can be handed
    // back for the whole capture further down.
    std::shared_ptr<engine::RenderTexture> target = camera->targetTexture;
    camera->targetTexture = nullptr;
    Capture();
    engine::LogCapture log;
    manager->SaveScreenshot();
    EXPECT_EQ(log.Count(std::string("the ") + (thumbnailEmpty ? "thumbnail" : "screenshot") +
                        " capture is empty; picture 2 is not saved"),
              1);
    EXPECT_EQ(ScreenshotManager::SCREENSHOTINDEX.Get(), 2);
    EXPECT_FALSE(fs::exists(ScreenshotManager::ScreenshotPath(2)));
    EXPECT_FALSE(fs::exists(ScreenshotManager::ThumbnailPath(2)));
    // The log still holds the error of the first save, so a total of 1 means that this second call
    // added none.
    manager->SaveScreenshot();
    EXPECT_EQ(log.Errors(), 1) << "the broken capture is dropped, not tried again";

    camera->targetTexture = target;
    Capture();
    manager->SaveScreenshot();
    EXPECT_EQ(ScreenshotManager::SCREENSHOTINDEX.Get(), 3) << "the next whole capture takes the index";
    // file_size() throws when the file is missing, so these two lines check that the files exist
    // as well as that they hold something.
    EXPECT_GT(fs::file_size(ScreenshotManager::ThumbnailPath(2)), 0u);
    EXPECT_GT(fs::file_size(ScreenshotManager::ScreenshotPath(2)), 0u);
  }
}

TEST_F(ScreenshotManagerTest, AMissingOrDamagedPictureIsAnEmptyTwoByTwoAndSharesNothing) {
  fs::create_directories(ScreenshotManager::Folder());
  ASSERT_TRUE(engine::WriteFileAtomic(ScreenshotManager::ThumbnailPath(1), "not a picture"));
  // Index 0 has no files, 1 has a thumbnail that can't be decoded and no screenshot, -1 is below
  // the range and 1 << 30 is far beyond any saved picture.
  for (int index : {0, 1, -1, 1 << 30}) {
    SCOPED_TRACE(index);
    for (auto picture : {ScreenshotManager::GetThumbnail(index), ScreenshotManager::GetScreenshot(index)}) {
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->width(), 2);
      EXPECT_EQ(picture->height(), 2);
    }
    ScreenshotManager::ShareScreenshot(index);
    EXPECT_EQ(sharesAsked(), 0);
  }
}

TEST_F(ScreenshotManagerTest, HeadlessASharedPictureIsOnlyLogged) {
  Capture();
  manager->SaveScreenshot();
  engine::LogCapture log;
  ScreenshotManager::ShareScreenshot(0);
  EXPECT_EQ(sharesAsked(), 1);
  EXPECT_EQ(engine::services::ShareSheet::lastFile(), ScreenshotManager::ScreenshotPath(0));
  EXPECT_EQ(log.Count("Share result: NotShared, selected app: "), 1);
  EXPECT_EQ(engine::services::WebPage::foldersOpened(), 0);
}

// In the window the path goes to the clipboard and the file manager opens the folder: the opener
// here is a stand-in on PATH that notes the one argument it was started with.
TEST_F(ScreenshotManagerTest, InTheWindowTheFilesPathIsCopiedAndItsFolderOpened) {
  // The last argument 0 leaves a driver already chosen in the environment alone. The offscreen
  // driver lets SDL start its video part without a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const fs::path bin = home / "bin", noted = home / "opened.txt";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << noted.string() << "'\n";
  // Without the execute permission the search along PATH would not accept the script.
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // Copied into a string because the setenv() below may invalidate the pointer that getenv()
  // returned. The old value is put back at the end of the test.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

  // The engine made by SetUp() runs headless, where sharing is only logged, so the test needs a
  // second one.
  Start(engine::EngineConfig{.headless = false});
  Capture();
  manager->SaveScreenshot();
  engine::LogCapture log;
  ScreenshotManager::ShareScreenshot(0);
  EXPECT_EQ(log.Count("Share result: Copied, selected app: file manager"), 1);
  EXPECT_EQ(engine::services::Clipboard::Text(), ScreenshotManager::ScreenshotPath(0).string());
  EXPECT_EQ(engine::services::WebPage::lastFolder(), fs::canonical(ScreenshotManager::Folder()));
  // The opener runs as a process of its own and may write its note after ShareScreenshot() has
  // returned. The wait is at most 200 times 10 ms, or 2 seconds.
  for (int i = 0; i < 200 && !fs::exists(noted); ++i) usleep(10000);
  std::ifstream in(noted);
  std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The script notes its argument count before the path, so the leading 1 shows that the folder
  // arrived whole as a single argument.
  EXPECT_EQ(opened, "1|" + fs::canonical(ScreenshotManager::Folder()).string());

  setenv("PATH", path.c_str(), 1);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ScreenshotManagerTest, TheFileManagerOpensOnlyFoldersOfThePlayersOwn) {
  const fs::path shots = home / "screenshots";
  fs::create_directories(shots / "inner");
  std::ofstream(shots / "file.jpg") << "x";
  const fs::path outside = fs::temp_directory_path() / ("dessert-outside-" + std::to_string(::getpid()));
  fs::create_directories(outside);
  fs::create_symlink(outside, shots / "away");
  fs::create_directory_symlink(shots / "inner", shots / "around");
  struct Case {
    fs::path folder;
    bool opens;
  };
  // A path with dots passes if it resolves to a folder inside the data folder, as inner/../inner
  // does. From screenshots, two steps up lead to the parent of the data folder, which is refused.
  // Relative paths, the empty path and one with a line break are refused as well.
  const Case cases[] = {
      {home, true},
      {shots, true},
      {shots / "inner", true},
      {shots / "inner" / ".." / "inner", true},
      {shots / "missing", false},
      {shots / "file.jpg", false},
      {shots / "away", false},    // a link out of the folder
      {shots / "around", false},  // a link, even one that stays inside
      {shots / ".." / "..", false},
      {outside, false},
      {"/", false},
      {"", false},
      {"relative/screenshots", false},
      {fs::path(shots.string() + "/\nevil"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::services::WebPage::IsOpenableFolder(c.folder), c.opens) << c.folder;
    EXPECT_EQ(engine::services::WebPage::OpenFolder(c.folder), c.opens) << c.folder;
  }
  // Four rows of the table open. The count also shows that IsOpenableFolder() only answers and
  // that refused folders are not counted.
  EXPECT_EQ(engine::services::WebPage::foldersOpened(), 4);
  fs::remove_all(outside);
}

}  // namespace
}  // namespace game::testing

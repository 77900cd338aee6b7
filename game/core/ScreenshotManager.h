// Pictures of the player's finished desserts, kept as numbered files and shared from the gallery.
// Stand-in until the screenshots' issue: it counts what it is asked and has no pictures to give.
#pragma once
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class ScreenshotManager : public engine::Component, public Singleton<ScreenshotManager> {
 public:
  // The number of saved pictures, also the index of the next one.
  static inline PersistedInt SCREENSHOTINDEX{"ScreenshotIndex"};

  // The thumbnail of a saved picture; an empty 2 x 2 picture for now.
  static std::shared_ptr<engine::Texture2D> GetThumbnail(int index);
  // Opens the share sheet with that picture; for now only counted.
  static void ShareScreenshot(int index);
  static inline int sharesAsked = 0;

  void OnCreated() override {
    engine::DontDestroyOnLoad(gameObject());
    AssignInstance(this);
  }
};

}  // namespace game

// The ear of the scene, kept on the camera as the editor would; sounds are not placed in
// space, so what matters are its statics: the global volume and the global pause of every
// source that does not ignore it. They belong to the running engine and reset with it.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  static float volume();  // 0..1; 1 without an engine
  static void SetVolume(float volume);
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine

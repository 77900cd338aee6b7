/*
 * Sets and reads the system clipboard through SDL, after checking that SDL's video is initialised.
 */
#include "engine/services/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::services::Clipboard {

bool SetText(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Error(std::string("clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string Text() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
  char* text = SDL_GetClipboardText();
  // SDL's buffer is the caller's to free, so the text is copied out first.
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace engine::services::Clipboard

// The desktop's clipboard, for the share sheet's stand-in: it holds text only while a window
// (SDL's video) is up.
#pragma once
#include <string>

namespace engine::services::Clipboard {

// False when there is no window or the window system refuses the text.
bool SetText(const std::string& text);
// What the clipboard holds; empty without a window.
std::string Text();

}  // namespace engine::services::Clipboard

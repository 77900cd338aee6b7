// The size of the screen (window or headless surface) in pixels; portrait 540 x 960 unless set.
#pragma once

namespace engine::Screen {
int width();
int height();
float dpi();
// The window calls this when it opens or is resized.
void SetSize(int width, int height);
}  // namespace engine::Screen

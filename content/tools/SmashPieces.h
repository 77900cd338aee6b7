// What smashing is made of: a soft jelly piece that morphs flatter step by step under the
// spatulas ("Tools/SoftPiece"), the bits it throws out ("Tools/PieceCube") and the heap it turns
// into ("Tools/SmashedHeap").
#pragma once
#include "engine/core/Math.h"

namespace content::tools {

inline constexpr engine::Color kJellyColour{0.93f, 0.22f, 0.36f, 1};

}  // namespace content::tools

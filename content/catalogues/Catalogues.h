// The item catalogues of the "Level" scene.
#pragma once

namespace content {

// Adds every item catalogue, each on its own object, with its records read from the catalogue
// files of the game data folder.
void AddCatalogues();

}  // namespace content

#pragma once

// Fills the material and tile registries once per test process, the tiles
// taking their textures from the repository's data/images/terrain.meta.
namespace TileTestEnvironment {

void registerTiles();

} // namespace TileTestEnvironment

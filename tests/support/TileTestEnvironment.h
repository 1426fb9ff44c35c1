#pragma once

// Fills the material and tile registries once per test process, the tiles
// taking their textures from the repository's data/images/terrain.meta.
namespace TileTestEnvironment {

void registerTiles();

// Points KUBRIN_ASSET_ROOT at the repository's data folder unless it is set.
void useRepositoryAssets();

} // namespace TileTestEnvironment

#pragma once

#include <string>

// Fills the material and tile registries once per test process, the tiles
// taking their textures from the repository's data/images/terrain.meta.
namespace TileTestEnvironment {

void registerTiles();

// A picture file the registries need is missing (the build draws them):
// fails the running test, or, in a program that runs no test (a benchmark),
// says so on stderr and ends the process with status 1 at once, as nothing
// could go on without it.
void missingPicture(const std::string& file, const std::string& assetRoot);

} // namespace TileTestEnvironment

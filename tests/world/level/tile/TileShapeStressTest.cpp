#include "support/ChunkNeighborhood.h"
#include "world/level/TileSource.h"
#include "world/level/tile/AnvilTile.h"
#include "world/level/tile/BrewingStandTile.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Mesh and collision workers ask the shared tile objects for textures and
// boxes at once: the answers must come from the arguments, never from state
// a caller writes into the tile (ThreadSanitizer runs this file).
TEST(TileShapeStressTest, AnvilPartsAndBrewingStandBoxesMayBeAskedFromSeveralThreads) {
    ChunkNeighborhood world;
    const auto& anvil = static_cast<const AnvilTile&>(*Tile::tiles[145]);
    const auto& stand = static_cast<const BrewingStandTile&>(*Tile::tiles[117]);
    const AABB unitShape = stand.shape;
    TileSource& region = *world.region; // the stand's boxes never read it

    auto work = [&](int part, int x, int& wrong) {
        std::vector<AABB> boxes;
        for (int i = 0; i < 5000; ++i) {
            const TextureUVSet& expected =
                part == AnvilTile::kTopPart ? anvil.topTextures[2] : anvil.baseTexture;
            wrong += &anvil.getTexture(1, 8, part) == &expected ? 0 : 1;
            boxes.clear();
            stand.addAABBs(region, x, 64, 0, nullptr, boxes);
            wrong += boxes.size() == 2 && boxes[0].min.x == static_cast<float>(x) + 0.4375f ? 0 : 1;
        }
    };
    int wrong[2] = {0, 0};
    std::thread first(work, AnvilTile::kTopPart, 3, std::ref(wrong[0]));
    std::thread second(work, 0, -7, std::ref(wrong[1]));
    first.join();
    second.join();
    EXPECT_EQ(wrong[0], 0);
    EXPECT_EQ(wrong[1], 0);
    EXPECT_EQ(stand.shape, unitShape);
}
